// What the board view calls of screens and rules built elsewhere: the
// trading screen, a player's elimination and a place's rise in level. Until
// they come in they do the least that keeps the board view going.
#include "game/board.h"
#include "game/game.h"

void CStockMarket::Run(int32_t) {}

void CGame::EliminatePlayer(int32_t playerIndex)
{
    if (CPlayer* player = GetPlayer(playerIndex))
        player->m_bInGame = 0;
}

void CGame::RaisePlaceLevel()
{
    Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    if (!place || place->level >= kMaxPlaceLevel)
        return;
    ++place->level;
    g_board.RefreshPlaceCells();
}
