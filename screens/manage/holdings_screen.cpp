/*
 * Adds up what a lord owns and earns, and runs the screen that shows it beside his warriors,
 * items, cards and licences. CGame::RunHoldingsScreen owns the panels and the loop: Fill loads the
 * menus and computes the totals once, then each frame Step takes the tab input, Draw paints, and
 * the panel of the chosen tab gets its turn. The item or card in hand is shared by the panels and
 * blocks leaving. Free must follow Fill, because it gives the player's board piece its former
 * frame set back.
 */
#include "screens/manage/holdings_screen.h"

#include <algorithm>
#include <iterator>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/item_record.h"
#include "game/warrior.h"
#include "screens/manage/item_bag_panel.h"
#include "screens/manage/licence_screen.h"
#include "screens/manage/value_screen.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/card_hand_screen.h"

namespace {

constexpr Tag kCitiesTab = "城池"_tag;
constexpr Tag kWarriorsTab = "武將"_tag;
// The index of a tab here is the value stored in m_nListKind, so the order must match the kHold
// constants.
constexpr Tag kListTabs[4] = {"道具"_tag, "卡片"_tag, "許可"_tag, "解聘"_tag};
constexpr Tag kLeave = "離開"_tag;
constexpr Tag kStop = "STOP"_tag;
constexpr int32_t kTransition = 3;

// Sums that wrap alike on every machine.
int32_t Add32(int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }

// An id that finds no warrior costs nothing, so callers need not test for an empty post.
int32_t Salary(int32_t id)
{
    const CWarrior* w = FindWarrior(id);
    return w ? w->GetSalary() : 0;
}

// Without a game or a current player the control counts as the computer's.
Tag ControlOf(CGame* game)
{
    const CPlayer* player = game ? game->GetCurrentPlayer() : nullptr;
    return player ? player->m_control : kControlComputer;
}

}  // namespace

HoldingsTotals CHoldingsScreen::ComputeTotals(CGame& game, int32_t playerIndex)
{
    HoldingsTotals t;
    const CPlayer* player = game.GetPlayer(playerIndex);
    if (!player || !player->m_pLord)
        return t;
    const int32_t lordId = player->m_pLord->m_nId;
    t.silver = player->m_nSilver;
    t.soldiers = player->m_nSoldiers;
    t.food = player->m_nFood;
    for (const Place& city : g_places) {
        // A place stores its owner as lord id plus one: lord 4 owns the places with ownerCode 5.
        if (city.ownerCode != lordId + 1)
            continue;
        // Places other than cities pay the lord directly and have no treasury, soldiers or food to
        // add.
        if (city.kind != kPlaceCity) {
            t.lordIncome = Add32(t.lordIncome, GetShopIncome(city.x, city.y));
            continue;
        }
        t.silver = Add32(t.silver, city.treasury);
        t.soldiers = Add32(t.soldiers, city.soldiers);
        t.food = Add32(t.food, city.food);
        // A yield of 500 with salaries of 100 and 50 and one empty post starts at 350; a shop of
        // the district bringing 80 makes it 430. The result can be negative.
        int32_t income = GetCityTreasuryYield(city.x, city.y) - Salary(city.keeper) - Salary(city.officer1) -
                         Salary(city.officer2);
        for (const Place& place : g_places)
            if (place.homeX == city.x && place.homeY == city.y &&
                (place.kind == kPlaceSpecialField || place.kind == kPlaceShop))
                income = Add32(income, GetShopIncome(place.x, place.y));
        t.cityIncome = Add32(t.cityIncome, income);
        t.citySoldiers = Add32(t.citySoldiers, GetCitySoldierYield(city.x, city.y));
    }
    // Only warriors of post kind 0 are charged to the lord, as the city loop has already taken the
    // salaries of keepers and officers.
    for (const CWarrior& w : g_warriors)
        if (w.m_nOwner == lordId && w.GetPostKind() == 0)
            t.lordIncome -= w.GetSalary();
    t.deposit = playerIndex < int32_t(std::size(game.m_bank.m_deposits)) ? game.m_bank.m_deposits[playerIndex] : 0;
    // One index reads both the market's prices and the player's shares, so the loop stops at the
    // smaller count. 200 shares at a price of 30 add 6000.
    for (int32_t s = 0; s < kStockCount && s < kMarketStocks; ++s)
        t.stocks = Add32(t.stocks, Mul32(game.m_stockMarket.m_stocks[s].m_nPrice, player->m_stocks[s].m_nShares));
    return t;
}

void CHoldingsScreen::Fill(CMainDlg* mainDlg, CGame* game)
{
    m_pMainDlg = mainDlg;
    m_pGame = game;
    OpenProgramScreen(m_lordPanel, mainDlg, "menu\\m130.menu");
    OpenProgramScreen(m_totals, mainDlg, "menu\\m131.menu");
    OpenProgramScreen(m_dismissal, mainDlg, "menu\\m50g.menu");
    m_nPlayer = game->m_nCurrentPlayer;
    // Read before the frame set changes below, because Free passes this value back to restore the
    // piece.
    m_savedDirection = uint16_t(g_board.GetPieceDirection(m_nPlayer));
    g_board.SetPieceFrameSetById(m_nPlayer, 1);
    g_board.SetPieceActionById(m_nPlayer, kStop);

    const CPlayer* player = game->GetCurrentPlayer();
    // A missing lord becomes -2, so the place test below looks for ownerCode -1; an id of -1 would
    // make it look for 0.
    const int32_t lordId = player && player->m_pLord ? player->m_pLord->m_nId : -2;
    m_warriors.clear();
    m_cities.clear();
    m_places.clear();
    // The lists hold pointers into the global tables, not copies, so they show later changes to a
    // warrior or place but not a change of owner.
    for (CWarrior& w : g_warriors)
        if (w.m_nOwner == lordId)
            m_warriors.push_back(&w);
    for (Place& place : g_places)
        if (place.ownerCode == lordId + 1)
            (place.kind == kPlaceCity ? m_cities : m_places).push_back(&place);

    // The labels are written once here; Step and Draw do not recompute them.
    const HoldingsTotals t = ComputeTotals(*game, m_nPlayer);
    m_totals.FormatLabel("銀兩"_tag, t.silver);
    m_totals.FormatLabel("兵力"_tag, t.soldiers);
    m_totals.FormatLabel("糧草"_tag, t.food);
    m_totals.FormatLabel("城收"_tag, t.cityIncome);
    m_totals.FormatLabel("城兵"_tag, t.citySoldiers);
    m_totals.FormatLabel("主收"_tag, t.lordIncome);
    m_totals.FormatLabel("錢莊"_tag, t.deposit);
    m_totals.FormatLabel("行票"_tag, t.stocks);
    m_bValueMode = 0;
    m_nListKind = kHoldItems;
}

// Applies the pressed tab to the mode or the list kind. The result is true only in the frame the
// dismissal tab is pressed, not for as long as it stays open, so the caller can refill the warrior
// list once per press.
bool CHoldingsScreen::Step()
{
    const Tag widget = TakeScreenInput(m_lordPanel, ControlOf(m_pGame), int32_t(kHoldingsPanelKey),
                                       ScreenRelay::WidgetsAndPressButton);
    if (widget != 0 && widget == kCitiesTab)
        m_bValueMode = 1;
    else if (widget != 0 && widget == kWarriorsTab)
        m_bValueMode = 0;
    for (int32_t kind = 0; kind < 4; ++kind)
        if (widget != 0 && widget == kListTabs[kind])
            m_nListKind = kind;
    m_totals.Poll();  // its tips only
    return widget != 0 && widget == kListTabs[kHoldDismiss];
}

void CHoldingsScreen::Draw(const SurfaceInfo& dst)
{
    DrawLordPanel(dst);
    m_totals.Draw(dst);
    if (m_nListKind == kHoldDismiss)
        m_dismissal.Draw(dst);
}

void CHoldingsScreen::DrawLordPanel(const SurfaceInfo& dst)
{
    // The figure stands over the panel's first two widgets and under the rest.
    std::vector<MenuWidget>& widgets = m_lordPanel.m_widgets;
    // The min keeps the split inside the vector: with a single widget it falls at the end and the
    // second part is empty.
    const auto split = widgets.begin() + std::min<ptrdiff_t>(2, ptrdiff_t(widgets.size()));
    // DrawWidgets paints whatever the panel holds, so the later widgets are taken out while the
    // first two are drawn.
    std::vector<MenuWidget> rest(std::make_move_iterator(split), std::make_move_iterator(widgets.end()));
    widgets.erase(split, widgets.end());
    m_lordPanel.DrawBackground(dst);
    m_lordPanel.DrawWidgets(dst);
    if (BoardPiece* piece = g_board.FindPiece(m_nPlayer))
        if (const Sprite* figure = piece->anim.GetSprite()) {
            int32_t x = 0, y = 0;
            piece->anim.GetOffset(x, y);
            CSurface::DrawSprite(dst, kHoldingsFigureX + x, kHoldingsFigureY + y, figure);
        }
    std::vector<MenuWidget> head = std::move(widgets);
    widgets = std::move(rest);
    m_lordPanel.DrawWidgets(dst);
    m_lordPanel.DrawLabels(dst);
    // Putting the first two back in front restores the full list in its old order, which the next
    // frame's input and drawing rely on.
    widgets.insert(widgets.begin(), std::make_move_iterator(head.begin()), std::make_move_iterator(head.end()));
}

void CHoldingsScreen::Free()
{
    g_board.SetPieceFrameSetById(m_nPlayer, m_savedDirection);
    m_lordPanel.Unload();
    m_totals.Unload();
    m_dismissal.Unload();
}

void CGame::RunHoldingsScreen()
{
    CHoldingsScreen holdings;
    CWarriorInfoScreen info;
    CValueScreen values;
    CItemBagPanel bag;
    CCardHandScreen hand;
    CLicencePicturePanel licences;
    CMenuScreen exitScreen;
    CItemRecord heldItem;
    CCardRecord heldCard;
    OpenProgramScreen(exitScreen, m_pMainDlg, "menu\\m132.menu");
    exitScreen.SetWidgetState(kLeave, kWidgetNormal);
    CPlayer* player = GetCurrentPlayer();
    // Only the exit menu is loaded by now, so it is all that this early return has to unload.
    if (!player || !player->m_pLord) {
        exitScreen.Unload();
        return;
    }
    const int32_t lordId = player->m_pLord->m_nId;

    holdings.Fill(m_pMainDlg, this);
    info.Init(m_pMainDlg, m_nCurrentPlayer, this);
    info.SelectLord(m_nCurrentPlayer);
    values.Load(m_pMainDlg, this);
    values.SelectPlayer(m_nCurrentPlayer);
    bag.Init(m_pMainDlg, this);
    hand.m_pGame = this;
    hand.Load(m_pMainDlg);
    licences.Init(m_pMainDlg, this);
    info.FillList(lordId, kListLordAndAll);

    const SurfaceInfo dst = g_surface.Info();
    // Reads the list kind at each call, so it serves the opening picture and the loop alike. The
    // dismissal tab has no case because holdings.Draw paints its panel.
    auto drawLists = [&] {
        switch (holdings.m_nListKind) {
        case kHoldItems: bag.DrawDescription(dst); break;
        case kHoldCards: hand.DrawSlots(dst, GetCurrentPlayer()); break;
        case kHoldLicences: licences.Draw(dst); break;
        default: break;
        }
    };
    // The old picture is captured before anything is drawn over it; Play then leads from it to the
    // first full frame.
    g_transition.Capture();
    holdings.Draw(dst);
    info.DrawFrame(dst);
    drawLists();
    exitScreen.Draw(dst);
    bag.DrawHover(heldItem, dst);
    hand.DrawHeldCard(&heldCard, dst);
    g_transition.Play(kTransition);

    while (!g_quitFlag && !m_bGameOver) {
        PumpFrameMessage(m_pMainDlg);
        const bool dismissChosen = holdings.Step();
        holdings.Draw(dst);
        // A right press on the warrior list leaves with empty hands. It is
        // decided on the hands as they stand when the press is taken, before
        // the lists' input of the frame: another machine may take a later
        // frame's click on a list in the frame it takes the press.
        bool close = false;
        if (holdings.m_bValueMode) {
            values.Run();
            values.Draw(dst);
        } else {
            // The list is refilled before it runs, so this frame's input already meets the new
            // rows.
            if (dismissChosen)
                info.FillList(lordId, kListAll);
            info.RunWithMode(&heldItem, holdings.m_nListKind == kHoldDismiss ? 1 : 0);
            close = info.m_bClose && !heldItem.m_present && !heldCard.m_present;
            // Cleared even when a full hand refuses the close; otherwise the old press would end
            // the screen as soon as the hand was emptied.
            info.m_bClose = 0;
            info.DrawFrame(dst);
        }
        switch (holdings.m_nListKind) {
        case kHoldItems:
            if (!close)
                bag.Step(&heldItem);
            break;
        case kHoldCards:
            if (!close)
                hand.MoveCard(&heldCard);
            break;
        case kHoldLicences: licences.Poll(); break;
        default: break;
        }
        drawLists();
        exitScreen.Draw(dst);
        // What is in hand is drawn last, so it stays above the lists and the exit button.
        bag.DrawHover(heldItem, dst);
        hand.DrawHeldCard(&heldCard, dst);
        EndFrame();
        // Leaves only after EndFrame, so the closing frame is still completed.
        if (close)
            break;
        const Tag left =
            TakeScreenInput(exitScreen, ControlOf(this), kHoldingsExitKey, ScreenRelay::WidgetsAndPressButton);
        // The exit button does nothing while an item or card is held, since both records are
        // locals that end with this method.
        if (left != 0 && !heldItem.m_present && !heldCard.m_present)
            break;
    }

    licences.FreeScreenMenu();
    hand.m_screen.Unload();
    bag.m_bagScreen.Unload();
    // Must come before the DrawFrame below, so that the board appears with the piece's frame set
    // restored.
    holdings.Free();
    values.Unload();
    exitScreen.Unload();
    info.Free();
    g_transition.Capture();
    DrawFrame(dst);
    g_transition.Play(kTransition);
}
