// The system menu and the options file. Stand-in until the front end is built.
#pragma once

#include "base/tag.h"

class CMainDlg;

class CSystemMenu {
public:
    void LoadSettings();
    void Load(CMainDlg* dlg);
    Tag Run();
    void Unload();
};
