/*
 * Stores the dialog it is given; Run and Close do nothing.
 */
#include "screens/manage/victory_condition_screen.h"

void CVictoryConditionScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
}

void CVictoryConditionScreen::Run() {}

void CVictoryConditionScreen::Close() {}
