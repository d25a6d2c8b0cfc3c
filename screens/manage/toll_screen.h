// The toll decision on another lord's city. Stands in until the management
// screens are built: it shows nothing and changes nothing.
#pragma once

#include "engine/menu_screen.h"

class CMainDlg;

class CTollScreen {
public:
    virtual ~CTollScreen() = default;

    // The information box of the city under the current piece.
    void ShowCityInfoBox(CMainDlg* mainDlg);
    // Pay the toll, or fight for the city.
    void Run();

    CMenuScreen m_screen;
};
