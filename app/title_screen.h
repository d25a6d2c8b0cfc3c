// The title screen. Stand-in until the front end is built: it presents
// frames until the window is closed, then answers "結束".
#pragma once

#include "base/tag.h"

class CMainDlg;

class CTitleScreen {
public:
    void Load(CMainDlg* dlg);
    Tag Run();
    void Unload();
};
