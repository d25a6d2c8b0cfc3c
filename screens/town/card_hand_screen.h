// The card hand: the acting player's twelve stratagem cards and five gold
// (move) cards, and the moving of cards between the hand slots and a card
// carried on the mouse, which the owning screen keeps. The card shop and the
// holdings screen embed it; the use-card screen builds on it. It has no loop
// of its own: owners call MoveCard, their own accounting, then DrawSlots and
// DrawHeldCard every frame.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/menu_screen.h"

class CCardRecord;
class CGame;
class CMainDlg;
class CPlayer;
struct Sprite;

// Screen key of the hand's relayed widgets.
inline constexpr Tag kCardHandKey = "m502"_tag;

inline constexpr int32_t kHandStratagemSlots = 12, kHandGoldSlots = 5;

// The stratagem slot of a widget "位00".."位11", or -1.
int32_t StratagemSlotOfWidget(Tag widget);
// The gold slot of a widget "位a0".."位a4", or -1.
int32_t GoldSlotOfWidget(Tag widget);
inline Tag StratagemSlotWidget(int32_t slot) { return NumberedTag("位00"_tag, slot); }
inline Tag GoldSlotWidget(int32_t slot)
{
    constexpr Tag base = "位a0"_tag;
    return MakeTag(TagByte(base, 0), TagByte(base, 1), 'a', uint8_t('0' + slot));
}

// A card's small picture: "it" and its number for a stratagem card, "ih" and
// its number for a gold card; null for another kind or a number out of range.
const Sprite* SmallCardPicture(const CCardRecord& card);
// What the card shop pays for an own card: two thirds of its price, truncated.
int32_t CardBuyBack(const CCardRecord& card);

class CCardHandScreen {
public:
    CCardHandScreen() = default;
    virtual ~CCardHandScreen() = default;
    CCardHandScreen(const CCardHandScreen&) = delete;
    CCardHandScreen& operator=(const CCardHandScreen&) = delete;

    // Loads "menu\m50e.menu" at (0, 0). The owner unloads m_screen.
    void Load(CMainDlg* mainDlg);
    // One input step of the current player (his mouse, a relayed widget, or
    // nothing for a computer), then, with a card record to carry, the move:
    // into an empty slot of its kind, swapped with the card of a filled slot
    // of its kind, or the slot's card picked up into an empty hand.
    // Returns the widget activated.
    Tag MoveCard(CCardRecord* hand);
    // The screen, the player's cards, the large picture of the slot under
    // the mouse and the description of the card there.
    void DrawSlots(const SurfaceInfo& dst, CPlayer* player);
    // The carried card's small picture, centred on the mouse, translucent.
    void DrawHeldCard(const CCardRecord* hand, const SurfaceInfo& dst);
    // "說明" over the widget under the mouse: hidden over none, the card's
    // text over a filled slot, left as it was over anything else.
    void UpdateDescription(CPlayer* player);

    CMenuScreen m_screen;  // "menu\m50e.menu"
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before

protected:
    // The figure the description's text takes: what the card shop pays for it.
    virtual int32_t DescriptionValue(const CCardRecord& card) const { return CardBuyBack(card); }
};
