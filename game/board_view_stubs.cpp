// What the board view calls of the places' rules built elsewhere: a place's
// rise in level. Until it comes in it does the least that keeps the board
// view going.
#include "game/board.h"
#include "game/game.h"

void CGame::RaisePlaceLevel()
{
    Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    if (!place || place->level >= kMaxPlaceLevel)
        return;
    ++place->level;
    g_board.RefreshPlaceCells();
}
