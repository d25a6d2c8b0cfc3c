// The protocol and connection screens. Stand-ins until the network is built:
// the protocol screen answers "返回".
#pragma once

#include <cstdint>

#include "base/tag.h"

class CMainDlg;

class CNetProtocolScreen {
public:
    void Load(CMainDlg* dlg);
    Tag Run();
    void Unload();
};

class CNetConnectScreen {
public:
    void Load(CMainDlg* dlg);
    Tag Run();
    void Unload();
    int32_t m_nSelected = -1;
};
