#include "screens/manage/city_affairs_screen.h"

void CCityAffairsScreen::Init(CMainDlg* dlg) { m_pMainDlg = dlg; }

void CCityAffairsScreen::Run() {}

void CCityAffairsScreen::Free() {}
