// Operations of the game-state object whose rules are filled in later (the
// game start and reset, and the arrival on a square); until then they do
// the least that keeps the game object consistent.
#include "game/game.h"

void CGame::StartGame(CSurface*, CMainDlg* dlg, int32_t chapter, int32_t stageInChapter, int32_t netGame)
{
    m_pMainDlg = dlg;
    m_nChapter = chapter;
    m_nStage = stageInChapter;
    m_bNetGame = uint8_t(netGame != 0);
}

void CGame::ResetGame()
{
    m_phase = kPhaseNone;
}

void CGame::OnArrive() {}
