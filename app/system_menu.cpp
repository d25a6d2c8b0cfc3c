#include "app/system_menu.h"

#include "app/settings.h"

void CSystemMenu::LoadSettings() { LoadSystemSettings(); }
void CSystemMenu::Load(CMainDlg*) {}
Tag CSystemMenu::Run() { return "確定"_tag; }
void CSystemMenu::Unload() {}
