/*
 * Runs a visit to a building lot as a loop over a stage: 0 for the choice panel, or the buy or
 * build panel. Init fixes the player and the plot, and Run reads clicks or the computer's choices,
 * moves the stage and calls Buy or Build. Those two change the purse, the plot or shop, the fame
 * and the board, but leave the check of the silver to Run. After the loop, a plot that is the
 * player's and no longer empty has its shop screen opened.
 */
#include "screens/manage/build_screen.h"

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/places/place_visits.h"
#include "game/places/shop_kinds.h"
#include "platform/platform.h"
#include "screens/town/building_screens.h"

namespace {

constexpr Tag kBuy = "購買"_tag;
constexpr Tag kBuild = "興建"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr Tag kBuyNow = "買下"_tag;
constexpr Tag kPictureFrame = "圖位"_tag;
constexpr uint32_t kPriceLabel = "價格"_tag;

}  // namespace

void CBuildScreen::Init(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    m_pGame = &mainDlg->m_game;
    m_nPlayer = m_pGame->m_nCurrentPlayer;
    m_pPlayers = m_pGame->m_players;
    // May be null; Run tests it before anything else uses it, so the price and choice methods can
    // rely on a plot.
    m_pPlot = GetPlaceUnderPlayer(m_nPlayer);
    for (auto [screen, path] : {std::pair{&m_choice, "menu\\m194.menu"}, std::pair{&m_buy, "menu\\m195.menu"},
                                std::pair{&m_build, "menu\\m196.menu"}})
        OpenProgramScreen(*screen, mainDlg, path);
    m_build.SetWidgetState(kPictureFrame, 3);
}

void CBuildScreen::Free()
{
    m_buy.Unload();
    m_build.Unload();
    m_choice.Unload();
}

CPlayer& CBuildScreen::Player()
{
    return m_pPlayers[m_nPlayer];
}

int32_t CBuildScreen::LandPrice()
{
    return GetLandPrice(m_pPlot->x, m_pPlot->y, LordCode(&Player()));
}

// A free lot is wanted from twice its price, so 1000 silver for a price of 500. On the player's
// own lot the yardstick is three times the price of one fixed shop kind, whatever is built later.
// Another lord's lot is left alone. The products are 64-bit so that large prices cannot overflow.
Tag CBuildScreen::ChooseForComputer()
{
    const int32_t myCode = LordCode(&Player());
    const int32_t silver = Player().m_nSilver;
    if (m_pPlot->ownerCode == 0)
        return silver >= 2 * int64_t(LandPrice()) ? kBuy : kLeave;
    if (m_pPlot->ownerCode == myCode)
        return silver > 3 * int64_t(GetShopPriceOfKind(m_pPlot->x, m_pPlot->y, "武器"_tag)) ? kBuild : kLeave;
    return kLeave;
}

// Both tests are strict: at a price of 500 a free lot needs more than 1000 silver, another lord's
// more than 2000.
Tag CBuildScreen::ChooseBuyForComputer()
{
    const int64_t silver = Player().m_nSilver, land = LandPrice();
    if (m_pPlot->ownerCode == 0 && silver > 2 * land)
        return kBuyNow;
    if (m_pPlot->ownerCode == LordCode(&Player()))
        return kBuild;
    return silver > 4 * land ? kBuyNow : kLeave;
}

// The caller must have checked that the buyer can pay.
void CBuildScreen::Buy()
{
    CPlayer& buyer = Player();
    // Read once before the owner changes, so that the seller is paid the same figure the buyer
    // loses.
    const int32_t price = LandPrice();
    if (m_pPlot->ownerCode != 0)
        PayFirstOwner(*m_pGame, m_pPlot->ownerCode, price);
    // Captured before anything changes; Play comes last, once the board has been refreshed with
    // the new owner.
    g_transition.Capture();
    buyer.m_nSilver -= price;
    m_pPlot->ownerCode = LordCode(&buyer);
    g_board.RefreshPlaceCells();
    // The two choices swap states, so the same visit can go on from buying to building.
    m_choice.SetWidgetState(kBuy, 3);
    m_choice.SetWidgetState(kBuild, 0);
    GainFameRow(*m_pGame, buyer, kFameRowPurchase);
    g_board.RefreshPlaceCells();
    g_transition.Play(0);
}

void CBuildScreen::Build(Tag kind)
{
    CPlayer& builder = Player();
    g_transition.Capture();
    // The price is asked before SetShopKind changes the shop; whether the builder can pay is for
    // the caller to check.
    builder.m_nSilver -= GetShopPriceOfKind(m_pPlot->x, m_pPlot->y, kind);
    m_pGame->SetShopKind(kind);
    GainFameRow(*m_pGame, builder, kFameRowBuild);
    g_board.RefreshPlaceCells();
    g_transition.Play(0);
}

void CBuildScreen::Run()
{
    if (!m_pPlot)
        return;
    CPlayer& player = Player();
    const int32_t myCode = LordCode(&player);
    const bool computer = player.m_control == kControlComputer;
    // Building needs the player's own lot, and buying needs one that is not his, so one of the two
    // is always put in state 3.
    if (m_pPlot->ownerCode == 0 || m_pPlot->ownerCode != myCode)
        m_choice.SetWidgetState(kBuild, 3);
    if (m_pPlot->ownerCode == myCode)
        m_choice.SetWidgetState(kBuy, 3);
    // Licences and shop kinds run in parallel: entry i of one belongs to entry i of the other.
    for (int32_t i = 0; i < kShopKindCount; ++i)
        m_build.SetWidgetState(kShopKinds[i], player.m_licences[i].m_present ? 0 : 3);

    // 0 is the choice panel; otherwise the tag of the open panel, kBuy or kBuild.
    Tag stage = 0;
    bool done = false;
    while (!done && !g_quitFlag) {
        const SurfaceInfo dst = g_surface.Info();
        m_pGame->DrawFrame(dst);
        PumpFrameMessage(m_pMainDlg);
        // A person's click on the choice panel and on the open panel, both
        // from this frame's mouse.
        const Tag panelAtStart = stage;
        Tag widget = 0, panelWidget = 0;
        if (computer) {
            widget = ChooseForComputer();
            if (widget != kLeave)
                m_choice.SetWidgetState(widget, 2);
            // The loop ends after this pass, but the build stage below still runs in it, and that
            // is where the computer builds.
            if (widget == kBuild)
                done = true;
        } else {
            // The stage serves as the screen key, so choice panel input differs from stage to
            // stage; the open panels use 2 and 3.
            widget = TakeScreenInput(m_choice, player.m_control, int32_t(stage), int32_t(stage));
            if (stage == kBuy)
                panelWidget = TakeScreenInput(m_buy, player.m_control, 2, 2);
            else if (stage == kBuild)
                panelWidget = TakeScreenInput(m_build, player.m_control, 3, 3);
        }
        // Tested before the click is applied: a click at stage 0 shows the choice panel once more,
        // then the panel it opened, in the same pass.
        if (stage == 0) {
            m_choice.Draw(dst);
            EndFrame();
            if (computer)
                WaitOrKey(2000);
        }
        if (widget == kBuy && stage != kBuy) {
            stage = kBuy;
            // The price is formatted once, on entering the panel.
            m_buy.FormatLabel(kPriceLabel, LandPrice());
            m_buy.ShowLabel(kPriceLabel, 1);
            m_buy.SetWidgetState(kBuyNow, 0);
        } else if (widget == kBuild) {
            stage = kBuild;
        } else if (widget == kLeave) {
            done = true;
        }
        // A click read from the panel that was open at the start must not act on the one that has
        // just replaced it.
        if (stage != panelAtStart)
            panelWidget = 0;

        if (stage == kBuy) {
            m_buy.Draw(dst);
            DrawAnchored(dst, m_buy.GetWidgetRect(kPictureFrame),
                         g_board.GetMapDefImage(myCode, m_pPlot->kind, m_pPlot->subKind, 0), 320);
            m_choice.Draw(dst);
            EndFrame();
            if (computer) {
                panelWidget = ChooseBuyForComputer();
                WaitOrKey(2000);
            }
            if (panelWidget == kBuyNow) {
                m_choice.PlayEffect("地買"_tag);
                // Back to the choice panel whether or not the purchase goes through; after one,
                // building can be chosen there.
                stage = 0;
                // The silver must exceed the price: 500 does not buy a lot of 500.
                if (player.m_nSilver > LandPrice())
                    Buy();
                // A computer that could not pay leaves rather than ask again.
                else if (computer)
                    done = true;
            } else if (panelWidget == kLeave) {
                done = true;
            }
        } else if (stage == kBuild) {
            int32_t mx = 0, my = 0;
            plat::GetCursorPos(mx, my);
            const Tag hovered = m_build.WidgetAt(mx, my);
            const Sprite* preview = nullptr;
            // Only a shop kind under the mouse has a price and a picture; elsewhere the price
            // label is hidden.
            if (ShopKindIndex(hovered) >= 0) {
                m_build.FormatLabel(kPriceLabel, GetShopPriceOfKind(m_pPlot->x, m_pPlot->y, hovered));
                m_build.ShowLabel(kPriceLabel, 1);
                preview = g_board.GetMapDefImage(myCode, m_pPlot->kind, hovered, 0);
            } else {
                m_build.ShowLabel(kPriceLabel, 0);
            }
            m_build.Draw(dst);
            DrawAnchored(dst, m_build.GetWidgetRect(kPictureFrame), preview, 320);
            EndFrame();
            if (computer) {
                // A kind among the held licences; none held, nothing is built.
                bool anyLicence = false;
                for (const CItemRecord& licence : player.m_licences)
                    anyLicence = anyLicence || licence.m_present;
                // Without this guard the draw below would never end for a player who holds no
                // licence.
                if (anyLicence) {
                    int32_t index = GameRand() % kShopKindCount;
                    // Drawn again until the kind is one whose licence is held.
                    while (!player.m_licences[index].m_present)
                        index = GameRand() % kShopKindCount;
                    const Tag kind = kShopKinds[index];
                    if (player.m_nSilver > GetShopPriceOfKind(m_pPlot->x, m_pPlot->y, kind)) {
                        Build(kind);
                        stage = 0;
                    }
                }
                // The computer leaves after one try, even if the drawn kind was too dear.
                done = true;
            } else if (ShopKindIndex(panelWidget) >= 0 &&
                       player.m_nSilver > GetShopPriceOfKind(m_pPlot->x, m_pPlot->y, panelWidget)) {
                m_build.PlayEffect("店蓋"_tag);
                Build(panelWidget);
                // Back to stage 0 and out: for a person too, a finished building ends the loop.
                stage = 0;
                done = true;
            }
        }
    }

    // A shop built on this visit opens at once.
    if (m_pPlot->ownerCode == myCode && m_pPlot->subKind != kSubKindEmptyLot) {
        // No screen for this kind simply ends the visit; otherwise Load, Run and Unload must stay
        // in this order.
        if (CBuildingScreen* shop = GetBuildingScreen(m_pPlot->subKind, false)) {
            shop->Load(m_pMainDlg);
            shop->Run();
            shop->Unload();
        }
    }
}
