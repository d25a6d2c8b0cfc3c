#include "screens/manage/toll_screen.h"

#include "base/call_log.h"

void CTollScreen::ShowCityInfoBox(CMainDlg*) { NoteCall("ShowCityInfoBox"); }
void CTollScreen::Run() { NoteCall("CTollScreen::Run"); }
