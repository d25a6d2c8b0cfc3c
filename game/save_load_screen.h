// The save and load screen. Stand-in until it is built: answers "返回".
#pragma once

#include <cstdint>
#include <string_view>

#include "base/tag.h"

class CMainDlg;

class CSaveLoadScreen {
public:
    void Open(CMainDlg* dlg);
    // mode 0 load, 1 save.
    Tag Run(int32_t mode);
    void Close();
    // Writes the running game to a save file; 0 in every case. Nothing is
    // written until the save file is built.
    int32_t WriteSaveFile(std::string_view path);
};
