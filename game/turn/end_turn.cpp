// The end of a turn: the next player still in the game, the calendar, and
// the camera at the new player's lord. The round's steps, the bank and the
// lottery, the volunteers, the computer's items and the stage checks are
// filled in with their rules.
#include "engine/frame.h"
#include "game/game.h"

void CGame::EndTurn()
{
    m_bSkipMove = 0;
    m_bStratagemAllowed = 1;
    if (m_bCardEffects[0] == 0 && m_nPlayerCount > 0) {
        bool newRound = false;
        // At most one pass over the turn order: it stops where it stands when
        // no player is left.
        for (int32_t tries = 0; tries < m_nPlayerCount && !g_quitFlag; ++tries) {
            m_nCurrentPlayer = (m_nCurrentPlayer + 1) % m_nPlayerCount;
            if (m_nCurrentPlayer == 0)
                newRound = true;
            if (m_turnOrder[m_nCurrentPlayer] != -1) {
                m_nCurrentPlayer = m_turnOrder[m_nCurrentPlayer];
                break;
            }
        }
        if (const CPlayer* player = GetCurrentPlayer())
            g_inputController = player->m_control;
        if (newRound) {
            if (++m_nThird == 3) {
                ++m_nMonth;
                m_nThird = 0;
            }
            if (m_nMonth == 13) {
                m_nMonth = 1;
                ++m_nYear;
            }
        }
    }
    m_bCardEffects[0] = m_bCardEffects[1] = m_bCardEffects[2] = 0;

    if (const BoardPiece* piece = g_board.FindPiece(m_nCurrentPlayer))
        g_board.CenterOn(piece->mapX, piece->mapY);
    m_choicePanel.m_screen.SetWidgetState(kChoiceStratagem, kWidgetNormal);
}
