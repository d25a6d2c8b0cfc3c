// The visit of a lord's own shop or special field: enter, work, upgrade the
// shop one level or rebuild it into another kind he holds the licence of.
#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/places/place_visits.h"
#include "game/places/shop_kinds.h"
#include "net/net_session.h"
#include "platform/platform.h"

namespace {

constexpr Tag kBuy = "購買"_tag;
constexpr Tag kEnter = "進入"_tag;
constexpr Tag kWork = "打工"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr Tag kUpgrade = "升級"_tag;
constexpr Tag kRebuild = "改建"_tag;
constexpr uint32_t kPriceLabel = "價格"_tag;
constexpr Tag kPictureFrame = "圖位"_tag;
// Indexed by the present level, which counts from 0, and naming the level to come: level 0 gives
// "二級", the second, and level 4 gives "六級", the sixth. Level 5 is the top and has no entry.
constexpr Tag kLevelWidgets[5] = {"二級"_tag, "三級"_tag, "四級"_tag, "五級"_tag, "六級"_tag};
constexpr int32_t kMainKey = int32_t("己店"_tag);
constexpr int32_t kUpgradeKey = int32_t("升店"_tag);
// The rebuild panel's choice goes to the other machines under a key of its own.
constexpr int32_t kRebuildKey = int32_t("改店"_tag);

bool IsLevelWidget(Tag widget)
{
    for (Tag level : kLevelWidgets)
        if (level == widget)
            return true;
    return false;
}

}  // namespace

// The main menu is read in each pass of the loop, even while a panel is open, so the player can
// switch from upgrade to rebuild. The variable panel says which panel is open, 0 for neither; a
// successful upgrade or rebuild clears it and ends the visit. The early return comes before any
// menu is loaded, so it has nothing to unload.
void CGame::OnOwnPlace()
{
    NoteCall("OnOwnPlace");
    Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    CPlayer* player = GetCurrentPlayer();
    if (!place || !player)
        return;
    const bool shop = place->kind == kPlaceShop;
    const int32_t myCode = LordCode(player);

    CMenuScreen menu, pictures, upgrade, rebuild;
    for (CMenuScreen* screen : {&menu, &pictures, &upgrade, &rebuild})
        screen->Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    menu.LoadMenuFile(shop ? "menu\\m190.menu" : "menu\\m193.menu");
    pictures.LoadMenuFile("menu\\mb00.menu");
    upgrade.LoadMenuFile("menu\\m195.menu");
    rebuild.LoadMenuFile("menu\\m196.menu");
    // The licences and kShopKinds run in the same order, so one index serves both; a kind without
    // a licence gets state 3.
    for (int32_t i = 0; i < kShopKindCount; ++i)
        rebuild.SetWidgetState(kShopKinds[i], player->m_licences[i].m_present ? 0 : 3);
    menu.SetWidgetState(kBuy, 3);
    // The counterpart of the strict test at the payment: silver equal to the price is not enough,
    // so the entry is set to 3 then as well.
    if (place->level >= 5 || player->m_nSilver <= GetUpgradePrice(place->x, place->y))
        menu.SetWidgetState(kUpgrade, 3);
    const Sprite* picture = pictures.FindImage(place->subKind);
    const Rect pictureFrame = menu.GetWidgetRect(shop ? "店名"_tag : "店位"_tag);
    const int32_t price = GetPurchasePrice(place->x, place->y);

    Tag panel = 0;
    const Sprite* panelPicture = nullptr;
    bool done = false, menuButton = false, upgradeButton = false, rebuildButton = false;
    while (!g_quitFlag && !m_bGameOver && !done) {
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        PumpFrameMessage(m_pMainDlg);
        Tag choice = 0;
        if (player->m_control == kControlComputer) {
            // An r of 3 to 9 enters. An r of 1 or 2 upgrades a shop below level 5 if three tenths
            // of the silver exceed the price: for a price of 300, 1000 silver gives exactly 300
            // and fails, while 1004 gives 301 and passes. What is left goes to work.
            const int32_t r = GameRand() % 10;
            if (r > 2)
                choice = kEnter;
            else if (shop && Mul32(player->m_nSilver, 3) / 10 > GetUpgradePrice(place->x, place->y) &&
                     place->level < 5 && r > 0)
                choice = kUpgrade;
            else
                choice = kWork;
            menu.SetWidgetState(choice, 2);
        } else {
            choice = TakeVisitInput(menu, player->m_control, kMainKey, menuButton);
        }
        // Entering, working and leaving return 1 and end the loop. Upgrade and rebuild are unknown
        // to EnterPlace and return 0, which lets the panels below take them up.
        done = EnterPlace(choice, place, price) != 0;
        // The panel is set up only when it opens; choosing it again while it is open changes
        // nothing.
        if (choice == kUpgrade && panel != kUpgrade) {
            panel = kUpgrade;
            upgrade.FormatLabel(kPriceLabel, GetUpgradePrice(place->x, place->y));
            upgrade.ShowLabel(kPriceLabel, 1);
            if (place->level >= 0 && place->level < 5)
                upgrade.SetWidgetState(kLevelWidgets[place->level], 0);
            panelPicture = g_board.GetMapDefImage(myCode, place->kind, place->subKind, 0);
        }
        if (choice == kRebuild && panel != kRebuild) {
            panel = kRebuild;
            // The shop's present kind gets the same state as a kind without a licence, since
            // rebuilding into it would change nothing.
            rebuild.SetWidgetState(place->subKind, 3);
        }
        if (choice == kLeave)
            done = true;

        if (panel == kUpgrade && !done) {
            Tag level = 0;
            if (player->m_control == kControlComputer) {
                // Any level widget passes the test below, so the first one serves whatever the
                // level. The computer came here with well over the price in hand, so it pays and
                // finishes in this same pass.
                level = kLevelWidgets[0];
                upgrade.SetWidgetState(level, 2);
                // Cleared so that the right-click test below does not act on a leftover button
                // value.
                upgrade.m_buttons = 0;
                DrawFrame(dst);
                upgrade.Draw(dst);
                DrawAnchored(dst, upgrade.GetWidgetRect(kPictureFrame), panelPicture, 320);
                EndFrame();
                // The panel is shown in a frame of its own and held for a while, since the visit
                // ends in this pass and people watching would otherwise hardly see the choice.
                WaitOrKey(2000);
            } else {
                level = TakeVisitInput(upgrade, player->m_control, kUpgradeKey, upgradeButton);
            }
            // Read once, before the level rises, so that the sum tested is also the sum taken.
            const int32_t cost = GetUpgradePrice(place->x, place->y);
            if (IsLevelWidget(level) && player->m_nSilver > cost) {
                player->m_nSilver -= cost;
                RaisePlaceLevel();
                panel = 0;
                done = true;
                GainFameRow(*this, *player, kFameRowUpgrade);
                upgrade.PlayEffect("店升"_tag);
            }
            if (panel == kUpgrade) {
                upgrade.Draw(dst);
                DrawAnchored(dst, upgrade.GetWidgetRect(kPictureFrame), panelPicture, 320);
            }
            // A right click in this panel ends the whole visit, not just the panel.
            if (upgrade.m_buttons == 2)
                done = true;
        } else if (panel == kRebuild && !done) {
            // The acting person's hover and click; the others get his click.
            Tag hovered = 0, clicked = 0;
            // The cursor belongs to this machine, so hovering is read for the local player alone.
            // For a remote player the click stands in for it, which brings up the price and
            // picture of the kind he chose. The computer does not choose to rebuild, so both stay
            // 0 for it.
            if (player->m_control == kControlLocal) {
                int32_t x = 0, y = 0;
                plat::GetCursorPos(x, y);
                hovered = rebuild.WidgetAt(x, y);
                clicked = TakeVisitInput(rebuild, player->m_control, kRebuildKey, rebuildButton);
            } else if (player->m_control == kControlRemote) {
                clicked = TakeVisitInput(rebuild, player->m_control, kRebuildKey, rebuildButton);
                hovered = clicked;
            }
            // Price and picture are reset in each pass and set again only while a shop kind is
            // hovered, so they vanish once the cursor moves off.
            rebuild.ShowLabel(kPriceLabel, 0);
            panelPicture = nullptr;
            if (ShopKindIndex(hovered) >= 0) {
                rebuild.FormatLabel(kPriceLabel, GetRebuildPrice(place->x, place->y, hovered));
                rebuild.ShowLabel(kPriceLabel, 1);
                panelPicture = g_board.GetMapDefImage(myCode, place->kind, hovered, 0);
            }
            if (ShopKindIndex(clicked) >= 0 && player->m_nSilver > GetRebuildPrice(place->x, place->y, clicked)) {
                rebuild.PlayEffect("店改"_tag);
                // Charged before SetShopKind, so that the price is still reckoned from the place
                // as it stood when the silver was tested.
                player->m_nSilver -= GetRebuildPrice(place->x, place->y, clicked);
                SetShopKind(clicked);
                panel = 0;
                done = true;
                GainFameRow(*this, *player, kFameRowRebuild);
            }
            if (panel == kRebuild) {
                rebuild.Draw(dst);
                DrawAnchored(dst, rebuild.GetWidgetRect(kPictureFrame), panelPicture, 320);
            }
        }
        // Drawn after the panels, so the main menu and the shop's picture lie on top where they
        // overlap.
        menu.Draw(dst);
        CSurface::DrawSprite(dst, pictureFrame.left, pictureFrame.top, picture);
        EndFrame();
    }
    // Unloaded in the reverse of the order in which they were set up, once no frame needs the
    // sprite taken from pictures.
    for (CMenuScreen* screen : {&rebuild, &upgrade, &pictures, &menu})
        screen->Unload();
}
