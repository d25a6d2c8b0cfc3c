// The save and load screen. Stand-in until it is built: answers "返回".
#pragma once

#include <cstdint>

#include "base/tag.h"

class CMainDlg;

class CSaveLoadScreen {
public:
    void Open(CMainDlg* dlg);
    // mode 0 load, 1 save.
    Tag Run(int32_t mode);
    void Close();
};
