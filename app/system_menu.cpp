#include "app/system_menu.h"

void CSystemMenu::LoadSettings() {}
void CSystemMenu::Load(CMainDlg*) {}
Tag CSystemMenu::Run() { return "確定"_tag; }
void CSystemMenu::Unload() {}
