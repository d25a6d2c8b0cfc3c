// The shop-licence screen. Only what a road's licence visit needs stands here
// so far: the price table, and a screen that a person leaves at once.
#pragma once

#include "engine/menu_screen.h"
#include "game/item_record.h"
#include "game/player.h"

class CGame;
class CMainDlg;

class CLicenceScreen {
public:
    virtual ~CLicenceScreen() = default;

    // Loads the screen and the price table.
    void Init(CMainDlg* mainDlg);
    // "data\item\I_Perm.csc": row i the licence of shop kind i, its price the sixth value.
    void LoadLicences();
    // The screen of a person; nothing yet.
    void Run() {}
    void Unload() { m_screen.Unload(); }
    int32_t Price(int32_t kind) const { return kind >= 0 && kind < kLicenceSlots ? m_licences[kind].m_price : 0; }

    CMenuScreen m_screen;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CItemRecord m_licences[kLicenceSlots];
};
