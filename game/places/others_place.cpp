// The visit of another lord's shop or special field: his keeper asks the toll
// and the visitor pays or duels; a stratagem of this turn may waive the toll
// or turn it round; a place without a keeper is open to enter, work or buy.
#include <algorithm>
#include <cstring>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "battle/battle_launcher.h"
#include "battle/fight_engine.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "game/places/place_visits.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kBuy = "購買"_tag;
constexpr Tag kEnter = "進入"_tag;
constexpr Tag kWork = "打工"_tag;
constexpr Tag kDuel = "單挑"_tag;
constexpr Tag kPay = "繳錢"_tag;
constexpr Tag kShopPosition = "店位"_tag;
// Each of the two menus passes TakeVisitInput its own key, which keeps a choice made in one apart
// from a choice made in the other.
constexpr int32_t kDemandKey = int32_t("別店"_tag);
constexpr int32_t kOpenMenuKey = int32_t("買店"_tag);

// Finds the player whose lord has this code, which is the lord's id + 1: code 8 belongs to lord 7.
// Code 0 or a lord without a player gives the "none" text, which is static because the result is a
// reference and must outlive the call.
const std::string& NameOrNone(CGame& game, int32_t ownerCode)
{
    static const std::string none = "無"_b5;
    for (int32_t i = 0; i < game.m_nPlayerCount && i < kMaxPlayers; ++i)
        if (ownerCode != 0 && LordCode(&game.m_players[i]) == ownerCode)
            return game.m_players[i].m_pLord->m_strName;
    return none;
}

}  // namespace

// Runs one duel from start to end and hands back the launcher's result. The caller takes
// kFightLeftWins as the keeper's victory, and 0 as a duel cut short by the program closing.
Tag CGame::RunKeeperDuel()
{
    CBattleLauncher launcher;
    launcher.Begin(m_pMainDlg);
    const Tag result = launcher.Run();
    launcher.End();
    return result;
}

// Card effect 2 is tested first: it pays the visitor and then falls through to the open menu.
// Otherwise a keeper demands the toll, and that branch returns without reaching the open menu.
// With card effect 1, or without a keeper, the visitor gets the open menu at once. Both menus draw
// the picture found in pictures, so that screen stays loaded until the last frame is done.
void CGame::OnOthersPlace()
{
    NoteCall("OnOthersPlace");
    Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    CPlayer* visitor = GetCurrentPlayer();
    if (!place || !visitor || !visitor->m_pLord)
        return;
    const int32_t toll0 = GetShopToll(place->x, place->y);
    CMenuScreen pictures;
    pictures.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    pictures.LoadMenuFile("menu\\mb00.menu");
    const Sprite* picture = pictures.FindImage(place->subKind);

    // A keeper whose lord has gone holds the post no longer.
    if (place->keeper >= 0 && place->keeper < kWarriorCount && g_warriors[place->keeper].m_nOwner == -1) {
        // Both ends of the link are cut, the warrior's post and the place's keeper. With keeper at
        // -1 the test further down fails and the visitor meets the open menu.
        g_warriors[place->keeper].m_pPost = nullptr;
        place->keeper = -1;
    }
    const std::string& visitorName = visitor->m_pLord->m_strName;

    if (m_bCardEffects[2]) {
        const int32_t toll = GetShopToll(place->x, place->y);
        CMenuScreen notice;
        notice.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        notice.LoadMenuFile("menu\\m1b0.menu");
        notice.PlayEffect("m1b0"_tag);
        notice.FormatLabel("收費"_tag, toll);
        notice.ShowLabel("收費"_tag, 1);
        DrawFrame(g_surface.Info());
        notice.Draw(g_surface.Info());
        EndFrame();
        WaitOrKey(2000);
        notice.Unload();
        visitor->m_nSilver += toll;
        // The negative amount turns the payment round: with a toll of 300 the visitor gains 300
        // and PayFirstOwner is given -300.
        PayFirstOwner(*this, place->ownerCode, -toll);
    } else if (place->keeper >= 0 && place->keeper < kWarriorCount && !m_bCardEffects[1]) {
        CWarrior& keeper = g_warriors[place->keeper];
        CMenuScreen demand;
        demand.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        demand.LoadMenuFile("menu\\m192.menu");
        const Sprite* portrait = CSurface::FindSprite(g_warriorPictures, keeper.m_portrait);
        const Rect head = demand.GetWidgetRect("頭位"_tag), shopFrame = demand.GetWidgetRect(kShopPosition);
        // The sum demanded depends on the keeper's politics, commerce and charm. It is the basis
        // of what is charged below, while the label for the place's ordinary toll shows
        // GetShopToll, which does not take the keeper into account.
        const int32_t toll = ComputeShopToll(place->x, place->y, keeper.GetPolitics(), keeper.GetCommerce(),
                                             keeper.GetCharm());
        demand.FormatLabel("主名"_tag, NameOrNone(*this, place->ownerCode));
        demand.ShowLabel("主名"_tag, 1);
        demand.FormatLabel("對00"_tag, toll);
        demand.FormatLabel("店長"_tag, keeper.m_strName);
        demand.FormatLabel("武藝"_tag, keeper.GetMartial(), keeper.GetDefense());
        demand.FormatLabel("箭術"_tag, keeper.GetArchery(), keeper.GetIntellect());
        // The title indexes a table of kTitleRows rows, so a value outside it is drawn to the
        // nearest valid row.
        demand.FormatLabel("官階"_tag, m_titles[std::clamp(keeper.m_nTitle, 0, kTitleRows - 1)].m_strName);
        const bool keeperHasLord = keeper.m_nOwner >= 0 && keeper.m_nOwner < kWarriorCount;
        demand.FormatLabel("主名"_tag, keeperHasLord ? g_warriors[keeper.m_nOwner].m_strName : std::string());
        const Place* home = g_board.FindPlace(place->homeX, place->homeY);
        demand.FormatLabel("主城"_tag, home ? PlaceName(*home) : std::string());
        demand.FormatLabel("等級"_tag, place->level + 1);
        demand.FormatLabel("過路"_tag, GetShopToll(place->x, place->y));
        demand.FormatLabel("收入"_tag, GetShopIncome(place->x, place->y));

        // Draws one whole frame. Label changes and pressed widgets appear on the screen only
        // through such a frame, so it is called again before each wait that is meant to show them.
        auto draw = [&] {
            const SurfaceInfo dst = g_surface.Info();
            DrawFrame(dst);
            demand.Draw(dst);
            DrawAnchored(dst, head, portrait, 300);
            CSurface::DrawSprite(dst, shopFrame.left, shopFrame.top, picture);
            EndFrame();
        };
        bool decided = false, buttonDown = false;
        // Runs until the visitor has chosen to duel or to pay. Any other input leaves decided
        // false, and the demand is simply drawn again.
        while (!g_quitFlag && !m_bGameOver && !decided) {
            PumpFrameMessage(m_pMainDlg);
            draw();
            if (visitor->m_control == kControlComputer) {
                const int32_t w = BestWarriorOfLord(visitor->m_pLord->m_nId, kListIdle, kDuel, 1);
                // The computer duels only if its best idle warrior for a duel has more than 150
                // life: 151 fights, 150 pays. An index outside the warrior table, which means
                // there is nobody to send, also pays.
                m_tollChoice = w >= 0 && w < kWarriorCount && g_warriors[w].m_nLife > 150 ? kDuel : kPay;
                demand.SetWidgetState(m_tollChoice, 2);
                draw();
                WaitOrKey(2000);
            } else {
                m_tollChoice = TakeVisitInput(demand, visitor->m_control, kDemandKey, buttonDown);
            }
            if (m_tollChoice == kDuel) {
                decided = true;
                demand.ShowLabel("對00"_tag, 0);
                demand.ShowLabel("對02"_tag, 1);
                draw();
                WaitOrKey(2000);
                // With a toll of 300, losing costs the visitor 600, a draw costs 300 and a win
                // costs nothing. Only the winner goes on into the building; after a defeat or a
                // draw the visit ends here.
                const Tag result = RunKeeperDuel();
                auto announce = [&](uint32_t label, int32_t amount) {
                    demand.FormatLabel(label, visitorName, amount);
                    demand.ShowLabel(label, 1);
                    draw();
                    WaitOrKey(2000);
                };
                if (result == 0) {
                    // The program is closing: the duel settles nothing.
                } else if (result == kFightLeftWins) {
                    // The watcher is told before the silver is taken, so the last argument is the
                    // sum held before the payment. The draw and the plain payment below keep the
                    // same order.
                    if (m_pWatch)
                        m_pWatch->TollPaid(*visitor, 2 * toll, visitor->m_nSilver);
                    visitor->m_nSilver -= 2 * toll;
                    announce("失敗"_tag, 2 * toll);
                    // The doubled toll goes through PayFirstOwner, whereas a draw or a plain
                    // payment goes through PayOwners.
                    PayFirstOwner(*this, place->ownerCode, 2 * toll);
                } else if (result == kFightDraw) {
                    if (m_pWatch)
                        m_pWatch->TollPaid(*visitor, toll, visitor->m_nSilver);
                    visitor->m_nSilver -= toll;
                    announce("平手"_tag, toll);
                    PayOwners(*this, place->ownerCode, toll);
                } else {
                    announce("獲勝"_tag, 2);
                    EnterPlace(kEnter, place, 0);
                }
            } else if (m_tollChoice == kPay) {
                decided = true;
                demand.ShowLabel("對00"_tag, 0);
                demand.ShowLabel("對01"_tag, 1);
                draw();
                // Fame for a toll comes with paying it willingly; the duel's outcomes above do not
                // touch this row.
                GainFameRow(*this, *visitor, kFameRowToll);
                if (m_pWatch)
                    m_pWatch->TollPaid(*visitor, toll, visitor->m_nSilver);
                visitor->m_nSilver -= toll;
                PayOwners(*this, place->ownerCode, toll);
                // Paying the toll buys entry, so the building opens without a further choice.
                EnterPlace(kEnter, place, 0);
            }
        }
        demand.Unload();
        pictures.Unload();
        return;
    }

    // The open menu: no toll.
    CMenuScreen menu;
    menu.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    menu.LoadMenuFile("menu\\m193.menu");
    const Rect frame = menu.GetWidgetRect(kShopPosition);
    // A yardstick for the computer's decision: a toll of 100 and a purchase price of 500 give
    // 1100, and the computer then wants more than 4400 silver before it buys.
    const int32_t price = toll0 + 2 * GetPurchasePrice(place->x, place->y);
    const int32_t myCode = LordCode(visitor);
    bool done = false, buttonDown = false, purchaseFailed = false;
    while (!g_quitFlag && !m_bGameOver && !done) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        menu.Draw(dst);
        CSurface::DrawSprite(dst, frame.left, frame.top, picture);
        EndFrame();
        Tag choice = 0;
        if (visitor->m_control == kControlComputer) {
            // The product is taken in 64 bits so that four times a high price cannot overflow. A
            // purchase returns 0 from EnterPlace and the loop comes round again, so the other two
            // conditions are what stop the computer from buying repeatedly: the place is its own
            // by then, or the attempt has been marked as failed. It then enters with more than
            // 7000 silver and works with 7000 or less, and either one ends the visit.
            if (visitor->m_nSilver > 4 * int64_t(price) && place->ownerCode != myCode && !purchaseFailed)
                choice = kBuy;
            else if (visitor->m_nSilver > 7000)
                choice = kEnter;
            else
                choice = kWork;
            menu.SetWidgetState(choice, 2);
        } else {
            choice = TakeVisitInput(menu, visitor->m_control, kOpenMenuKey, buttonDown);
        }
        done = EnterPlace(choice, place, price) != 0;
        // Called after EnterPlace, when place->ownerCode already shows whether the purchase went
        // through.
        if (choice == kBuy)
            NoteVisitPurchase(menu, *place, myCode, purchaseFailed);
    }
    menu.Unload();
    pictures.Unload();
}
