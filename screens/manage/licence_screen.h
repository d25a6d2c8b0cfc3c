// Shop licences: on a "商許" road the lord ticks the kinds he wants and pays
// for them on leaving. The picture panel shows the licences a lord holds.
#pragma once

#include <cstdint>
#include <span>

#include "engine/menu_screen.h"
#include "game/item_record.h"
#include "game/places/shop_kinds.h"

class CGame;
class CMainDlg;

class CLicencePicturePanel {
public:
    virtual ~CLicencePicturePanel() = default;

    // The game is the dialog's unless one is given.
    void Init(CMainDlg* mainDlg, CGame* game = nullptr);
    void Draw(const SurfaceInfo& dst);
    Tag Poll() { return m_screen.Poll(); }
    void FreeScreenMenu() { m_screen.Unload(); }

    CMenuScreen m_screen;  // "menu\m50f.menu"
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
};

class CLicenceScreen {
public:
    virtual ~CLicenceScreen() = default;

    void Init(CMainDlg* mainDlg);
    // "data\item\I_Perm.csc" into the table; a file that does not open leaves it.
    void LoadLicences();
    // The table from the file's bytes.
    void ReadLicences(std::span<const uint8_t> data);
    void Run();
    void Fill(const SurfaceInfo& dst);
    void FreeScreenMenu() { m_screen.Unload(); }
    // What the ticked kinds not yet held cost.
    int32_t SelectionCost();
    // The price of a kind's licence (the road services read it too).
    int32_t Price(int32_t kind) const { return kind >= 0 && kind < kShopKindCount ? m_licences[kind].m_price : 0; }

    CMenuScreen m_screen;  // "menu\m30\m340.menu"
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;
    CItemRecord m_licences[kShopKindCount];
};
