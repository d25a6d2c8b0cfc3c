/*
 * Looks up players, their pieces and the places under them, for the other rules of the game. Index
 * lookups go through IsPlayerIndex, and the scans stop at both m_nPlayerCount and kMaxPlayers, so
 * a bad index gives null or a default value instead of a read past m_players. Pieces live on the
 * shared g_board but play animations stored in this object, which ties the destructor to the
 * board.
 */
#include "game/game.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "net/net_session.h"

CGame::CGame(CMainDlg* mainDlg) : m_pMainDlg(mainDlg) {}

CGame::~CGame()
{
    // Ownership is decided by address, not content: a piece playing an animation stored elsewhere
    // stays on the board.
    const auto owned = [this](const Animation* animation) {
        const auto is = [animation](const Animation& own) { return &own == animation; };
        return std::any_of(std::begin(m_pieceAnims), std::end(m_pieceAnims), is) ||
               std::any_of(std::begin(m_treasureAnims), std::end(m_treasureAnims), is);
    };
    // The board can outlive this object, and a piece left on it would point into animation arrays
    // that are about to vanish.
    std::erase_if(g_board.m_pieces, [&](const std::unique_ptr<BoardPiece>& piece) {
        return owned(piece->anim.GetAnimation());
    });
}

// --- players ---------------------------------------------------------------------

bool CGame::IsPlayerIndex(int32_t index) const
{
    return index >= 0 && index < kMaxPlayers && index < m_nPlayerCount;
}

CPlayer* CGame::GetPlayer(int32_t index)
{
    return IsPlayerIndex(index) ? &m_players[index] : nullptr;
}

int32_t CGame::GetPlayerIndex(const CPlayer* player) const
{
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i)
        if (player == &m_players[i])
            return i;
    // The same value as for player 0, so callers cannot detect a stranger by the result.
    return 0;
}

CPlayer* CGame::GetCurrentPlayer()
{
    return GetPlayer(m_nCurrentPlayer);
}

CPlayer* CGame::GetLocalPlayer()
{
    return GetPlayer(m_nLocalPlayer);
}

int32_t CGame::GetLocalPlayerIndex() const
{
    return IsPlayerIndex(m_nLocalPlayer) ? m_nLocalPlayer : 0;
}

int32_t CGame::FindPlayerByLord(int32_t lordId, CPlayer** player)
{
    for (int32_t i = 0; i < m_nPlayerCount && i < kMaxPlayers; ++i) {
        if (m_players[i].m_pLord && m_players[i].m_pLord->m_nId == lordId) {
            if (player)
                *player = &m_players[i];
            return i;
        }
    }
    if (player)
        *player = nullptr;
    // One past the last player; with four players this is 4, outside m_players, so check it before
    // indexing.
    return m_nPlayerCount;
}

CellPos CGame::GetCurrentPlayerPos() const
{
    if (!IsPlayerIndex(m_nCurrentPlayer) || !m_pPieces[m_nCurrentPlayer])
        return {0, 0};
    const BoardPiece& piece = *m_pPieces[m_nCurrentPlayer];
    return MapPointToCell(piece.mapX, piece.mapY);
}

int32_t CGame::GetCurrentPlayerKind() const
{
    if (!g_netSession.m_pPlay3A)
        return 0;
    if (!IsPlayerIndex(m_nCurrentPlayer))
        return 0;
    Tag control = m_players[m_nCurrentPlayer].m_control;
    if (control == kControlLocal)
        return 1;
    if (control == kControlRemote)
        return -1;
    return 0;
}

void CGame::FreePieceAnimations()
{
    for (Animation& animation : m_pieceAnims)
        CSurface::FreeAnimation(animation);
    for (Animation& animation : m_treasureAnims)
        CSurface::FreeAnimation(animation);
}

// --- free functions ---------------------------------------------------------------

BoardPiece* GetPlayerPiece(int32_t playerIndex)
{
    return g_board.FindPiece(playerIndex);
}

Place* GetPlaceUnderPlayer(int32_t playerIndex)
{
    BoardPiece* piece = GetPlayerPiece(playerIndex);
    if (!piece)
        return nullptr;
    CellPos cell = MapPointToCell(piece->mapX, piece->mapY);
    return g_board.FindPlace(cell.x, cell.y);
}
