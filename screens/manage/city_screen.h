// The panel of a city that is the lord's own or nobody's: its name and
// "進入", which opens the city's internal affairs; any other button leaves.
#pragma once

#include "engine/menu_screen.h"

class CMainDlg;

class CCityScreen : public CMenuScreen {
public:
    ~CCityScreen() override = default;

    void Init(CMainDlg* mainDlg);
    void Run();

    CMainDlg* m_pMainDlg = nullptr;
};
