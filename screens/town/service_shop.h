// The service shops ("軍機", "回春", "客棧", "校場", "學堂", "酒店"): a shelf
// of eight offers drawn from the kind's script, carried with the mouse onto
// one of the lord's warriors, who is served by the warrior list; the price is
// paid when the offer is used. A computer lord serves his warriors by rules
// of each kind.
#pragma once

#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/building_screens.h"
#include "game/item_catalogue.h"
#include "screens/town/shop_panels.h"
#include "screens/town/shop_scene.h"
#include "screens/town/shop_shelf.h"

class CGame;
class CMainDlg;
class CPlayer;

// Screen keys of the shelf's and the exit screen's relayed input.
inline constexpr Tag kServiceListKey = "酒一"_tag;
inline constexpr Tag kServiceExitKey = "酒二"_tag;

// The script of a service shop kind and the first of its three messages.
struct ServiceKind {
    Tag subKind;  // 0 on the last row: any other kind (the tavern)
    const char* script;
    Tag firstMessage;
};
const ServiceKind& FindServiceKind(Tag subKind);

class CServiceShop : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override;
    // The modal visit: walk in, greet, serve until the exit screen ends it
    // (a computer serves in one frame), say farewell.
    void Run() override;
    void Unload() override;

    // Mode 0 hides the message box; 1..3 show the kind's messages.
    void ShowConfirmBox(int32_t mode, int32_t a, int32_t b);
    void Draw(const SurfaceInfo& dst);
    void DrawList();
    // A shelf slot clicked: take an offer the player can pay for into the
    // empty hand, or swap the carried offer with the slot's.
    void ClickSlot(Tag widget);
    void RefreshSlots();
    // Draws the shelf (in draw order) and shows it.
    void FillShownItems();
    // The computer's services within a fifth of its silver; returns "離開".
    Tag ComputerService(CPlayer& player);

    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // the dialog's game, set by Load; without a dialog the caller sets it
    CShopScene m_scene;
    CItemRecord m_hand;
    CItemRecord m_shelf[kShelfSlots];
    std::vector<CItemRecord> m_catalogue;
    CShopMessageBox m_box;
    CShopKeeperScreen m_keeper;
    CShopExitScreen m_exit;
    CMenuScreen m_list;  // "menu\m50b.menu"
    CWarriorInfoScreen m_warriors;
    Tag m_subKind = 0;

private:
    void DrawPanels(const SurfaceInfo& dst);
    // One frame drawn and shown.
    void DrawOneFrame();
    void RefillWarriors();
};
