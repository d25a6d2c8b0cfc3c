// A lord speaks the line kept under a key. Stands in until the town screens
// are built: it shows nothing.
#pragma once

#include <cstdint>

#include "base/tag.h"

class CMainDlg;

class CTalkScreen {
public:
    virtual ~CTalkScreen() = default;

    void Show(CMainDlg* mainDlg, int32_t player, Tag key);
};
