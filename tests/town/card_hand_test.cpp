// The card hand on its sample screen: moving cards between the hand slots
// and the card carried, the description of the card under the mouse, the
// relay of a remote player's click and a computer's turn.
#include <gtest/gtest.h>

#include "base/big5.h"
#include "game/game.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/town/card_screen_fixture.h"

using namespace economy_test;

namespace {

// Starts each test with a local player whose card slots are all empty. The carried card belongs to
// the caller, not to the hand screen: held is passed by pointer into every step that may move a
// card.
class CardHand : public CardScreens {
protected:
    void SetUp() override
    {
        CardScreens::SetUp();
        player.m_control = kControlLocal;
        // Clearing m_present is enough to empty a slot; the other fields keep their old values and
        // must not count.
        for (CCardRecord& card : player.m_stratagemCards)
            card.m_present = 0;
        for (CCardRecord& card : player.m_goldCards)
            card.m_present = 0;
        hand.m_pGame = game.get();
        hand.Load(&m_dlg);
    }
    void TearDown() override
    {
        // The screen goes first, while the card pictures that the base TearDown frees are still
        // loaded.
        hand.m_screen.Unload();
        CardScreens::TearDown();
    }
    // Returns the first widget the hand reported within 12 frames, which give the scripted click
    // time to play out, or 0 if there was none.
    Tag Click(Tag widget)
    {
        screen_driver::ClickWidget(widget, 1, &hand.m_screen);
        return StepHand(hand, &held, 12);
    }

    CCardHandScreen hand;
    CCardRecord held;
};

}  // namespace

TEST_F(CardHand, MovesACardByItsKindBetweenTheSlotsAndTheHand)
{
    enum What { None, Strat, GoldCard };
    // A card goes down only on a slot of its own kind, and a card already there comes out into the
    // hand: slot 5 and hand 7 end as slot 7 and hand 5. A card of the wrong kind leaves both as
    // they were. The number -1 stands beside a place expected to be empty, where no number is
    // checked.
    const struct {
        const char* what;
        bool goldSlot;
        What inSlot, inHand;
        What slotAfter, handAfter;
        int32_t slotNumberAfter, handNumberAfter;  // numbers: slot card 5, hand card 7
    } cases[] = {
        {"stratagem into an empty slot", false, None, Strat, Strat, None, 7, -1},
        {"gold into an empty stratagem slot", false, None, GoldCard, None, GoldCard, -1, 7},
        {"empty hand on an empty slot", false, None, None, None, None, -1, -1},
        {"stratagem swapped", false, Strat, Strat, Strat, Strat, 7, 5},
        {"gold onto a stratagem card", false, Strat, GoldCard, Strat, GoldCard, 5, 7},
        {"stratagem picked up", false, Strat, None, None, Strat, -1, 5},
        {"gold into an empty gold slot", true, None, GoldCard, GoldCard, None, 7, -1},
        {"stratagem into an empty gold slot", true, None, Strat, None, Strat, -1, 7},
        {"gold swapped", true, GoldCard, GoldCard, GoldCard, GoldCard, 7, 5},
        {"stratagem onto a gold card", true, GoldCard, Strat, GoldCard, Strat, 5, 7},
        {"gold picked up", true, GoldCard, None, None, GoldCard, -1, 5},
    };
    // None still builds a full stratagem record and only clears m_present, so an empty slot
    // carries number 5 and the move has to go by the flag.
    auto make = [](What what, int32_t number) {
        CCardRecord card = what == GoldCard ? Gold(number) : Stratagem(number);
        card.m_present = what != None;
        return card;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A reference into the player's own cards, so the checks see what the click did. Slots 2
        // and 3 rather than 0 show that the clicked slot is used, not the first free one.
        CCardRecord& slot = c.goldSlot ? player.m_goldCards[2] : player.m_stratagemCards[3];
        slot = make(c.inSlot, 5);
        slot.m_locked = 1;  // travels with the card
        held = make(c.inHand, 7);
        held.m_locked = 0;
        // The widget is reported even when no card moves, as with an empty hand on an empty slot.
        EXPECT_EQ(Click(c.goldSlot ? GoldSlotWidget(2) : StratagemSlotWidget(3)),
                  c.goldSlot ? GoldSlotWidget(2) : StratagemSlotWidget(3));
        EXPECT_EQ(bool(slot.m_present), c.slotAfter != None);
        EXPECT_EQ(bool(held.m_present), c.handAfter != None);
        if (c.slotAfter != None) {
            EXPECT_EQ(slot.m_number, c.slotNumberAfter);
            // Card 5 was locked and card 7 was not, so a move that copied the number without the
            // rest of the record would fail here.
            EXPECT_EQ(slot.m_locked, c.slotNumberAfter == 5 ? 1 : 0);
        }
        if (c.handAfter != None) {
            EXPECT_EQ(held.m_number, c.handNumberAfter);
            EXPECT_EQ(held.m_locked, c.handNumberAfter == 5 ? 1 : 0);
        }
    }
    // A click beside the slots, with a card in hand, changes nothing.
    held = Stratagem(9);
    StepHand(hand, &held, 2);
    screen_driver::ClickWidget("大位"_tag, 1, &hand.m_screen);  // disabled: never hit
    StepHand(hand, &held, 10);
    EXPECT_EQ(held.m_present, 1);
}

TEST_F(CardHand, TheDescriptionReadsTheBuyBackAndFollowsTheMouse)
{
    // The text shows two thirds of the price, rounded down: 100 gives 66, and the gold card's 1
    // gives 0. The || in the text becomes a line break.
    player.m_stratagemCards[0] = Stratagem(4, 100);
    player.m_stratagemCards[0].m_text = big5::FromUtf8("值%d兩||好卡");
    player.m_goldCards[0] = Gold(1, 1);
    // Moves the cursor without a click and passes no held card, then runs two frames so that the
    // label can follow. A failed ASSERT leaves only this lambda, not the test.
    auto hover = [&](Tag widget) {
        int32_t x = 0, y = 0;
        ASSERT_TRUE(screen_driver::HitPoint(hand.m_screen, widget, x, y));
        plat::headless::SetCursor(x, y);
        StepHand(hand, nullptr, 2);
    };
    // The pointer is fetched once and read after each hover, so it relies on the screen staying
    // loaded.
    const MenuLabel* label = hand.m_screen.FindLabel("說明"_tag);
    ASSERT_NE(label, nullptr);
    hover(StratagemSlotWidget(0));
    EXPECT_EQ(label->visible, 1);
    EXPECT_EQ(warrior_screen_test::LabelText(hand.m_screen, "說明"_tag), big5::FromUtf8("值66兩\r\n好卡"));
    CaptureFrame("card_hand.png");
    // An empty slot keeps the last text; a gold card priced 1 reads 0.
    hover(StratagemSlotWidget(5));
    EXPECT_EQ(label->visible, 1);
    EXPECT_EQ(warrior_screen_test::LabelText(hand.m_screen, "說明"_tag), big5::FromUtf8("值66兩\r\n好卡"));
    hover(GoldSlotWidget(0));
    EXPECT_EQ(warrior_screen_test::LabelText(hand.m_screen, "說明"_tag), "0");
    // Over no widget it is hidden.
    plat::headless::SetCursor(400, 100);
    // Works only while the point (400, 100) lies clear of the sample screen's widgets.
    StepHand(hand, nullptr, 2);
    EXPECT_EQ(label->visible, 0);
}

TEST_F(CardHand, ARemoteClickIsReplayedAndAComputerMovesNothing)
{
    player.m_stratagemCards[1] = Stratagem(6);
    GoOnline();
    player.m_control = kControlRemote;
    // The click reaches the hand through the network queue with no mouse input, carrying the
    // widget, button 1 and the card hand's key.
    g_netSync.m_queue.push_back(Relayed(StratagemSlotWidget(1), 1, int32_t(kCardHandKey)));
    StepHand(hand, &held, 3);
    EXPECT_EQ(held.m_number, 6);
    EXPECT_EQ(held.m_present, 1);
    EXPECT_EQ(player.m_stratagemCards[1].m_present, 0);

    // A replayed click must not be sent out again, or it would echo between the machines.
    EXPECT_TRUE(Sent().empty());
    // A computer: the mouse over the slot, pressed, does nothing.
    player.m_control = kControlComputer;
    // Puts the card back by its flags alone; the 6 expected at the end relies on the emptied slot
    // still holding the rest of its record.
    held.m_present = 0;
    player.m_stratagemCards[1].m_present = 1;
    screen_driver::ClickWidget(StratagemSlotWidget(1), 1, &hand.m_screen);
    // For a computer no widget is even reported, unlike a person's click that moves nothing.
    EXPECT_EQ(StepHand(hand, &held, 12), 0u);
    EXPECT_EQ(held.m_present, 0);
    EXPECT_EQ(player.m_stratagemCards[1].m_present, 1);

    // A local click in a network game goes out with its button under "m502".
    player.m_control = kControlLocal;
    screen_driver::ClickWidget(StratagemSlotWidget(1), 1, &hand.m_screen);
    StepHand(hand, &held, 12);
    EXPECT_EQ(held.m_number, 6);
    // Exactly one message is expected, so the computer's turn before it sent nothing either.
    EXPECT_EQ(Sent(), (std::vector<std::vector<int32_t>>{{int32_t(StratagemSlotWidget(1)), 1, 0,
                                                          int32_t(kCardHandKey)}}));
}
