#include "app/lord_screens.h"

void CStoryLordScreen::Load(CMainDlg*) {}
Tag CStoryLordScreen::Run() { return "返回"_tag; }
void CStoryLordScreen::Close() {}

void CSelectLordScreen::Load(CMainDlg*) {}
Tag CSelectLordScreen::Run() { return "返回"_tag; }
void CSelectLordScreen::Close() {}

int32_t CNetLordScreen::Load(CMainDlg*) { return 0; }
Tag CNetLordScreen::Run() { return "返回"_tag; }
void CNetLordScreen::Close() {}
