#include "app/ending_screen.h"

void CEndingScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
}

void CEndingScreen::PlayScenes() {}

void CEndingScreen::Unload() {}
