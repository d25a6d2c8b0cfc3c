#include "screens/manage/city_screen.h"

#include "base/call_log.h"

void CCityScreen::Init(CMainDlg*) { NoteCall("CCityScreen::Init"); }
void CCityScreen::Run() { NoteCall("CCityScreen::Run"); }
