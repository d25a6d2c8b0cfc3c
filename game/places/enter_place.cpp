// A visit menu's choice carried out: entering the building, buying the place,
// working there or leaving.
#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/transition.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/lordless_warriors.h"
#include "game/places/place_visits.h"
#include "screens/town/building_screens.h"
#include "screens/town/warrior_meet_screen.h"

namespace {

constexpr Tag kBuyNow = "買下"_tag;
constexpr uint32_t kPriceLabel = "價格"_tag;
constexpr Tag kPictureFrame = "圖位"_tag;
constexpr int32_t kConfirmKey = 2;

}  // namespace

// Returns 1 when the visit is over and 0 when the caller's menu loop should go on. An unknown
// choice, a frame without input and a purchase, made or not, give 0, so after buying the visitor
// is back in the menu as the owner.
uint8_t CGame::EnterPlace(Tag choice, Place* place, int32_t /*price*/)
{
    if (!place)
        return 0;
    if (choice == "進入"_tag) {
        CLordlessWarriorList list;
        list.Fill(place);
        // The volunteer is picked before the list is cleared and is then passed on to the meeting,
        // which comes before the building's own screen.
        CWarrior* volunteer = list.PickVolunteer();
        list.Clear();
        CWarriorMeetScreen meet;
        meet.m_pGame = this;
        meet.Load(m_pMainDlg, volunteer, 0, nullptr);
        meet.Run(0);
        meet.Unload();
        // A kind of place without a screen gives null here; the visit then goes straight on to the
        // music and still counts as finished.
        if (CBuildingScreen* screen = GetBuildingScreen(place->subKind, place->kind == kPlaceSpecialField)) {
            screen->Load(m_pMainDlg);
            screen->Run();
            screen->Unload();
        }
        PlayRandomMusic({"music\\Mu20.wav", "music\\Mu21.wav", "music\\Mu22.wav", "music\\Mu23.wav",
                         "music\\Mu24.wav", "music\\Mu25.wav"});
        return 1;
    }
    if (choice == "打工"_tag) {
        RunWorkScreen();
        return 1;
    }
    if (choice == "離開"_tag)
        return 1;
    if (choice != "購買"_tag)
        return 0;

    CPlayer* buyer = GetCurrentPlayer();
    if (!buyer)
        return 0;
    const int32_t price = GetPurchasePrice(place->x, place->y);
    const int32_t buyerCode = LordCode(buyer);
    CMenuScreen confirm;
    confirm.Init(m_pMainDlg, &g_surface, &g_sound, &g_effects, &g_fonts);
    confirm.LoadMenuFile("menu\\m195.menu");
    confirm.FormatLabel(kPriceLabel, price);
    confirm.ShowLabel(kPriceLabel, 1);
    confirm.SetWidgetState(kBuyNow, 0);
    const bool shop = place->kind == kPlaceShop;
    // A shop is previewed as the map would show it at level 0 for the buyer's code. Other places
    // have no such sprite here; the menu widget named after their sub-kind is switched on instead.
    const Sprite* picture = shop ? g_board.GetMapDefImage(buyerCode, place->kind, place->subKind, 0) : nullptr;
    if (!shop)
        confirm.SetWidgetState(place->subKind, 0);
    const Rect frame = confirm.GetWidgetRect(kPictureFrame);

    bool bought = false, buttonDown = false;
    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        const SurfaceInfo dst = g_surface.Info();
        DrawFrame(dst);
        confirm.Draw(dst);
        if (shop)
            DrawAnchored(dst, frame, picture, 340);
        EndFrame();
        Tag widget = 0;
        if (buyer->m_control == kControlComputer) {
            widget = kBuyNow;
            confirm.SetWidgetState(kBuyNow, 2);
            confirm.m_buttons = 0;
        } else {
            widget = TakeVisitInput(confirm, buyer->m_control, kConfirmKey, buttonDown);
        }
        // The silver must exceed the price: with a price of 500, a buyer holding 500 is refused
        // and one holding 501 keeps 1.
        if (widget == kBuyNow && buyer->m_nSilver > price) {
            bought = true;
            break;
        }
        // A right click leaves; so does a computer that cannot pay (a price
        // from the data it can never exceed would otherwise hold it here).
        if (confirm.m_buttons == 2 || buyer->m_control == kControlComputer)
            break;
    }
    if (bought) {
        confirm.PlayEffect("店買"_tag);
        DrawFrame(g_surface.Info());
        // The old view is captured before the place changes hands and the new one is drawn
        // afterwards, so that the transition has both to run between.
        g_transition.Capture();
        buyer->m_nSilver -= price;
        // The former owners are paid while ownerCode still names them; after the next assignment
        // the money would go to the buyer.
        if (place->ownerCode != 0)
            PayOwners(*this, place->ownerCode, price);
        place->ownerCode = buyerCode;
        // Board cells carry their own copy of the owner's code, so they must be brought in line
        // with the place before the board is drawn again.
        g_board.RefreshPlaceCells();
        GainFameRow(*this, *buyer, kFameRowPurchase);
        g_board.RefreshPlaceCells();
        DrawFrame(g_surface.Info());
        g_transition.Play(0);
    }
    confirm.Unload();
    return 0;
}
