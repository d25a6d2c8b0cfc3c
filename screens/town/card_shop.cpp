/*
 * Runs a visit to the card shop around one carried card, m_hand, and m_nHandState, which says
 * whose card it is. Load comes first, as it fills the shelf and empties the hand. Each frame of
 * Run then lets OnShelfSlot move the card between shelf and hand, lets the card hand move it
 * between hand and the player's slots, and has SettleHand compare before and after to see whether
 * payment is due. A person is therefore charged when a card reaches a slot, not when it leaves the
 * shelf. ReturnHand settles what is still carried at the end.
 */
#include "screens/town/card_shop.h"

#include <algorithm>
#include <string>

#include "app/main_dlg.h"
#include "base/call_log.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/screen_input.h"
#include "engine/transition.h"
#include "game/board.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/item_catalogue.h"
#include "game/player.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/card_album.h"

namespace {

constexpr Tag kFirstMessage = "卡00"_tag;
constexpr Tag kDescription = "說明"_tag;
constexpr uint32_t kMessageMs = 1000;

// The hand slots a card of its kind goes into; empty for another kind.
std::span<CCardRecord> HandSlotsOfKind(CPlayer& player, const CCardRecord& card)
{
    if (card.m_kind == kCardStratagem.view())
        return player.m_stratagemCards;
    if (card.m_kind == kCardGold.view())
        return player.m_goldCards;
    return {};
}

CCardRecord* FirstFreeSlot(std::span<CCardRecord> slots)
{
    // An empty span finds nothing and gives null, so a card of another kind simply has no place to
    // go.
    auto free = std::find_if(slots.begin(), slots.end(), [](const CCardRecord& slot) { return !slot.m_present; });
    return free != slots.end() ? &*free : nullptr;
}

}  // namespace

bool SameCard(const CCardRecord& a, const CCardRecord& b)
{
    // Steps are drawn anew for each catalogue, so two cards of one id may differ in m_steps alone
    // and then count as different.
    return a.m_id == b.m_id && a.m_attribute == b.m_attribute && a.m_number == b.m_number &&
           a.m_column4 == b.m_column4 && a.m_price == b.m_price && a.m_column7 == b.m_column7 &&
           a.m_steps == b.m_steps && a.m_chance == b.m_chance && a.m_locked == b.m_locked &&
           a.m_present == b.m_present && a.m_name == b.m_name && a.m_kind == b.m_kind && a.m_text == b.m_text;
}

CPlayer* CCardShop::Actor() { return m_pGame ? m_pGame->GetCurrentPlayer() : nullptr; }

Place* CCardShop::PlaceUnderPiece() { return m_pGame ? PlaceUnderActor(*m_pGame) : nullptr; }

void CCardShop::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_listScreen, mainDlg, "menu\\m50c.menu");
    m_keeperPanel.m_pGame = m_pGame;
    m_keeperPanel.Load(mainDlg);
    m_exitScreen.Load(mainDlg);
    m_messageBox.Load(mainDlg, m_keeperPanel);
    ShowConfirmBox(0);

    m_catalogue.clear();
    // Without a place under the piece the catalogue stays empty, and FillShelf then leaves the
    // whole shelf empty.
    if (PlaceUnderPiece())
        LoadCatalogue(kCardShopScript);
    FillShelf();
    m_scene.m_pGame = m_pGame;
    m_scene.Load(mainDlg);

    m_hand.m_present = 0;
    // The card hand takes the dialog's game only when it has none, so handing over m_pGame first
    // keeps both working on the same player.
    m_cardHand.m_pGame = m_pGame;
    m_cardHand.Load(mainDlg);
    m_nHandState = kCardHandNeutral;
    m_listScreen.ShowLabel("價格"_tag, 1);
    m_listScreen.ShowLabel("卡片"_tag, 1);
    RefreshSlots();
}

void CCardShop::Unload()
{
    m_scene.WalkOut();
    m_cardHand.m_screen.Unload();
    m_catalogue.clear();
    // clear() keeps the vector's capacity; this asks for the memory back as well, since the shop
    // object may outlive the visit.
    m_catalogue.shrink_to_fit();
    m_exitScreen.Unload();
    m_messageBox.Unload();
    m_listScreen.Unload();
    m_keeperPanel.Unload();
}

void CCardShop::LoadCatalogue(std::string_view path)
{
    std::vector<uint8_t> data;
    // A file that can't be read gives an empty catalogue, which the shelf code accepts.
    m_catalogue = plat::ReadFile(path, data) ? ReadCardCatalogue(data) : std::vector<CCardRecord>{};
    for (CCardRecord& row : m_catalogue) {
        // Steps run from 1 to 6 and are drawn for every row, whatever its kind.
        row.m_steps = GameRand() % 6 + 1;
        row.m_locked = 0;
        // Catalogue rows are patterns, not cards in play; the flag is set on the shelf's copy when
        // a row is chosen.
        row.m_present = 0;
    }
}

void CCardShop::FillShelf()
{
    const int32_t rows = int32_t(m_catalogue.size());
    for (CCardRecord& slot : m_shelf) {
        slot.m_present = 0;
        // Every accepted row loses its chance; with none left the loop
        // would never end, so the slot stays empty.
        const bool anyLeft = std::any_of(m_catalogue.begin(), m_catalogue.end(),
                                         [](const CCardRecord& row) { return row.m_chance > 0; });
        // The loop goes on instead of stopping, because the remaining slots must still have
        // m_present cleared.
        if (rows == 0 || !anyLeft)
            continue;
        for (;;) {
            const int32_t i = GameRand() % rows;
            const int32_t p = GameRand() % 100;
            CCardRecord& row = m_catalogue[size_t(i)];
            // p runs from 0 to 99, so a chance of 25 accepts 0 to 24. With two rows of chance 50
            // and 25, one try takes the first in 25 per cent of cases and the second in 12.5;
            // otherwise both numbers are drawn again. A chance of 0 is never accepted.
            if (p < row.m_chance) {
                slot = row;
                slot.m_present = 1;
                // This comes after the copy, so the card on the shelf keeps its chance and only
                // the catalogue row is used up.
                row.m_chance = 0;
                break;
            }
        }
    }
}

void CCardShop::ShowConfirmBox(int32_t mode, int32_t a, int32_t b)
{
    const Place* place = PlaceUnderPiece();
    const bool cardShop = place && place->subKind == "卡片"_tag;
    m_messageBox.Show(mode, cardShop ? kFirstMessage : 0, a, b);
}

void CCardShop::FillLabels()
{
    std::vector<std::string> names, prices;
    for (const CCardRecord& slot : m_shelf) {
        // Empty slots add an empty string, so that argument n stays with shelf slot n and later
        // names don't move up.
        names.push_back(slot.m_present ? slot.m_name : std::string());
        prices.push_back(slot.m_present ? SafeFormat("%i", {slot.m_price}) : std::string());
    }
    const std::vector<FormatArg> nameArgs(names.begin(), names.end());
    const std::vector<FormatArg> priceArgs(prices.begin(), prices.end());
    m_listScreen.FormatLabel("卡片"_tag, std::span<const FormatArg>(nameArgs));
    m_listScreen.FormatLabel("價格"_tag, std::span<const FormatArg>(priceArgs));
    const CPlayer* player = Actor();
    m_listScreen.FormatLabel("銀兩"_tag, player ? player->m_nSilver : 0);
}

void CCardShop::RefreshSlots()
{
    for (int32_t i = 0; i < kShelfSlots; ++i)
        m_listScreen.SetWidgetValue(NumberedTag("位00"_tag, i), m_shelf[size_t(i)].m_present ? 1 : 0);
}

void CCardShop::OnShelfSlot(Tag widget)
{
    const int32_t n = ShelfSlotOfWidget(widget);
    CPlayer* player = Actor();
    if (n < 0 || !player || !m_listScreen.FindWidget(widget))
        return;
    if (m_hand.m_present) {
        // Back on the shelf, on the first free slot; a full shelf takes
        // nothing, but an own card is sold all the same.
        if (CCardRecord* free = FirstFreeSlot(m_shelf))
            *free = m_hand;
        m_hand.m_present = 0;
        // Only the flag was cleared above, so the price can still be read: an own card of price 90
        // brings 60. A card from the shelf was never charged and goes back without any silver
        // moving.
        if (m_nHandState == kCardHandOwn)
            player->m_nSilver += CardBuyBack(m_hand);
        m_nHandState = kCardHandNeutral;
    } else {
        CCardRecord& slot = m_shelf[size_t(n)];
        // The price must be below the silver, so 100 silver can't lift a card of price 100.
        // Nothing is deducted yet.
        if (slot.m_price < player->m_nSilver) {
            m_hand = slot;
            slot.m_present = 0;
            // Clicking an empty slot copies a leftover record whose flag is 0, so the hand stays
            // empty and its state neutral.
            if (m_hand.m_present)
                m_nHandState = kCardHandFromShelf;
        }
    }
    RefreshSlots();
    FillLabels();
}

void CCardShop::PayFor(const CCardRecord& card)
{
    CPlayer* player = Actor();
    if (!player)
        return;
    const Tag category = card.m_kind == kCardGold.view() ? kAlbumGoldCards : kAlbumStratagemCards;
    CCardAlbum().RecordSeenCard(category, card.m_id);
    player->m_nSilver -= card.m_price;
    // The labels are filled before the extra frame is drawn, so it already shows the reduced
    // silver.
    FillLabels();
    DrawFrame();
}

// Works out what MoveCard did from the two records alone: gone means placed, different means
// swapped, newly there means picked up. A card carried on unchanged matches no branch and keeps
// its state. On a swap the price has to come from `before`, as m_hand already holds the other
// card.
void CCardShop::SettleHand(const CCardRecord& before)
{
    if (before.m_present && !m_hand.m_present) {
        // Into an empty hand slot.
        if (m_nHandState == kCardHandFromShelf)
            PayFor(before);
        m_nHandState = kCardHandNeutral;
    } else if (before.m_present && !SameCard(before, m_hand)) {
        // Swapped with the card of a hand slot: the whole record tells, so a
        // card of the same name is still a swap.
        if (m_nHandState == kCardHandFromShelf)
            PayFor(before);
        m_nHandState = kCardHandOwn;
    } else if (!before.m_present && m_hand.m_present) {
        // Shelf cards are lifted before `before` is taken, so a card that first appears here came
        // from one of the player's own slots.
        m_nHandState = kCardHandOwn;
    }
}

void CCardShop::ReturnHand()
{
    CPlayer* player = Actor();
    if (m_hand.m_present && m_nHandState == kCardHandOwn && player) {
        // The slots can all be full: a shelf card swapped into a full hand leaves the former card
        // without a place, and it is turned into silver.
        if (CCardRecord* free = FirstFreeSlot(HandSlotsOfKind(*player, m_hand)))
            *free = m_hand;
        else
            player->m_nSilver += CardBuyBack(m_hand);
    }
    // A shelf card still carried is dropped here, neither paid for nor put back on the shelf.
    m_hand.m_present = 0;
    m_nHandState = kCardHandNeutral;
}

Tag CCardShop::ComputerBuy(CPlayer& player)
{
    // The computer spends from a fifth of its silver: 1000 gives a budget of 200. A card of price
    // 150 leaves 50, and a further card of price 50 is refused because the budget must exceed the
    // price.
    int32_t budget = Mul32(player.m_nSilver, 2) / 10;
    for (CCardRecord& slot : m_shelf) {
        if (!slot.m_present)
            continue;
        // Looked up again for each shelf slot, since the purchase before may have filled the last
        // free place.
        CCardRecord* target = FirstFreeSlot(HandSlotsOfKind(player, slot));
        if (!target || budget <= slot.m_price)
            continue;
        player.m_nSilver -= slot.m_price;
        budget -= slot.m_price;
        *target = slot;
        // Cleared only after the copy, so the player's card takes over m_present as 1.
        slot.m_present = 0;
    }
    return "離開"_tag;
}

void CCardShop::DrawScreen(const SurfaceInfo& dst)
{
    m_scene.Draw(dst);
    if (m_hand.m_present) {
        // The carried card's text gets the full price here, while the card hand's description
        // shows the buy-back figure.
        m_listScreen.FormatLabel(kDescription, WithLineBreaks(SafeFormat(m_hand.m_text, {m_hand.m_price})));
        m_listScreen.ShowLabel(kDescription, 1);
    } else {
        m_listScreen.ShowLabel(kDescription, 0);
    }
    m_keeperPanel.Draw(dst);
    m_listScreen.Draw(dst);
    for (int32_t i = 0; i < kShelfSlots; ++i) {
        const CCardRecord& slot = m_shelf[size_t(i)];
        if (!slot.m_present)
            continue;
        const Rect rect = m_listScreen.GetWidgetRect(NumberedTag("位00"_tag, i));
        if (const Sprite* picture = SmallCardPicture(slot))
            CSurface::DrawSprite(dst, rect.left, rect.top, picture);
    }
    m_cardHand.DrawSlots(dst, Actor());
    if (m_messageBox.m_nShown != 0)
        m_messageBox.Draw(dst);
    m_exitScreen.Draw(dst);
    // Drawn last, so the carried card lies above every panel and the message box.
    m_cardHand.DrawHeldCard(&m_hand, dst);
}

void CCardShop::DrawFrame()
{
    DrawScreen(g_surface.Info());
    EndFrame();
}

void CCardShop::Run()
{
    NoteCall("CCardShop::Run");
    auto draw = [this] { DrawScreen(g_surface.Info()); };
    m_scene.WalkIn();
    g_transition.Capture();
    draw();
    g_transition.Play(0);
    ShowConfirmBox(1);
    HoldMessage(draw, kMessageMs);
    ShowConfirmBox(0);

    CPlayer* player = Actor();
    if (player && player->m_control == kControlComputer && m_pGame)
        PostComputerKeeper(*m_pGame, PlaceUnderPiece());

    while (!g_quitFlag) {
        PumpFrameMessage(m_pMainDlg);
        FillLabels();
        DrawFrame();
        m_keeperPanel.Run();
        m_messageBox.Poll();

        player = Actor();
        if (!player)
            break;  // nobody acts: nothing to wait for
        const Tag control = player->m_control;
        if (control == kControlComputer) {
            // The returned tag isn't needed: the test at the end of the pass ends the visit for a
            // computer after this single round.
            ComputerBuy(*player);
            RefreshSlots();
            FillLabels();
            HoldMessage(draw, kMessageMs);
        } else if (const Tag clicked = TakeScreenInput(m_listScreen, control, kCardShelfKey, 0); clicked != 0) {
            OnShelfSlot(clicked);
        }

        // The copy must be taken after OnShelfSlot and before MoveCard. Taken earlier, a card just
        // lifted from the shelf would look like one picked up from the player's slots, become an
        // own card and never be charged.
        const CCardRecord before = m_hand;
        m_cardHand.MoveCard(&m_hand);
        SettleHand(before);

        // A computer leaves before the exit screen is run.
        if (control == kControlComputer || CShopExitScreen::Ends(m_exitScreen.Run(control)))
            break;
        ShowConfirmBox(0);
    }
    // Reached however the loop ended, quitting included, and before the farewell, so no carried
    // card is drawn during it.
    ReturnHand();
    ShowConfirmBox(2);
    HoldMessage(draw, kMessageMs);
    ShowConfirmBox(0);
}
