/*
 * Maps widgets to the acting player's card slots, moves a card between a slot and the record the
 * caller carries, and draws the result. Input and drawing are separate passes: MoveCard changes
 * the player's arrays and the caller's record, and DrawSlots and DrawHeldCard later read them
 * afresh, so no card is cached here. Both passes turn a widget into an array and an index by its
 * tag alone. A slot counts as filled by its m_present flag; the other fields of an emptied slot
 * are leftovers.
 */
#include "screens/town/card_hand_screen.h"

#include <string>
#include <utility>

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/screen_input.h"
#include "engine/surface.h"
#include "game/card_images.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/item_record.h"
#include "game/picture_sets.h"
#include "game/player.h"
#include "platform/platform.h"
#include "screens/manage/warrior_info_screen.h"

namespace {

constexpr Tag kLargeFrame = "大位"_tag;
constexpr Tag kDescription = "說明"_tag;
constexpr Tag kStratagemSmall = "it00"_tag;
constexpr Tag kGoldSmall = "ih00"_tag;
constexpr Tag kStepFigure = "pb00"_tag;
constexpr int32_t kHeldOpacity = 22;

bool IsSlotWord(Tag widget)
{
    // The character takes the first two bytes of the tag, so only those are compared; bytes 2 and
    // 3 carry the slot's own digits.
    constexpr Tag word = "位00"_tag;
    return TagByte(widget, 0) == TagByte(word, 0) && TagByte(widget, 1) == TagByte(word, 1);
}

const Sprite* Numbered(const CImageSet& set, Tag base, int32_t number, int32_t count)
{
    if (number < 0 || number >= count)
        return nullptr;
    return CSurface::FindSprite(set, NumberedTag(base, number));
}

// Puts the carried card into the slot, swaps them, or picks the slot's card up.
void MoveBetween(CCardRecord& slot, CCardRecord& hand, std::string_view kind)
{
    // This is false for an empty hand too, so an empty hand over an empty slot changes nothing.
    const bool handFits = hand.m_present && std::string_view(hand.m_kind) == kind;
    if (!slot.m_present) {
        if (handFits) {
            slot = hand;
            // Only the flag is cleared. The rest of the record stays readable after the move.
            hand.m_present = 0;
        }
    } else if (hand.m_present) {
        // A card of the wrong kind over a filled slot leaves both records as they were.
        if (handFits)
            std::swap(slot, hand);
    } else {
        hand = slot;
        slot.m_present = 0;
    }
}

}  // namespace

int32_t StratagemSlotOfWidget(Tag widget)
{
    const uint8_t tens = TagByte(widget, 2), units = TagByte(widget, 3);
    // The 'a' of a gold widget is no digit, so gold widgets are turned away here and the two slot
    // functions never accept the same tag.
    if (!IsSlotWord(widget) || tens < '0' || tens > '9' || units < '0' || units > '9')
        return -1;
    // "位11" gives 1 * 10 + 1 = 11, the last slot; "位12" gives 12 and becomes -1.
    const int32_t slot = (tens - '0') * 10 + (units - '0');
    return slot < kHandStratagemSlots ? slot : -1;
}

int32_t GoldSlotOfWidget(Tag widget)
{
    const uint8_t units = TagByte(widget, 3);
    if (!IsSlotWord(widget) || TagByte(widget, 2) != 'a' || units < '0' || units >= '0' + kHandGoldSlots)
        return -1;
    return units - '0';
}

const Sprite* SmallCardPicture(const CCardRecord& card)
{
    // Card numbers 0 to 29 have a picture here; callers must expect null and draw nothing.
    if (card.m_kind == kCardStratagem.view())
        return Numbered(g_stratagemCardImages, kStratagemSmall, card.m_number, 30);
    if (card.m_kind == kCardGold.view())
        return Numbered(g_goldCardImages, kGoldSmall, card.m_number, 35);
    return nullptr;
}

// Multiplying before dividing keeps the fraction until the end: a price of 50 gives 100 / 3 = 33,
// while 50 / 3 * 2 would give 32.
int32_t CardBuyBack(const CCardRecord& card) { return Mul32(card.m_price, 2) / 3; }

void CCardHandScreen::Load(CMainDlg* mainDlg)
{
    m_pMainDlg = mainDlg;
    // An owner that has set m_pGame beforehand keeps its own game. With neither a game nor a
    // dialog it stays null, and MoveCard then returns 0.
    if (mainDlg && !m_pGame)
        m_pGame = &mainDlg->m_game;
    OpenProgramScreen(m_screen, mainDlg, "menu\\m50e.menu");
    m_screen.SetOrigin(0, 0);
}

Tag CCardHandScreen::MoveCard(CCardRecord* hand)
{
    CPlayer* player = m_pGame ? m_pGame->GetCurrentPlayer() : nullptr;
    // A computer leaves before any input is taken from the screen.
    if (!player || player->m_control == kControlComputer)
        return 0;
    const Tag widget =
        TakeScreenInput(m_screen, player->m_control, int32_t(kCardHandKey), ScreenRelay::WidgetsAndPressButton);
    // Without a record to carry, the caller still learns which widget was activated, but no card
    // moves.
    if (!hand || widget == 0)
        return widget;
    if (const int32_t s = StratagemSlotOfWidget(widget); s >= 0)
        MoveBetween(player->m_stratagemCards[s], *hand, kCardStratagem.view());
    else if (const int32_t g = GoldSlotOfWidget(widget); g >= 0)
        MoveBetween(player->m_goldCards[g], *hand, kCardGold.view());
    return widget;
}

void CCardHandScreen::UpdateDescription(CPlayer* player)
{
    // The description of the card under the mouse: the label's format takes
    // the card's text, which takes the figure of DescriptionValue.
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    const Tag under = m_screen.WidgetAt(x, y);
    if (under == 0 || !player) {
        m_screen.ShowLabel(kDescription, 0);
        return;
    }
    const CCardRecord* card = nullptr;
    if (const int32_t s = StratagemSlotOfWidget(under); s >= 0)
        card = &player->m_stratagemCards[s];
    else if (const int32_t g = GoldSlotOfWidget(under); g >= 0)
        card = &player->m_goldCards[g];
    if (!card || !card->m_present)
        return;
    const MenuLabel* label = m_screen.FindLabel(kDescription);
    if (!label)
        return;
    // Two passes are needed because the placeholder for the figure arrives with the card's text
    // and is in the string only after the first pass.
    const std::string text = WithLineBreaks(card->m_text);
    const std::string withText = SafeFormat(label->text, {std::string_view(text)});
    m_screen.SetLabelText(kDescription, SafeFormat(withText, {DescriptionValue(*card)}));
    m_screen.ShowLabel(kDescription, 1);
}

void CCardHandScreen::DrawSlots(const SurfaceInfo& dst, CPlayer* player)
{
    // Set before the screen draws, so the text shown is this frame's.
    UpdateDescription(player);
    m_screen.Draw(dst);
    if (!player)
        return;
    const Rect large = m_screen.GetWidgetRect(kLargeFrame);
    auto drawSlot = [&](Tag widgetName, const CCardRecord& card, bool gold) {
        const MenuWidget* widget = m_screen.FindWidget(widgetName);
        if (!widget || !card.m_present)
            return;
        const Rect rect = m_screen.GetWidgetRect(widgetName);
        if (const Sprite* small = SmallCardPicture(card))
            CSurface::DrawSprite(dst, rect.left, rect.top, small);
        // Every filled slot shows its small picture; the large one is added just for a slot that
        // is hovered or pressed.
        if (widget->state != kWidgetHover && widget->state != kWidgetPressed)
            return;
        const CImageSet& set = gold ? g_goldCardImages : g_stratagemCardImages;
        // Gold pictures sit one pixel further right in the frame, and the step figure below starts
        // from the same shifted edge.
        const int32_t left = large.left + (gold ? 1 : 0);
        if (const Sprite* picture = CSurface::FindSprite(set, card.m_id))
            CSurface::DrawSprite(dst, left, large.top, picture);
        if (!gold)
            return;
        // The series counts from 0 while steps count from 1, so a card of 6 steps uses "pb05".
        // Steps outside 1 to 12 draw no figure.
        if (const Sprite* figure = Numbered(g_goldCardImages, kStepFigure, card.m_steps - 1, 12))
            CSurface::DrawSprite(dst, left + figure->offsetX, large.top + figure->offsetY, figure);
    };
    for (int32_t s = 0; s < kHandStratagemSlots; ++s)
        drawSlot(StratagemSlotWidget(s), player->m_stratagemCards[s], false);
    for (int32_t g = 0; g < kHandGoldSlots; ++g)
        drawSlot(GoldSlotWidget(g), player->m_goldCards[g], true);
}

void CCardHandScreen::DrawHeldCard(const CCardRecord* hand, const SurfaceInfo& dst)
{
    if (!hand || !hand->m_present)
        return;
    const Sprite* picture = SmallCardPicture(*hand);
    if (!picture)
        return;
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    // Half the size is taken off to centre the picture: at x = 100, a picture 40 wide starts at
    // 80.
    CSurface::DrawSpriteAlpha(dst, x - int32_t(picture->width) / 2, y - int32_t(picture->height) / 2, picture,
                              kHeldOpacity);
}
