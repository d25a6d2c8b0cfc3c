// The steps at the start of a round, on the small board: incomes, salaries
// with the unpaid warrior who leaves, food, rest and growth.
#include <gtest/gtest.h>

#include "base/random.h"
#include "game/economy.h"
#include "tests/game/game_screen_fixture.h"

using namespace economy_test;

namespace {

// Runs the steps of a round's start one at a time and checks the exact figures they leave. The
// tests write the fields a step reads into the shared globals g_warriors, g_random and the board's
// places, call one CGame method, then compare places, players and warriors with the expected
// values. Steps that roll dice are pinned down by a chosen seed or by the count of draws taken
// from g_random.
class RoundSteps : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        // The two lords need life above zero here, or the growth test could not tell the fallen
        // lord's zeroed life from the survivor's.
        for (int32_t i = 0; i < 2; ++i)
            g_warriors[i].m_nLife = 200;
    }

    // A warrior of lord 0 posted at a place.
    static CWarrior& Posted(int32_t id, Place& place)
    {
        // Sets the warrior's side of the link only. The place's keeper or officer slot stays as it
        // was, so a test that needs the warrior listed there writes that slot itself.
        CWarrior& warrior = g_warriors[id];
        warrior.m_nOwner = 0;
        warrior.m_pPost = &place;
        return warrior;
    }

    // The first seed whose first draw, mod 100, is below 33 (or not).
    static uint32_t SeedWhoseFirstRoll(bool below33)
    {
        // The search has no upper bound and ends at the first match. It rolls on a generator of
        // its own, so g_random and its draw count stay untouched.
        for (uint32_t seed = 1;; ++seed) {
            CGameRandom probe;
            probe.Seed(seed);
            if ((probe.Next() % 100 < 33) == below33)
                return seed;
        }
    }
};

}  // namespace

TEST_F(RoundSteps, ACityWithoutGovernorCollectsItsDistrictsIncomeAndIsRerated)
{
    Place& city = At(kCityA);
    // With keeper -1 the city has no governor, and the district's income goes to the treasury
    // unshared.
    city.keeper = -1;
    city.level = 0;
    city.treasury = 0;
    const int32_t food = city.food, soldiers = city.soldiers, population = city.population;
    const int32_t district = GetShopIncome(kS1.x, kS1.y) + GetShopIncome(kS2.x, kS2.y) +
                             GetShopIncome(kVenue.x, kVenue.y);
    // A district worth nothing would let the treasury check pass even if no income were collected.
    ASSERT_GT(district, 0);
    game->CollectCityIncome();
    EXPECT_EQ(city.treasury, district);  // the empty lot adds nothing
    EXPECT_EQ(city.food, food);
    EXPECT_EQ(city.soldiers, soldiers);
    EXPECT_EQ(city.population, population);
    EXPECT_EQ(city.level, GetCityLevel(population));
    EXPECT_EQ(At(kCityB).treasury, 0);  // a city with an empty district
}

TEST_F(RoundSteps, ShopsPayTheirOwnersOnly)
{
    game->m_players[0].m_nSilver = game->m_players[1].m_nSilver = 0;
    game->PayShopIncome();
    // kS2 counts in the district's income in the test above but appears in neither player's sum
    // here.
    EXPECT_EQ(game->m_players[0].m_nSilver, GetShopIncome(kS1.x, kS1.y));
    EXPECT_EQ(game->m_players[1].m_nSilver, GetShopIncome(kVenue.x, kVenue.y));
}

TEST_F(RoundSteps, UnfedSoldiersDesert)
{
    // A soldier eats one unit of food. When food runs short, nine tenths of the unfed leave,
    // rounded down: 100 food for 300 soldiers leaves 200 unfed, 180 go and 120 stay. With 0 food
    // and 11 soldiers, 9 go and 2 stay; a single unfed soldier stays.
    const struct {
        int32_t food, soldiers, foodAfter, soldiersAfter;
    } cases[] = {{100, 300, 0, 120}, {300, 100, 200, 100}, {0, 1, 0, 1}, {0, 11, 0, 2}, {5, 5, 0, 5}};
    for (const auto& c : cases) {
        Place& city = At(kCityB);
        CPlayer& player = game->m_players[1];
        // City and player get the same figures, so one EatFood call checks the rule for both.
        city.food = player.m_nFood = c.food;
        city.soldiers = player.m_nSoldiers = c.soldiers;
        game->EatFood();
        EXPECT_EQ(city.food, c.foodAfter) << c.food << "/" << c.soldiers;
        EXPECT_EQ(city.soldiers, c.soldiersAfter) << c.food << "/" << c.soldiers;
        EXPECT_EQ(player.m_nFood, c.foodAfter);
        EXPECT_EQ(player.m_nSoldiers, c.soldiersAfter);
    }
}

TEST_F(RoundSteps, SalariesAndTheUnpaidWarriorWhoLeaves)
{
    for (bool leaves : {true, false}) {
        // gtest has already run SetUp once and runs TearDown once more after the body, so both
        // must bear being repeated.
        SetUp();
        Place& city = At(kCityA);
        // Too little for the officer's salary: the treasury stops at 0 and he goes unpaid.
        city.treasury = 5;
        city.officer1 = 30;
        CWarrior& officer = Posted(30, city);
        officer.m_nLife = 120;
        Posted(31, city);                  // not listed by the city: loses his post, unpaid
        Posted(20, At(kS1));               // a shop's keeper: no salary
        g_warriors[0].m_nLife = 250;       // life is clamped first
        game->m_players[0].m_nSilver = 5;  // the lord travels: his player pays 10
        // The first draw decides the outcome: 0..32 after mod 100 makes the officer leave, 33..99
        // makes him stay.
        g_random.Seed(SeedWhoseFirstRoll(leaves));
        const uint64_t draws = g_random.Draws();
        const uint32_t clock = plat::headless::Clock();
        game->PayRoundSalaries();

        EXPECT_EQ(city.treasury, 0);
        EXPECT_EQ(g_random.Draws(), draws + 1);  // the one leave roll
        // Leaving undoes both sides of the link: the warrior loses owner and post, and the city's
        // officer slot returns to -1. His life is also set to 200, which is why he starts at 120.
        EXPECT_EQ(officer.m_nOwner, leaves ? -1 : 0);
        EXPECT_EQ(officer.m_nLife, leaves ? 200 : 120);
        EXPECT_EQ(static_cast<Place*>(officer.m_pPost), leaves ? nullptr : &city);
        EXPECT_EQ(city.officer1, leaves ? -1 : 30);
        // The notice stays (3 - 2) x 2000 ms.
        if (leaves) {
            EXPECT_GE(plat::headless::Clock() - clock, 2000u);
        }
        EXPECT_EQ(static_cast<Place*>(g_warriors[31].m_pPost), nullptr);
        EXPECT_EQ(g_warriors[31].m_nOwner, 0);
        EXPECT_EQ(g_warriors[0].m_nLife, 200);
        // 5 - 10 = -5: unlike the treasury, a player's silver may fall below zero.
        EXPECT_EQ(game->m_players[0].m_nSilver, -5);
        TearDown();
    }
}

TEST_F(RoundSteps, AGovernorIsRestedTwice)
{
    Place& city = At(kCityA);
    city.keeper = 30;
    CWarrior& governor = Posted(30, city);
    governor.m_base[kCharm] = 60;
    // High fatigue and low life leave room for the full change in both directions.
    governor.m_nFatigue = 100;
    governor.m_nLife = 10;
    g_warriors[20].m_nFatigue = 100;
    At(kVenue).keeper = 40;
    g_warriors[40].m_nFatigue = 100;
    const int32_t t = GetTourismValue(kCityA.x, kCityA.y, governor.GetCharm());
    game->RestPostedWarriors();
    // The governor gains once by the tourism value t and once more by the city's tourism level,
    // which is all the shop keeper below gets. Life rises by twice what fatigue drops.
    EXPECT_EQ(governor.m_nFatigue, 100 - t - city.tourismLevel);
    EXPECT_EQ(governor.m_nLife, 10 + 2 * t + 2 * city.tourismLevel);
    EXPECT_EQ(g_warriors[20].m_nFatigue, 100 - city.tourismLevel);  // a keeper of his district
    EXPECT_EQ(g_warriors[40].m_nFatigue, 100);                     // another lord's keeper
}

TEST_F(RoundSteps, WarriorsGrowWithOneDrawPerPairWithARangeAndTheFallenAreZeroed)
{
    // Columns 1-2 hold experience, 3-4 fatigue and 5-6 life, as a base and a number of possible
    // values. The pair {1, 3} gives 1..3 and {0, 4} gives 0..3, while a second number of 0 gives
    // the base without a draw.
    const int32_t table[8][7] = {
        {}, {}, {}, {},
        {0, 5, 0, 1, 3, 2, 0},  // in a city: experience fixed, fatigue 1..3, life fixed
        {},
        {0, 1, 2, 0, 0, 0, 0},  // elsewhere: experience 1..2
        {0, 0, 0, 1, 0, 0, 4},  // everyone: fatigue fixed, life 0..3
    };
    std::copy(&table[0][0], &table[0][0] + 56, &game->m_expTired[0][0]);
    Posted(30, At(kCityA));
    Posted(31, At(kS1));
    CPlayer& fallen = game->m_players[1];
    fallen.m_bInGame = 0;
    fallen.m_nSilver = fallen.m_nFood = fallen.m_nSoldiers = fallen.m_nFame = fallen.m_nReserved2 = 9;
    const uint64_t draws = g_random.Draws();
    game->GrowWarriors();
    // One draw for warrior 30's fatigue, one for warrior 31's experience, and one life draw for
    // each of the 200 warriors.
    EXPECT_EQ(g_random.Draws(), draws + 1 + 1 + 200);
    EXPECT_EQ(g_warriors[30].m_nTotalExp, 5);
    // The city row adds 1..3 and the row for everyone adds 1, so 2..4.
    EXPECT_GE(g_warriors[30].m_nFatigue, 2);
    EXPECT_LE(g_warriors[30].m_nFatigue, 4);
    EXPECT_EQ(g_warriors[5].m_nFatigue, 1);
    EXPECT_EQ(fallen.m_pLord->m_nLife, 0);
    for (int32_t value : {fallen.m_nSilver, fallen.m_nFood, fallen.m_nSoldiers, fallen.m_nFame, fallen.m_nReserved2})
        EXPECT_EQ(value, 0);
    EXPECT_NE(g_warriors[0].m_nLife, 0);
}
