// The shop event, the dispatch of a place by its owner, the visit of a place
// nobody owns, and the two small edits of the place under the current lord.
#include "app/main_dlg.h"
#include "base/call_log.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/places/place_visits.h"
#include "screens/manage/build_screen.h"

namespace {

constexpr Tag kBuy = "購買"_tag;
constexpr Tag kEnter = "進入"_tag;
constexpr Tag kWork = "打工"_tag;
constexpr Tag kLeave = "離開"_tag;
constexpr Tag kPicturePosition = "店位"_tag;
constexpr int32_t kVisitKey = int32_t("m193"_tag);

}  // namespace

void CGame::OnShopPlace()
{
    NoteCall("OnShopPlace");
    PlayBackgroundMusic("music\\Mu60.wav", true);
    const Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    if (!place)
        return;
    // An empty lot goes to the build screen whoever owns it, so the dispatch by owner sees built
    // shops only on this path.
    if (place->subKind == kSubKindEmptyLot) {
        CBuildScreen build;
        build.Init(m_pMainDlg);
        build.Run();
        build.Free();
        return;
    }
    OnPlaceByOwner();
}

void CGame::OnPlaceByOwner()
{
    const Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    if (!place)
        return;
    // Zero has to be tested first. A player without a lord also has code 0, and an unowned place
    // would otherwise match him and be treated as his own.
    if (place->ownerCode == 0)
        OnUnownedPlace();
    else if (place->ownerCode == LordCode(GetCurrentPlayer()))
        OnOwnPlace();
    else
        OnOthersPlace();
}

void CGame::OnUnownedPlace()
{
    NoteCall("OnUnownedPlace");
    Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer);
    CPlayer* player = GetCurrentPlayer();
    if (!place || !player)
        return;
    const int32_t myCode = LordCode(player);
    // Worked out once before the loop, so the button state, the computer's decision and EnterPlace
    // all use the same sum of land and purchase price.
    const int32_t price = GetLandPriceFor(place->x, place->y) + GetPurchasePrice(place->x, place->y);

    CMenuScreen menu, pictures;
    menu.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    menu.LoadMenuFile("menu\\m193.menu");
    pictures.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    pictures.LoadMenuFile("menu\\mb00.menu");
    // At a price of 1000 the button closes with 999 silver and stays open with 1000.
    if (player->m_nSilver < price || place->ownerCode == myCode)
        menu.SetWidgetState(kBuy, 3);
    const Sprite* picture = pictures.FindImage(place->subKind);
    const Rect frame = menu.GetWidgetRect(kPicturePosition);

    // These three live across passes: the mouse state for press detection, the failed purchase
    // that turns the computer to another choice, and the end of the visit.
    bool buttonDown = false, purchaseFailed = false, done = false;
    while (!g_quitFlag && !m_bGameOver && !done) {
        PumpFrameMessage(m_pMainDlg);
        Tag choice = 0;
        // At a price of 3000 the computer buys from 6000 silver upwards. The doubling is done in
        // 64 bits because a price above 1073741823 would overflow 32.
        if (player->m_control == kControlComputer) {
            // Buys with twice the offered price, enters a place of its own when
            // rich, else works. One that could not pay does not try again.
            if (player->m_nSilver >= 2 * int64_t(price) && place->ownerCode != myCode && !purchaseFailed)
                choice = kBuy;
            else if (place->ownerCode == myCode && player->m_nSilver > 5000)
                choice = kEnter;
            else
                choice = kWork;
            // The computer's choice is marked and drawn before EnterPlace acts on it, since the
            // regular drawing below comes after the action.
            menu.SetWidgetState(choice, 2);
            const SurfaceInfo dst = g_surface.Info();
            menu.Draw(dst);
            CSurface::DrawSprite(dst, frame.left, frame.top, picture);
        } else {
            choice = TakeVisitInput(menu, player->m_control, kVisitKey, buttonDown);
        }
        // Runs on every pass, also with choice 0 when a person has picked nothing, and a non-zero
        // result ends the visit.
        done = EnterPlace(choice, place, price) != 0;
        // Has to follow EnterPlace, because success is read from the owner code that the purchase
        // leaves in the place.
        if (choice == kBuy)
            NoteVisitPurchase(menu, *place, myCode, purchaseFailed);
        // Set after the assignment from EnterPlace, so leaving ends the visit whatever that call
        // returned.
        if (choice == kLeave)
            done = true;
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        menu.Draw(dst);
        CSurface::DrawSprite(dst, frame.left, frame.top, picture);
        EndFrame();
    }
    // The picture was looked up in this menu, so the menu stays loaded until the last frame is
    // drawn.
    pictures.Unload();
    menu.Unload();
}

void CGame::SetShopKind(Tag kind)
{
    if (Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer); place && place->kind == kPlaceShop)
        place->subKind = kind;
    // The cells are refreshed even when no shop was found and nothing changed.
    g_board.RefreshPlaceCells();
}

void CGame::RaisePlaceLevel()
{
    // Applies to a place of whatever kind; one already at kMaxPlaceLevel keeps its level.
    if (Place* place = GetPlaceUnderPlayer(m_nCurrentPlayer); place && place->level < kMaxPlaceLevel)
        ++place->level;
    g_board.RefreshPlaceCells();
}
