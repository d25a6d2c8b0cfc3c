/*
 * Plays a hand without any screen input: ChooseTarget supplies the dialog, then repeated Run calls
 * use up cards in slot order until -1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/main_dlg.h"
#include "screens/town/use_card_screen.h"

TEST(UseCardScreen, APersonPlaysHisFirstStratagemCardButNoCounter)
{
    CUseCardScreen idle;
    EXPECT_EQ(idle.Run(), -1);  // no dialog: nobody plays

    auto dlg = std::make_unique<CMainDlg>();
    CGame& game = dlg->m_game;
    game.m_nPlayerCount = 1;
    CCardRecord* hand = game.m_players[0].m_stratagemCards;
    const int32_t numbers[] = {28, 22, 23};
    for (int32_t i = 0; i < 3; ++i) {
        // Slots 2, 3 and 4 get 28, 22 and 23, so the counter card comes first and must be passed
        // over.
        hand[i + 2].m_number = numbers[i];
        hand[i + 2].m_present = 1;
    }
    CUseCardScreen cards;
    cards.ChooseTarget(dlg.get());
    EXPECT_EQ(cards.Run(), 22);
    EXPECT_EQ(hand[3].m_present, 0);
    // Slot 3 is spent, so slot 4 is next.
    EXPECT_EQ(cards.Run(), 23);
    EXPECT_EQ(cards.Run(), -1);
    EXPECT_EQ(hand[2].m_present, 1);  // counter cards are answers only
}
