// Recruiting on a "募兵" road: the lord turns fame into soldiers, one a point.
#pragma once

#include <cstdint>

#include "engine/menu_screen.h"

class CGame;
class CMainDlg;

class CRecruitScreen {
public:
    virtual ~CRecruitScreen() = default;

    void Init(CMainDlg* mainDlg);
    void Run();
    void Draw(const SurfaceInfo& dst);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CMenuScreen m_screen;  // "menu\m30\m350.menu"
    int32_t m_nFameAtEntry = 0;
    int32_t m_nAmount = 0;
};
