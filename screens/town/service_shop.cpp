/*
 * Sells offers that are used up on warriors. A click moves an offer from the shelf into m_hand,
 * and the silver is taken in Run only when the warrior list has consumed it. A computer player
 * goes round the hand: ComputerService pays for offers and applies them to the warriors directly,
 * in a single pass of the loop. Load has to settle the sub-kind first, because the catalogue
 * script and the messages are both looked up by it.
 */
#include "screens/town/service_shop.h"

#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/transition.h"
#include "game/economy.h"
#include "game/game.h"
#include "screens/manage/item_bag_panel.h"

namespace {

constexpr Tag kLeave = "離開"_tag;
constexpr uint32_t kGreetingMs = 1000, kServiceMs = 2000, kFarewellMs = 2000;

// The last row must stay last, as FindServiceKind falls back to it; "酒店" has no row of its own and
// gets there that way.
constexpr ServiceKind kServiceKinds[] = {
    {"軍機"_tag, "data\\item\\i_army.csc", "軍00"_tag},     {"回春"_tag, "data\\item\\i_hospital.csc", "回00"_tag},
    {"客棧"_tag, "data\\item\\i_hotel.csc", "客00"_tag},    {"校場"_tag, "data\\item\\i_playfield.csc", "校00"_tag},
    {"學堂"_tag, "data\\item\\I_SCHOOL.CSC", "學00"_tag},   {0, "data\\item\\i_wineshop.csc", "酒00"_tag},
};

// Whether a computer lord has warrior w use one more offer of a shop kind.
bool ComputerWants(Tag subKind, const CWarrior& w)
{
    // The limits are tested before an offer is applied, so the last one may carry a value past
    // them. With title 2, spirit, intellect and leadership stop being wanted at 6 and martial at
    // 15.
    const int32_t title = w.m_nTitle;
    if (subKind == "酒店"_tag)
        return w.m_inc[kSpirit] < 2 * title + 2;
    if (subKind == "回春"_tag)
        return w.m_nLife < 200;
    if (subKind == "校場"_tag)
        return w.m_inc[kMartial] < 5 * (title + 1);
    if (subKind == "學堂"_tag)
        return w.m_inc[kIntellect] < 2 * title + 2;
    if (subKind == "軍機"_tag)
        return w.m_inc[kLeadership] < 2 * title + 2;
    if (subKind == "客棧"_tag)
        return w.m_nFatigue > 0;
    // A sub-kind without a rule buys nothing, although FindServiceKind still gives it a shelf.
    return false;
}

}  // namespace

const ServiceKind& FindServiceKind(Tag subKind)
{
    for (const ServiceKind& kind : kServiceKinds)
        if (kind.subKind == subKind)
            return kind;
    return kServiceKinds[std::size(kServiceKinds) - 1];
}

void CServiceShop::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = LoadShopScreens(mainDlg, m_pGame, {m_list, m_keeper, m_scene, m_box, m_exit});
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    // Set before ShowConfirmBox and the catalogue, which both search the table by this value.
    m_subKind = place ? place->subKind : 0;
    ShowConfirmBox(0, 0, 0);
    m_catalogue.clear();
    if (place)
        m_catalogue = LoadItemCatalogue(FindServiceKind(m_subKind).script, DurabilityCell::MaximumOnly);
    FillShownItems();
    // An empty hand at the start keeps an offer carried on an earlier visit from being used in
    // this one.
    m_hand = CItemRecord{};
    m_warriors.Init(mainDlg, -1, m_pGame);
    RefillWarriors();
}

void CServiceShop::RefillWarriors()
{
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (player && player->m_pLord)
        m_warriors.FillList(player->m_pLord->m_nId, kListLordAndAll);
}

void CServiceShop::Unload()
{
    m_scene.WalkOut();
    m_catalogue.clear();
    m_exit.Unload();
    m_box.Unload();
    m_list.Unload();
    m_keeper.Unload();
    m_warriors.Free();
}

void CServiceShop::ShowConfirmBox(int32_t mode, int32_t a, int32_t b)
{
    m_box.Show(mode, FindServiceKind(m_subKind).firstMessage, a, b);
}

void CServiceShop::FillShownItems()
{
    DrawShelf(std::span<CItemRecord>(m_shelf), std::span<const CItemRecord>(m_catalogue), ShelfOrder::AsDrawn);
    DrawList();
}

void CServiceShop::DrawList()
{
    std::vector<std::string> texts;
    // An empty slot still adds three texts, which keeps the name, price and description of later
    // slots at their places in the label.
    for (const CItemRecord& slot : m_shelf) {
        if (slot.m_present) {
            texts.push_back(slot.m_name);
            texts.push_back(std::to_string(slot.m_price));
            texts.push_back(SafeFormat(slot.m_text, {slot.m_price}));
        } else {
            texts.insert(texts.end(), 3, std::string());
        }
    }
    const std::vector<FormatArg> args(texts.begin(), texts.end());
    m_list.FormatLabel("項目"_tag, std::span<const FormatArg>(args));
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    m_list.FormatLabel("銀兩"_tag, player ? player->m_nSilver : 0);
}

void CServiceShop::RefreshSlots()
{
    // The widget value mirrors m_present, so this has to follow whatever takes or returns an
    // offer; Run calls it after a click and after the computer's purchases.
    for (int32_t i = 0; i < kShelfSlots; ++i)
        m_list.SetWidgetValue(NumberedTag("位00"_tag, i), m_shelf[i].m_present == 1 ? 1 : 0);
}

void CServiceShop::ClickSlot(Tag widget)
{
    const int32_t slot = ShelfSlotOfWidget(widget);
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (slot < 0 || !m_list.FindWidget(widget) || !player)
        return;
    CItemRecord& offer = m_shelf[slot];
    // An emptied slot keeps its record with m_present 0. Clicking it with an offer in hand swaps
    // the two, which puts the offer back and leaves the hand empty.
    if (!m_hand.m_present) {
        // The price must be strictly below the silver: with 100 silver an offer at 100 stays on
        // the shelf. Nothing is paid here.
        if (offer.m_present && offer.m_price < player->m_nSilver) {
            m_hand = offer;
            offer.m_present = 0;
        }
    } else {
        // The offer swapped in is taken whatever its price.
        std::swap(m_hand, offer);
    }
    DrawList();
}

Tag CServiceShop::ComputerService(CPlayer& player)
{
    // The budget is fixed once from the silver on entry and shared by all warriors: 1000 silver
    // allows 200 in total.
    int32_t budget = Mul32(player.m_nSilver, 20) / 100;
    if (!player.m_pLord)
        return kLeave;
    m_warriors.FillList(player.m_pLord->m_nId, kListLordAndAll);
    m_warriors.PickRanked("武藝"_tag, 1);
    // Warriors are served in list order and each may take several offers, so later ones get what
    // budget and shelf are left.
    for (CWarrior* w : m_warriors.m_list) {
        for (CItemRecord& offer : m_shelf) {
            // The wish is tested again for each offer because AddByKey may have changed the value
            // it depends on. An offer too dear is passed over, not the end of the search: with 80
            // left, one at 90 is skipped and a later one at 70 is bought.
            if (!offer.m_present || offer.m_price > budget || !ComputerWants(m_subKind, *w))
                continue;
            budget -= offer.m_price;
            player.m_nSilver -= offer.m_price;
            w->AddByKey(offer.m_attribute, offer.m_value);
            offer.m_present = 0;
        }
    }
    return kLeave;
}

void CServiceShop::DrawPanels(const SurfaceInfo& dst)
{
    m_keeper.Draw(dst);
    m_list.Draw(dst);
    m_warriors.DrawFrame(dst);
    if (m_box.m_nShown != 0)
        m_box.Draw(dst);
    m_exit.Draw(dst);
}

void CServiceShop::Draw(const SurfaceInfo& dst)
{
    // The scene goes first, the panels over it and the carried offer last, so it stays visible
    // above them.
    m_scene.Draw(dst);
    DrawPanels(dst);
    // Without the picture the name goes at the pointer.
    DrawCarriedItem(dst, m_hand, m_list.FindImage("道01"_tag));
}

void CServiceShop::DrawOneFrame()
{
    Draw(g_surface.Info());
    EndFrame();
}

void CServiceShop::Run()
{
    NoteCall("CServiceShop::Run");
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    auto draw = [this] { Draw(g_surface.Info()); };
    m_scene.WalkIn();
    g_transition.Capture();
    draw();
    g_transition.Play(0);
    ShowMessageFor(m_box, 1, FindServiceKind(m_subKind).firstMessage, draw, kGreetingMs);
    // Does nothing unless a computer owns the place. Done before the loop, so the first run of the
    // keeper panel already shows the new keeper.
    PostComputerKeeper(*m_pGame, PlaceUnderActor(*m_pGame));

    const Tag control = player->m_control;
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        DrawList();
        DrawOneFrame();
        // Appointing and recalling change warriors' posts, so any activated widget of the panel
        // refills the list.
        if (m_keeper.Run() != 0)
            RefillWarriors();
        m_box.Poll();
        Tag widget = 0;
        if (control == kControlComputer) {
            widget = ComputerService(*player);
            RefreshSlots();
            HoldMessage(draw, kServiceMs);
        } else {
            widget = TakeScreenInput(m_list, control, int32_t(kServiceListKey), 0);
        }
        if (widget != 0 && control != kControlComputer) {
            ClickSlot(widget);
            RefreshSlots();
        }
        // A warrior served with the carried offer pays for it.
        const CItemRecord carried = m_hand;
        // A copy that was present and a hand that is now empty mean the offer was used during this
        // call. The price comes from the copy taken before it, and leaving the shop with an offer
        // still in hand costs nothing.
        if (m_warriors.RunWithMode(&m_hand, 0) && carried.m_present && !m_hand.m_present) {
            player->m_nSilver -= carried.m_price;
            DrawOneFrame();
            ShowConfirmBox(0, 0, 0);
        }
        // One pass is the computer's whole visit; it never reads the exit screen.
        if (control == kControlComputer)
            break;
        if (CShopExitScreen::Ends(TakeScreenInput(m_exit, control, int32_t(kServiceExitKey), 0)))
            break;
    }
    ShowMessageFor(m_box, 2, FindServiceKind(m_subKind).firstMessage, draw, kFarewellMs);
}
