#include "net/net_screens.h"

void CNetProtocolScreen::Load(CMainDlg*) {}
Tag CNetProtocolScreen::Run() { return "返回"_tag; }
void CNetProtocolScreen::Unload() {}

void CNetConnectScreen::Load(CMainDlg*) {}
Tag CNetConnectScreen::Run() { return "返回"_tag; }
void CNetConnectScreen::Unload() {}
