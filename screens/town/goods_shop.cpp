/*
 * Runs a shop visit in which items move between a shelf, the hand, the warriors and the bag. Load
 * picks the item script from the place under the acting player and fills the shelf. Run then loops
 * until the exit: ClickSlot handles the shelf, and SettleHand charges for what the panels took out
 * of m_hand. m_hand and m_nHandState have to agree, since the state decides whether an item is
 * charged for, sold or dropped. A computer player goes through ComputerShop once instead, which
 * buys within a budget and hands equipment out again by way of m_listA and m_listB.
 */
#include "screens/town/goods_shop.h"

#include <algorithm>
#include <string>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/item_catalogue.h"
#include "game/player.h"
#include "game/warrior.h"

namespace {

struct GoodsKind {
    Tag subKind;  // 0 on the last row: any other kind
    const char* itemScript;
    Tag firstMessage;
};

constexpr GoodsKind kGoodsKinds[] = {
    {"武器"_tag, "data\\item\\i_weapon.csc", "武00"_tag}, {"雜貨"_tag, "data\\item\\I_GOODS.CSC", "雜00"_tag},
    {"工匠"_tag, "data\\item\\I_WORK.CSC", "工00"_tag},   {"鐵匠"_tag, "data\\item\\I_IRON.CSC", "鐵00"_tag},
    {0, "data\\item\\I_PILL.CSC", "藥00"_tag},
};

// Never fails: a sub-kind without a row of its own, including 0 for no place, gets the last row,
// which therefore has to stay last.
const GoodsKind& FindGoodsKind(Tag subKind)
{
    for (const GoodsKind& row : kGoodsKinds)
        if (row.subKind == subKind)
            return row;
    return kGoodsKinds[std::size(kGoodsKinds) - 1];
}

// The equipment slots in the order the cheapest piece is searched: weapon, bow, armour.
constexpr int32_t kCheapestOrder[] = {kEquipWeapon, kEquipBow, kEquipArmour};
// RedistributeEquipment makes one pass per key in this order, so an earlier key gets the first
// claim on an empty equipment slot.
constexpr Tag kHandOutKeys[] = {"武增"_tag, "防增"_tag, "箭增"_tag, "才增"_tag, "統增"_tag,
                                "政增"_tag, "商增"_tag, "魅增"_tag, "鬥增"_tag};
constexpr auto kWeapon = "武器"_b5, kBow = "弓箭"_b5, kArmour = "裝備"_b5, kFineArmour = "貴裝"_b5,
               kPill = "藥丸"_b5;
constexpr uint32_t kMessageMs = 1000, kComputerMs = 2000;

bool IsKind(const CItemRecord& item, std::string_view kind) { return item.m_kind == kind; }

// The equipment slot an item of a kind text is worn in, or -1.
int32_t WornSlotOf(const CItemRecord& item)
{
    if (IsKind(item, kWeapon.view()))
        return kEquipWeapon;
    if (IsKind(item, kArmour.view()) || IsKind(item, kFineArmour.view()))
        return kEquipArmour;
    if (IsKind(item, kBow.view()))
        return kEquipBow;
    return -1;
}

bool ByPriceDescending(const CItemRecord& a, const CItemRecord& b) { return a.m_price > b.m_price; }

// What an own item fetches: two thirds of its price.
int32_t SalePrice(const CItemRecord& item) { return Mul32(item.m_price, 2) / 3; }

}  // namespace

const char* ItemScriptOfKind(Tag subKind) { return FindGoodsKind(subKind).itemScript; }
Tag GoodsMessageLabel(Tag subKind) { return FindGoodsKind(subKind).firstMessage; }

// SettleHand recognises a swap only through this comparison, so a new record field that can differ
// between two pieces of the same item belongs here too.
bool SameItem(const CItemRecord& a, const CItemRecord& b)
{
    return a.m_id == b.m_id && a.m_attribute == b.m_attribute && a.m_maxWear == b.m_maxWear && a.m_wear == b.m_wear &&
           a.m_price == b.m_price && a.m_number == b.m_number && a.m_value == b.m_value && a.m_chance == b.m_chance &&
           a.m_present == b.m_present && a.m_name == b.m_name && a.m_kind == b.m_kind && a.m_text == b.m_text;
}

CPlayer* CGoodsShop::Actor() { return m_pGame ? m_pGame->GetCurrentPlayer() : nullptr; }

CWarrior* CGoodsShop::ActorLord()
{
    CPlayer* player = Actor();
    return player ? player->m_pLord : nullptr;
}

// Gives 0 when there is no game or no place; the lookups above then answer with their last row.
Tag CGoodsShop::SubKind()
{
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    return place ? Tag(place->subKind) : 0;
}

void CGoodsShop::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = LoadShopScreens(mainDlg, m_pGame, {m_listScreen, m_keeperPanel, m_scene, m_messageBox, m_exitScreen});
    // The message label depends on SubKind, which reads m_pGame, so this has to follow the
    // assignment above.
    ShowMessage(0);

    // Cleared first so that a visit without a place shows no goods left from an earlier one.
    m_catalogue.clear();
    if (m_pGame && PlaceUnderActor(*m_pGame))
        m_catalogue = LoadItemCatalogue(ItemScriptOfKind(SubKind()));

    m_hand.m_present = 0;
    m_warriors.Init(mainDlg, -1, m_pGame);
    m_bag.Init(mainDlg, m_pGame);
    if (CWarrior* lord = Actor() ? ActorLord() : nullptr)
        m_warriors.FillList(lord->m_nId, kListLordAndAll);
    m_nHandState = kHandNeutral;
    FillShownItems();
}

void CGoodsShop::Unload()
{
    m_listA.clear();
    m_listB.clear();
    m_catalogue.clear();
    m_scene.WalkOut();
    m_bag.m_bagScreen.Unload();
    m_messageBox.Unload();
    m_exitScreen.Unload();
    m_listScreen.Unload();
    m_keeperPanel.Unload();
    m_warriors.Free();
}

void CGoodsShop::ShowMessage(int32_t mode) { m_messageBox.Show(mode, GoodsMessageLabel(SubKind())); }

void CGoodsShop::FillShownItems()
{
    DrawShelf<CItemRecord>(m_shelf, m_catalogue);
    DrawList();
}

void CGoodsShop::DrawList()
{
    std::vector<std::string> texts;
    texts.reserve(3 * kShelfSlots);
    for (const CItemRecord& slot : m_shelf) {
        if (!slot.m_present) {
            // An empty slot still contributes three empty texts. The list is filled by position,
            // so slot 2 has to start at text 6 whether or not slots 0 and 1 hold anything.
            texts.insert(texts.end(), 3, std::string());
            continue;
        }
        texts.push_back(slot.m_name);
        texts.push_back(std::to_string(slot.m_price));
        // The item's own text is the format pattern. These three kinds receive wear and then
        // price, while the rest, plain armour included, receive only the price, so the patterns in
        // the item data have to match this split.
        const bool worn = IsKind(slot, kWeapon.view()) || IsKind(slot, kBow.view()) ||
                          IsKind(slot, kFineArmour.view());
        texts.push_back(WithLineBreaks(worn ? SafeFormat(slot.m_text, {slot.m_wear, slot.m_price})
                                            : SafeFormat(slot.m_text, {slot.m_price})));
    }
    std::vector<FormatArg> args(texts.begin(), texts.end());
    m_listScreen.FormatLabel("項目"_tag, std::span<const FormatArg>(args));
    const CPlayer* player = Actor();
    m_listScreen.FormatLabel("銀兩"_tag, player ? player->m_nSilver : 0);
}

void CGoodsShop::RefreshSlots()
{
    for (int32_t i = 0; i < kShelfSlots; ++i)
        m_listScreen.SetWidgetValue(NumberedTag("位00"_tag, i), m_shelf[size_t(i)].m_present == 1 ? 1 : 0);
}

void CGoodsShop::ClickSlot(Tag widget)
{
    const int32_t n = ShelfSlotOfWidget(widget);
    CPlayer* player = Actor();
    if (n < 0 || !player || !m_listScreen.FindWidget(widget))
        return;
    if (!m_hand.m_present) {
        CItemRecord& slot = m_shelf[size_t(n)];
        // The price has to be strictly below the silver: an item of 100 can't be taken with
        // exactly 100. Nothing is paid yet; SettleHand charges once the item leaves the hand for a
        // warrior or the bag.
        if (slot.m_price < player->m_nSilver) {
            m_hand = slot;
            slot.m_present = 0;
            // Clicking an empty slot copies a record that isn't present, and the hand state is
            // then left alone.
            if (m_hand.m_present)
                m_nHandState = kHandFromShelf;
        }
    } else {
        // The item goes to the first free slot, not necessarily the clicked one.
        for (CItemRecord& slot : m_shelf)
            if (!slot.m_present) {
                slot = m_hand;
                break;
            }
        // Only the flag is cleared; the other fields of m_hand stay readable, which the sale price
        // below depends on.
        m_hand.m_present = 0;
        if (m_nHandState == kHandOwn) {
            player->m_nSilver += SalePrice(m_hand);
            m_nHandState = kHandNeutral;
        }
    }
    RefreshSlots();
}

void CGoodsShop::SettleHand(const CItemRecord& before)
{
    CPlayer* player = Actor();
    // The hand was emptied on a warrior or into the bag. The price comes from the copy taken
    // before, and an own item costs nothing to move.
    if (before.m_present && !m_hand.m_present) {
        if (m_nHandState == kHandFromShelf && player) {
            player->m_nSilver -= before.m_price;
            DrawFrame();
            ShowMessage(0);
        }
        m_nHandState = kHandNeutral;
    } else if (before.m_present && !SameItem(before, m_hand)) {
        // Swapped on a warrior or in the bag: the whole record tells, so a
        // worn piece of the same name is still a swap.
        if (m_nHandState == kHandFromShelf && player) {
            player->m_nSilver -= before.m_price;
            DrawFrame();
            ShowMessage(0);
        }
        // Whatever came back in exchange already belonged to the player, so it may be sold but
        // must not be charged for.
        m_nHandState = kHandOwn;
    } else if (!before.m_present && m_hand.m_present) {
        m_nHandState = kHandOwn;
    }
}

void CGoodsShop::ReturnHand()
{
    CPlayer* player = Actor();
    // A shelf item is simply dropped: no silver was taken for it, so there is nothing to refund.
    if (m_hand.m_present && m_nHandState == kHandOwn && player) {
        CItemRecord* free = std::find_if(std::begin(player->m_bag), std::end(player->m_bag),
                                         [](const CItemRecord& slot) { return !slot.m_present; });
        if (free != std::end(player->m_bag))
            *free = m_hand;
        else
            player->m_nSilver += SalePrice(m_hand);
    }
    m_hand.m_present = 0;
    m_nHandState = kHandNeutral;
}

void CGoodsShop::Draw(const SurfaceInfo& dst)
{
    m_scene.Draw(dst);
    m_keeperPanel.Draw(dst);
    m_listScreen.Draw(dst);
    m_warriors.DrawFrame(dst);
    m_bag.DrawDescription(dst);
    if (m_messageBox.m_nShown != 0)
        m_messageBox.Draw(dst);
    m_exitScreen.Draw(dst);
    if (m_hand.m_present)
        m_bag.DrawHover(m_hand, dst);
}

void CGoodsShop::DrawFrame()
{
    Draw(g_surface.Info());
    EndFrame();
}

void CGoodsShop::Run()
{
    NoteCall("CGoodsShop::Run");
    auto drawShop = [this] { Draw(g_surface.Info()); };
    m_scene.WalkIn();
    g_transition.Capture();
    drawShop();
    g_transition.Play(0);
    ShowMessageFor(m_messageBox, 1, GoodsMessageLabel(SubKind()), drawShop, kMessageMs);

    CPlayer* player = Actor();
    const bool computer = player && player->m_control == kControlComputer;
    if (computer && m_pGame)
        PostComputerKeeper(*m_pGame, PlaceUnderActor(*m_pGame));

    for (bool done = false; !done && !g_quitFlag;) {
        PumpFrameMessage(m_pMainDlg);
        DrawList();
        DrawFrame();
        if (m_keeperPanel.Run() != 0)
            if (CWarrior* lord = ActorLord())
                m_warriors.FillList(lord->m_nId, kListLordAndAll);
        m_messageBox.Poll();

        // The actor is looked up again on each pass, because the control kind and the null check
        // below have to fit the current player.
        player = Actor();
        if (!player)
            break;  // nobody acts: nothing to wait for
        const Tag control = player->m_control;
        Tag clicked = 0;
        // A computer finishes its visit in a single pass: the buying is over when ComputerShop
        // returns, the message is held for a while, and the exit screen is not asked.
        if (control == kControlComputer) {
            clicked = ComputerShop();
            RefreshSlots();
            HoldMessage(drawShop, kComputerMs);
            done = true;
        } else {
            clicked = TakeScreenInput(m_listScreen, control, kShelfKey, 0);
        }
        if (clicked != 0) {
            ClickSlot(clicked);
            RefreshSlots();
        }

        // Copied after ClickSlot and before the two panels run, so SettleHand sees only what the
        // panels did. Copied any earlier, an item put back on the shelf would look as if it had
        // been placed and would be charged for.
        const CItemRecord before = m_hand;
        m_warriors.Run(&m_hand, 0);
        m_bag.HandleInput(&m_hand);
        SettleHand(before);

        if (control != kControlComputer && CShopExitScreen::Ends(m_exitScreen.Run(control)))
            done = true;
    }
    // Runs after every way out of the loop, quitting included, so that an own item still in the
    // hand isn't lost.
    ReturnHand();
    ShowMessageFor(m_messageBox, 2, GoodsMessageLabel(SubKind()), drawShop, kMessageMs);
}

// --- the computer's visit ---------------------------------------------------------

int32_t CGoodsShop::CountEquipped(std::string_view kind)
{
    const CWarrior* lord = ActorLord();
    if (!lord)
        return 0;
    int32_t count = 0;
    for (const CWarrior& w : g_warriors)
        if (w.m_nOwner == lord->m_nId)
            for (const CItemRecord& item : w.m_equip)
                count += item.m_present && IsKind(item, kind) ? 1 : 0;
    return count;
}

// Returns a pointer into the warriors' own equipment, or null when nothing of the kind is worn, in
// which case ComputerShop's scan has no price to beat. On equal prices the first piece found is
// kept.
CItemRecord* CGoodsShop::CheapestEquipped(std::string_view kind)
{
    const CWarrior* lord = ActorLord();
    if (!lord)
        return nullptr;
    CItemRecord* cheapest = nullptr;
    for (CWarrior& w : g_warriors) {
        if (w.m_nOwner != lord->m_nId)
            continue;
        for (int32_t slot : kCheapestOrder) {
            CItemRecord& item = w.m_equip[slot];
            if (item.m_present && IsKind(item, kind) && (!cheapest || item.m_price < cheapest->m_price))
                cheapest = &item;
        }
    }
    return cheapest;
}

int32_t CGoodsShop::CountWanted(std::string_view kind)
{
    const CPlayer* player = Actor();
    const CWarrior* lord = ActorLord();
    if (!player || !lord)
        return 0;
    int32_t count = 0;
    for (const CItemRecord& item : player->m_bag)
        count += item.m_present && IsKind(item, kind) ? 1 : 0;
    for (const CWarrior& w : g_warriors)
        count += w.m_nOwner == lord->m_nId && w.GetPostKind() != 0 ? 1 : 0;
    return count - CountEquipped(kind) + 2;
}

// Refills the warrior panel's list before ranking it and returns a copy, so callers can loop over
// the result while the panel's list changes. Without a lord the result is empty and the callers'
// loops do nothing.
std::vector<CWarrior*> CGoodsShop::RankedWarriors()
{
    const CWarrior* lord = ActorLord();
    if (!lord)
        return {};
    m_warriors.FillList(lord->m_nId, kListLordAndAll);
    m_warriors.PickRanked("武藝"_tag, 0);
    return m_warriors.m_list;
}

void CGoodsShop::ApplyPills(CPlayer& player, CWarrior& warrior, int32_t& budget, Tag key)
{
    for (CItemRecord& slot : m_shelf) {
        if (!slot.m_present || slot.m_attribute != key || slot.m_price > budget)
            continue;
        // A pill that would overshoot is skipped, not cut down: at life 180 a value of 20 is used
        // and one of 30 isn't, and at fatigue 15 a value of -20 isn't. Other keys buy nothing.
        const bool fits = key == "生命"_tag   ? warrior.m_nLife + slot.m_value <= 200
                          : key == "疲勞"_tag ? warrior.m_nFatigue + slot.m_value >= 0
                                              : false;
        if (!fits)
            continue;
        warrior.AddByKey(key, slot.m_value);
        player.m_nSilver -= slot.m_price;
        budget -= slot.m_price;
        // Emptying the slot keeps the next warrior in the ranking from using the same pill; the
        // budget is shared between them as well.
        slot.m_present = 0;
    }
}

void CGoodsShop::RepairEquipment(CPlayer& player, CWarrior& warrior, int32_t& budget)
{
    for (CItemRecord& slot : m_shelf) {
        if (!slot.m_present || slot.m_price > budget)
            continue;
        // The target is chosen anew for each shelf item: the bow until it is at full wear, then
        // the weapon. Armour is not considered.
        auto worn = [](const CItemRecord& item) { return item.m_present && item.m_wear < item.m_maxWear; };
        CItemRecord* target = worn(warrior.m_equip[kEquipBow])      ? &warrior.m_equip[kEquipBow]
                              : worn(warrior.m_equip[kEquipWeapon]) ? &warrior.m_equip[kEquipWeapon]
                                                                    : nullptr;
        // Paid, and gone from the shelf, only when a bow or weapon got it.
        if (!target)
            continue;
        // Capped at the maximum: wear 30 of 50 with a value of 40 becomes 50, and the full price
        // is still paid.
        target->m_wear = std::min(target->m_wear + slot.m_value, target->m_maxWear);
        player.m_nSilver -= slot.m_price;
        budget -= slot.m_price;
        slot.m_present = 0;
    }
}

// Copies the bag's and the warriors' items with this key and leaves the originals in place;
// StripKey removes those afterwards.
void CGoodsShop::CollectKey(Tag key)
{
    m_listA.clear();
    const CPlayer* player = Actor();
    const CWarrior* lord = ActorLord();
    if (!player || !lord)
        return;
    for (const CItemRecord& item : player->m_bag)
        if (item.m_present && item.m_attribute == key)
            m_listA.push_back(item);
    for (const CWarrior& w : g_warriors)
        if (w.m_nOwner == lord->m_nId)
            for (const CItemRecord& item : w.m_equip)
                if (item.m_present && item.m_attribute == key)
                    m_listA.push_back(item);
}

// The conditions have to match those of CollectKey exactly: a record cleared here without having
// been copied there would be lost.
void CGoodsShop::StripKey(Tag key)
{
    CPlayer* player = Actor();
    const CWarrior* lord = ActorLord();
    if (!player || !lord)
        return;
    for (CItemRecord& item : player->m_bag)
        if (item.m_present && item.m_attribute == key)
            item.m_present = 0;
    for (CWarrior& w : g_warriors)
        if (w.m_nOwner == lord->m_nId)
            for (CItemRecord& item : w.m_equip)
                if (item.m_present && item.m_attribute == key)
                    item.m_present = 0;
}

// Pools owned and newly bought items key by key, then deals them out again, dearest to the
// strongest warrior. With weapons of 900, 500 and 300 and two warriors whose weapon slots are
// empty, the first gets 900, the second 500, and the 300 goes to m_listB.
void CGoodsShop::RedistributeEquipment(std::vector<CItemRecord>& purchases)
{
    for (Tag key : kHandOutKeys) {
        CollectKey(key);
        for (const CItemRecord& item : purchases)
            if (item.m_attribute == key)
                m_listA.push_back(item);
        std::stable_sort(m_listA.begin(), m_listA.end(), ByPriceDescending);
        // Has to come after CollectKey, which needs the originals, and before the dealing, which
        // fills only empty slots.
        StripKey(key);
        for (CWarrior* w : RankedWarriors()) {
            for (auto it = m_listA.begin(); it != m_listA.end();) {
                const int32_t slot = WornSlotOf(*it);
                // A slot still holding an item of another key is not replaced. Items that aren't
                // worn have slot -1 and pass through to the leftovers.
                if (slot >= 0 && !w->m_equip[slot].m_present) {
                    w->m_equip[slot] = *it;
                    it = m_listA.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Leftovers are saved here because the next CollectKey clears m_listA.
        m_listB.insert(m_listB.end(), m_listA.begin(), m_listA.end());
    }
}

Tag CGoodsShop::ComputerShop()
{
    CPlayer* player = Actor();
    if (!player || !ActorLord())
        return "離開"_tag;
    // A fifth of the silver at most goes on one visit: 5000 silver gives a budget of 1000. The
    // budget is lowered along with the silver at each purchase.
    int32_t budget = Mul32(player->m_nSilver, 2) / 10;
    std::vector<CItemRecord> purchases;

    // One scan of the shelf, dearest first; the slots stay as they are.
    auto scan = [&](auto kindTest, int32_t wanted, const CItemRecord* cheapestOwned) {
        for (const CItemRecord& slot : m_shelf) {
            if (!slot.m_present || budget <= slot.m_price || wanted == 0 || !kindTest(slot))
                continue;
            // Stopping here relies on the dearest-first order, as later items can't beat the owned
            // piece either. With a budget of 1000, several wanted, an owned piece of 350 and shelf
            // prices of 1200, 600 and 300, the first is passed over, the second is bought, and the
            // third ends the scan.
            if (cheapestOwned && slot.m_price <= cheapestOwned->m_price)
                return;
            purchases.push_back(slot);
            player->m_nSilver -= slot.m_price;
            budget -= slot.m_price;
            --wanted;
        }
    };
    auto ofKind = [](std::string_view kind) { return [kind](const CItemRecord& item) { return IsKind(item, kind); }; };

    const Tag subKind = SubKind();
    if (subKind == "武器"_tag) {
        // Bows are scanned first and both scans draw on the same budget, so weapons get what is
        // left.
        for (std::string_view kind : {kBow.view(), kWeapon.view()})
            scan(ofKind(kind), CountWanted(kind), CheapestEquipped(kind));
    } else if (subKind == "雜貨"_tag || subKind == "工匠"_tag) {
        // Each count includes the warriors holding a post and the spare two, so the sum is halved:
        // four such warriors and no armour at all give (6 + 6) / 2 = 6.
        const int32_t wanted = (CountWanted(kArmour.view()) + CountWanted(kFineArmour.view())) / 2;
        scan([](const CItemRecord& item) { return IsKind(item, kArmour.view()) || IsKind(item, kFineArmour.view()); },
             wanted, CheapestEquipped(kArmour.view()));
    } else if (subKind == "藥鋪"_tag) {
        for (CWarrior* w : RankedWarriors()) {
            ApplyPills(*player, *w, budget, "生命"_tag);
            ApplyPills(*player, *w, budget, "疲勞"_tag);
        }
    } else if (subKind == "鐵匠"_tag) {
        for (CWarrior* w : RankedWarriors())
            RepairEquipment(*player, *w, budget);
    }

    // The purchases are already paid for at this point. With none, as at the pharmacy or the
    // smith, owned equipment is still dealt out again.
    RedistributeEquipment(purchases);
    for (const CItemRecord& item : m_listB) {
        CItemRecord* free = std::find_if(std::begin(player->m_bag), std::end(player->m_bag),
                                         [](const CItemRecord& slot) { return !slot.m_present; });
        // Only pills are kept, and only while the bag has room. Other leftovers are sold at two
        // thirds, rounded down, so a piece priced 100 brings 66.
        if (IsKind(item, kPill.view()) && free != std::end(player->m_bag))
            *free = item;
        else
            player->m_nSilver += SalePrice(item);
    }
    m_listA.clear();
    m_listB.clear();
    return "離開"_tag;
}
