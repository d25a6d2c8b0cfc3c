#include <gtest/gtest.h>

#include <functional>

#include "tests/game/economy_fixture.h"
#include "tests/game/random_fixture.h"

using namespace economy_test;

namespace {

// Three players; player 2 is out of the game, so only player 1 counts among
// the others (n stays 3). Stocks: S(0) = 400, S(1) = 1000; deposits 3000 and
// 1000 at rate 2; player 0 holds two lottery tickets; player 1 has 1300 silver.
class StratagemValue : public SmallBoard {
protected:
    void SetUp() override
    {
        SmallBoard::SetUp();
        game->m_nPlayerCount = 3;
        g_warriors[2].m_nOwner = 2;
        game->m_players[2].m_pLord = &g_warriors[2];
        game->m_turnOrder[2] = -1;
        game->m_players[0].m_stocks[0] = {30, 10};
        game->m_players[0].m_stocks[4] = {20, 5};
        game->m_players[1].m_stocks[2] = {10, 100};
        game->m_players[2].m_stocks[0] = {100, 50};
        game->m_bank.m_deposits[0] = 3000;
        game->m_bank.m_deposits[1] = 1000;
        game->m_bank.m_deposits[2] = 9999;
        game->m_bank.m_nRate = 2;
        game->m_lottery.m_tickets[0].resize(2);
        game->m_players[1].m_nSilver = 1300;
        game->m_players[2].m_nSilver = 60000;
        StandOn(0, kS1);
    }
};

}  // namespace

TEST_F(StratagemValue, EveryCodeWithItsDraws)
{
    using Draw = std::function<int32_t(CGameRandom&)>;
    const Draw none;
    const struct {
        int32_t code;
        CellPos square;
        int32_t value;  // when no draw is made
        Draw drawn;     // the value from the draws, when made
    } cases[] = {
        {0, kS1, (2 * 400 - 1000) / 15, none},  // -13
        {1, kS1, (1000 - 2 * 400) / 20, none},
        {2, kS1, (2 * 3000 - 1000) / 20, none},
        {3, kS1, 250, none},
        {4, kS1, 200, none},
        {5, kS1, 0, none}, {6, kS1, 0, none}, {7, kS1, 0, none},
        {5, kCityB, 200, none}, {6, kCityB, 300, none}, {7, kCityB, 400, none},
        {8, kCityB, 0, none}, {9, kCityB, 0, none}, {10, kCityB, 0, none},
        {5, kCityA, 0, none}, {8, kCityA, 200, none}, {9, kCityA, 300, none}, {10, kCityA, 400, none},
        {11, kS1, 350, none}, {11, kS2, 0, none},
        {12, kS1, 0, none}, {12, kVenue, 0, none},  // another's special field is no shop
        {13, kS1, 0, [](CGameRandom& r) { return 15 * (r.Next() % 15); }},
        {14, kS1, 1300 / 600, none},
        {15, kS1, 0, [](CGameRandom& r) { return 60 + r.Next() % 60; }},
        {16, kS1, 0, [](CGameRandom& r) { return 80 + r.Next() % 60; }},
        {17, kS1, 0, [](CGameRandom& r) { return 60 + r.Next() % 60; }},
        {18, kS1, 350, none}, {18, kRoad, 350, none}, {18, kS2, 0, none}, {18, kCityA, 0, none},
        // Places of another lord: the venue and city B, of 7 places.
        {19, kS1, 0, [](CGameRandom& r) { return (r.Next() % 400) / 7; }},
        {20, kS1, 0, [](CGameRandom& r) { return (r.Next() % 400) / 7; }},
        {21, kS1, 0, none},
        {22, kS1, 0, [](CGameRandom& r) { return 70 + r.Next() % 44; }},
        {27, kS1, 0, [](CGameRandom& r) { return 70 + r.Next() % 44; }},
        {28, kS1, 0, none}, {29, kS1, 0, none}, {30, kS1, 0, none}, {-1, kS1, 0, none},
    };
    for (const auto& c : cases) {
        StandOn(0, c.square);
        GameSrand(uint32_t(1000 + c.code));
        g_random.ResetDrawCount();
        CGameRandom replay = random_test::Foresee();
        const int32_t expected = c.drawn ? c.drawn(replay) : c.value;
        EXPECT_EQ(game->RateStratagemEffect(c.code), expected) << "code " << c.code;
        EXPECT_EQ(g_random.Draws(), c.drawn ? 1u : 0u) << "code " << c.code;
    }
    At(kS2).ownerCode = 2;
    StandOn(0, kS2);
    EXPECT_EQ(game->RateStratagemEffect(12), 300);
}

TEST_F(StratagemValue, ZeroWhereTheCardWouldGainNothing)
{
    g_random.ResetDrawCount();
    game->m_bank.m_nRate = 3;
    EXPECT_EQ(game->RateStratagemEffect(2), 0);
    EXPECT_EQ(game->RateStratagemEffect(3), 250);
    game->m_bank.m_nRate = 1;
    EXPECT_EQ(game->RateStratagemEffect(3), 0);
    EXPECT_EQ(game->RateStratagemEffect(2), 250);

    // Nobody but the current lord owns a place.
    for (Place& p : g_places)
        if (p.ownerCode == 2)
            p.ownerCode = 0;
    EXPECT_EQ(game->RateStratagemEffect(19), 0);
    EXPECT_EQ(game->RateStratagemEffect(20), 0);

    // A full bag: the stolen item would be lost.
    for (CItemRecord& item : game->m_players[0].m_bag)
        item.m_present = 1;
    EXPECT_EQ(game->RateStratagemEffect(13), 0);

    // A player alone without stocks.
    game->m_nPlayerCount = 1;
    game->m_players[0].m_stocks[0] = game->m_players[0].m_stocks[4] = {};
    EXPECT_EQ(game->RateStratagemEffect(0), 0);
    EXPECT_EQ(game->RateStratagemEffect(1), 0);
    EXPECT_EQ(g_random.Draws(), 0u);
}
