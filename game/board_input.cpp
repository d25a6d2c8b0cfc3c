// The board's own input step, once a frame of the board view. So far only
// the pieces' idle animations run here; the head-up display, the panels, the
// small map, the chat commands and edge scrolling are filled in later.
#include "game/game.h"

void CGame::HandleBoardInput(const SurfaceInfo&)
{
    if (m_nLordsInPlay == 0)
        return;
    if (IsPlayerIndex(m_nCurrentPlayer))
        m_pPieces[m_nCurrentPlayer] = g_board.FindPiece(m_nCurrentPlayer);
    AnimateIdlePieces();
}
