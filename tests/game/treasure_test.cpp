// Treasures: what each kind gives, with its draws, full hands and bags, and
// where a taken treasure moves.
#include <gtest/gtest.h>

#include "base/random.h"
#include "tests/game/game_screen_fixture.h"

using namespace economy_test;

namespace {

class Treasure : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        StandOn(0, kNowhere);
        for (int32_t i = 0; i < kGoldCardCount; ++i) {
            game->m_cards[i].m_kind = "金卡"_b5;
            game->m_cards[i].m_name = "card" + std::to_string(i);
            game->m_cards[i].m_id = uint32_t(i + 1);
        }
        game->m_weapons[0].m_name = "sword";
        g_settings.messageSpeed = 3;
        plat::headless::SetKeyDown(' ', true);  // each notice ends after one frame
    }

    CPlayer& Player() { return game->m_players[0]; }

    // Takes a treasure of a kind lying under player 0; returns the draws made.
    uint64_t Take(Tag kind)
    {
        game->m_treasures = {{kNowhere.x, kNowhere.y, kind}};
        const uint64_t before = g_random.Draws();
        game->OnTreasure();
        return g_random.Draws() - before;
    }
};

}  // namespace

TEST_F(Treasure, EachKindGivesItsShareWithItsDraws)
{
    // No free cell on this board: the treasure stays after the two unused draws.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        g_random.Seed(seed);
        Player() = CPlayer{};
        Player().m_pLord = &g_warriors[0];
        EXPECT_EQ(Take(kTreasureSilver), 4u);
        EXPECT_GE(Player().m_nFame, 3);
        EXPECT_LE(Player().m_nFame, 5);
        EXPECT_GE(Player().m_nSilver, 200);
        EXPECT_LE(Player().m_nSilver, 4100);
        EXPECT_EQ(Player().m_nSilver % 100, 0);

        Player().m_nFame = 0;
        EXPECT_EQ(Take(kTreasureFood), 4u);
        EXPECT_GE(Player().m_nFood, 100);
        EXPECT_LE(Player().m_nFood, 1500);
        EXPECT_EQ(Player().m_nFood % 100, 0);

        Player().m_nFame = 0;
        EXPECT_EQ(Take(kTreasureFame), 4u);
        EXPECT_GE(Player().m_nFame, 8);
        EXPECT_LE(Player().m_nFame, 29);

        // A card: fame, the entry, its step, the hand's own step draw, the two unused.
        EXPECT_EQ(Take(kTreasureCard), 6u);
        EXPECT_EQ(Player().m_goldCards[0].m_present, 1);
        EXPECT_LE(Player().m_goldCards[0].m_id, 29u);
        // A chest: fame, the catalogue, the entry, the two unused.
        EXPECT_EQ(Take(kTreasureChest), 5u);
        EXPECT_EQ(Player().m_bag[0].m_present, 1);
        EXPECT_EQ(game->m_treasures[0].m_nX, kNowhere.x);
        EXPECT_EQ(game->m_treasures[0].m_nY, kNowhere.y);
    }
}

TEST_F(Treasure, FullHandsAndBagsKeepTheFame)
{
    // Five locked cards: no card, and no step draw of the hand.
    for (CCardRecord& card : Player().m_goldCards) {
        card.m_present = 1;
        card.m_locked = 1;
        card.m_name = "old";
    }
    EXPECT_EQ(Take(kTreasureCard), 5u);
    for (const CCardRecord& card : Player().m_goldCards)
        EXPECT_EQ(card.m_name, "old");
    EXPECT_GE(Player().m_nFame, 3);

    // One unlocked card among five is replaced.
    Player().m_goldCards[2].m_locked = 0;
    EXPECT_EQ(Take(kTreasureCard), 6u);
    EXPECT_NE(Player().m_goldCards[2].m_name, "old");

    for (CItemRecord& item : Player().m_bag)
        item.m_present = 1;
    const int32_t fame = Player().m_nFame;
    EXPECT_EQ(Take(kTreasureChest), 5u);
    EXPECT_EQ(Player().m_bag[0].m_name, "");
    EXPECT_GE(Player().m_nFame, fame + 3);
}

TEST_F(Treasure, ATakenTreasureMovesToAFreeWalkableCell)
{
    // Walkable on this board: the lord's cell (15, 15), a second treasure's
    // (11, 15), the other lord's (12, 15) and one free cell (10, 15).
    for (int32_t x : {10, 11, 12, 15})
        g_board.GetCell(x, 15)->walkable = 1;
    StandOn(1, {12, 15});
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        g_random.Seed(seed);
        game->m_treasures = {{kNowhere.x, kNowhere.y, kTreasureFame}, {11, 15, kTreasureFood}};
        game->OnTreasure();
        EXPECT_EQ(game->m_treasures[0].m_nX, 10) << seed;
        EXPECT_EQ(game->m_treasures[0].m_nY, 15) << seed;
        EXPECT_EQ(game->m_treasures[1].m_nX, 11) << seed;
    }
}

TEST_F(Treasure, NoTreasureUnderTheLordChangesNothing)
{
    game->m_treasures = {{1, 1, kTreasureSilver}};
    const uint64_t before = g_random.Draws();
    game->OnTreasure();
    EXPECT_EQ(g_random.Draws(), before);
    EXPECT_EQ(Player().m_nFame, 0);
    EXPECT_EQ(game->m_treasures[0].m_nX, 1);
}
