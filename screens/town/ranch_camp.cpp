/*
 * Trades either food or soldiers in one visit, the kind being fixed in Load by the place under the
 * acting player's piece. The scroll bar holds the amount the player wants to own, not the amount
 * to trade, and ApplyCount turns its distance from the present holding into silver. Run only
 * previews while it loops; one committing ApplyCount at its end writes silver and holding to the
 * player. A computer player takes the same path, with ComputerChoice setting the bar in place of
 * input.
 */
#include "screens/town/ranch_camp.h"

#include <algorithm>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/surface.h"
#include "game/game.h"
#include "screens/town/shop_scene.h"

namespace {

constexpr Tag kBar = "捲軸"_tag;
constexpr int32_t kStartX = 140, kStartY = 450;
constexpr uint32_t kComputerBaseMs = 2000;
// A computer at the ranch buys food up to this at least.
constexpr int32_t kLeastFood = 3200;
// From this much silver a computer keeps thirty food a soldier, else fifteen.
constexpr int32_t kRichSilver = 10000;

}  // namespace

void CRanchCampScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_trade, mainDlg, "menu\\m40\\m40e.menu");
    OpenProgramScreen(m_confirm, mainDlg, "menu\\m132.menu");
    m_confirm.SetWidgetState("確定"_tag, kWidgetNormal);
    const Place* place = m_pGame ? PlaceUnderActor(*m_pGame) : nullptr;
    // IsRanch reads the background set here, so this choice has to come before SetPrices and
    // ApplyCount, which pick price and holding by it. Any other sub-kind, or no place at all,
    // opens the camp.
    if (place && place->subKind == "農牧"_tag) {
        m_trade.m_backgroundId = "牧場"_tag;
        m_trade.SetWidgetState("購牧"_tag, kWidgetNormal);
    } else {
        m_trade.m_backgroundId = "傭兵"_tag;
        m_trade.SetWidgetState("購傭"_tag, kWidgetNormal);
    }
    m_confirm.SetWidgetState("離開"_tag, kWidgetNormal);
    m_info.m_pGame = m_pGame;
    m_info.Load(mainDlg);
    const Rect at = m_trade.GetWidgetRect("商位"_tag);
    m_info.SetOrigin(at.left, at.top);
    SetPrices();
    ApplyCount(false);
    m_figure.TakeOver(m_pGame, kStartX, kStartY);
}

void CRanchCampScreen::Unload()
{
    m_trade.Unload();
    m_info.Unload();
    m_confirm.Unload();
}

int32_t CRanchCampScreen::Owned(const CPlayer& player) const
{
    return IsRanch() ? player.m_nFood : player.m_nSoldiers;
}

void CRanchCampScreen::SetPrices()
{
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    // Either kind takes exactly one number from the game's generator, so the sequence advances
    // equally for both.
    m_nPrice = IsRanch() ? 4 + GameRand() % 2 : 32 + GameRand() % 4;
    SetBar();
}

void CRanchCampScreen::SetBar()
{
    const CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player || m_nPrice < 1)
        return;
    // The division rounds down: a price of 5 sells at 3, and 35 sells at 23.
    m_nSellPrice = 2 * m_nPrice / 3;
    // With 100 silver, a price of 4 and 50 food the range becomes 25 + 50 + 1 = 76.
    const int32_t amount = Owned(*player);
    // Silver below 0 buys nothing: the bar never starts below what he owns.
    m_trade.SetWidgetRange(kBar, std::max(player->m_nSilver, 0) / m_nPrice + amount + 1);
    // The bar starts at the present holding, so a bar left alone trades nothing.
    m_trade.SetWidgetValue(kBar, amount);
}

void CRanchCampScreen::ApplyCount(bool commit)
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    const int32_t owned = Owned(*player);
    const int32_t v = m_trade.GetWidgetValue(kBar);
    m_nCount = v;
    // Each call starts from the player's real silver and holding, so previews never add up. Owning
    // 50 at prices 5 and 3, a bar at 40 gives 10 * 3 = 30 silver and a bar at 60 costs 10 * 5 =
    // 50.
    int32_t silver = player->m_nSilver;
    if (v < owned)
        silver += (owned - v) * m_nSellPrice;
    else if (v > owned)
        silver -= (v - owned) * m_nPrice;
    m_trade.FormatLabel("資料"_tag, m_nPrice, m_nSellPrice, v, silver);
    if (!commit)
        return;
    player->m_nSilver = silver;
    (IsRanch() ? player->m_nFood : player->m_nSoldiers) = v;
}

Tag CRanchCampScreen::ComputerChoice(CPlayer& player)
{
    const int32_t budget = player.m_nSilver * 20 / 100;
    const int32_t price = std::max(m_nPrice, 1);
    int32_t a = Owned(player);
    if (!IsRanch()) {
        // The soldiers follow the food: 3..5 soldiers a hundred food.
        const int32_t high = player.m_nFood * 5 / 100, low = player.m_nFood * 3 / 100;
        // A surplus is sold down to the upper bound. With 2000 food the bounds are 60 and 100, so
        // 150 soldiers become 100.
        if (a > high)
            a = high;
        // A shortage is filled to the lower bound, or as far as the budget goes: 40 soldiers, a
        // bound of 60, price 32 and budget 500 give 40 + 500 / 32 = 55.
        if (a < low)
            a = budget >= (low - a) * price ? low : a + budget / price;
    } else {
        // The food follows the soldiers.
        int32_t want = player.m_nSoldiers * (player.m_nSilver >= kRichSilver ? 30 : 15) - player.m_nFood;
        // A negative want is a surplus and skips both limits: 200 soldiers at thirty each need
        // 6000, so 7000 food gives -1000 and the bar goes to 6000.
        if (want > 0) {
            if (player.m_nFood + want < kLeastFood)
                want = kLeastFood - player.m_nFood;
            // The budget is applied last and so can hold the purchase below kLeastFood.
            if (price * want > budget)
                want = budget / price;
        }
        a = player.m_nFood + want;
    }
    m_trade.SetWidgetValue(kBar, a);
    ApplyCount(false);
    return "離開"_tag;
}

void CRanchCampScreen::DrawScene()
{
    const SurfaceInfo dst = g_surface.Info();
    m_trade.Draw(dst);
    m_info.Draw(dst);
    m_confirm.Draw(dst);
    m_figure.Draw(dst);
}

void CRanchCampScreen::Run()
{
    NoteCall("CRanchCampScreen::Run");
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    if (!player)
        return;
    auto draw = [this] { DrawScene(); };
    m_figure.Enter(*m_pGame, draw);

    const Tag control = player->m_control;
    // The quit flag also leads to the committing call after the loop.
    while (!g_quitFlag) {
        DrawScene();
        Tag t = 0;
        if (control == kControlComputer) {
            t = ComputerChoice(*player);
            m_trade.SetWidgetState(t, kWidgetPressed);
            DrawScene();
            EndFrame();
            WaitOrKey(kComputerBaseMs);
        } else {
            t = TakeScreenInput(m_trade, control, kRanchTradeKey, ScreenRelay::WidgetsAndPressButton);
        }
        EndFrame();
        PumpFrameMessage(m_pMainDlg);
        if (t != 0) {
            // Nothing has been committed yet, so the player's own holding is still the starting
            // amount.
            if (t == "回復"_tag)
                m_trade.SetWidgetValue(kBar, Owned(*player));
            ApplyCount(false);
        }
        m_info.Run();
        // The computer leaves after one pass, once the information panel has run, without reading
        // the confirm panel.
        if (control == kControlComputer)
            break;
        const Tag t2 = TakeScreenInput(m_confirm, control, kVenueConfirmKey, ScreenRelay::WidgetsAndPressButton);
        if (t2 == "確定"_tag || t2 == "離開"_tag)
            break;
    }
    // "確定" and "離開" alike keep the amount on the bar.
    ApplyCount(true);
    m_figure.Leave(draw);
}
