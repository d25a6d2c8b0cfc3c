#include "screens/manage/score_screen.h"

#include "app/main_dlg.h"

void CScoreScreen::Open(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = mainDlg ? &mainDlg->m_game : nullptr;
}

void CScoreScreen::Draw(const SurfaceInfo& dst)
{
    m_screen.Draw(dst);
}
