// The screen of the lord's own city or of a city of nobody. Stands in until
// the management screens are built: it shows nothing and changes nothing.
#pragma once

#include "engine/menu_screen.h"

class CMainDlg;

class CCityScreen {
public:
    virtual ~CCityScreen() = default;

    void Init(CMainDlg* mainDlg);
    void Run();
    void Unload() { m_screen.Unload(); }

    CMenuScreen m_screen;
};
