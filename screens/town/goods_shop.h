// The goods shop: the weapon shop, general store, craftsman, smith and
// pharmacy. A shelf of eight items drawn from the kind's item script, the
// lord's warriors and his bag; items are carried with the mouse, a shelf item
// is paid when it is put on a warrior or into the bag, an own item put on the
// shelf is sold for two thirds of its price. A computer lord shops by rules
// of his own in one frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/tag.h"
#include "game/item_record.h"
#include "screens/manage/item_bag_panel.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/building_screens.h"
#include "screens/town/shop_panels.h"
#include "screens/town/shop_scene.h"
#include "screens/town/shop_shelf.h"

class CGame;
class CPlayer;
class CWarrior;

// Screen key of the shelf's relayed input.
inline constexpr int32_t kShelfKey = 1;

// Hand states: what the item in hand is.
enum : int32_t {
    kHandNeutral = 0,
    kHandFromShelf = 1,  // paid when placed
    kHandOwn = 2,        // sold when put on the shelf
};

// The item script of a goods-shop sub-kind.
const char* ItemScriptOfKind(Tag subKind);
// The first of the three message labels of a goods-shop sub-kind ("武00" ...).
Tag GoodsMessageLabel(Tag subKind);
// The same item: every slot, the present byte and the three texts.
bool SameItem(const CItemRecord& a, const CItemRecord& b);

class CGoodsShop : public CBuildingScreen {
public:
    void Load(CMainDlg* mainDlg) override;
    void Run() override;
    void Unload() override;

    void Draw(const SurfaceInfo& dst);
    // "項目" (name, price, description of each slot) and "銀兩".
    void DrawList();
    // A click on shelf widget "位0N": take (price below the silver) or put back.
    void ClickSlot(Tag widget);
    // Pays or changes the hand state after the carrying step; `before` is
    // the item in hand before it.
    void SettleHand(const CItemRecord& before);
    void RefreshSlots();
    // Draws the shelf and formats the list.
    void FillShownItems();
    // The end of a visit: an own item still carried goes to the first free
    // bag slot, else it is sold; a shelf item goes back unpaid.
    void ReturnHand();

    // The computer's whole visit; returns "離開".
    Tag ComputerShop();
    int32_t CountWanted(std::string_view kind);
    int32_t CountEquipped(std::string_view kind);
    CItemRecord* CheapestEquipped(std::string_view kind);
    void ApplyPills(CPlayer& player, CWarrior& warrior, int32_t& budget, Tag key);
    void RepairEquipment(CPlayer& player, CWarrior& warrior, int32_t& budget);
    void RedistributeEquipment(std::vector<CItemRecord>& purchases);
    void CollectKey(Tag key);
    void StripKey(Tag key);

    std::vector<CItemRecord> m_listA;
    std::vector<CItemRecord> m_listB;
    CShopScene m_scene;
    CItemRecord m_hand;
    std::array<CItemRecord, kShelfSlots> m_shelf;
    std::vector<CItemRecord> m_catalogue;
    CShopMessageBox m_messageBox;
    CShopKeeperScreen m_keeperPanel;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // the dialog's game, set by Load; without a dialog the caller sets it
    CShopExitScreen m_exitScreen;
    CMenuScreen m_listScreen;  // "menu\m50b.menu"
    CWarriorInfoScreen m_warriors;
    CItemBagPanel m_bag;
    int32_t m_nHandState = kHandNeutral;

private:
    CPlayer* Actor();
    CWarrior* ActorLord();
    Tag SubKind();
    // The lord and his warriors, strongest in martial skill first (one draw).
    std::vector<CWarrior*> RankedWarriors();
    void ShowMessage(int32_t mode);
    void DrawFrame();
};
