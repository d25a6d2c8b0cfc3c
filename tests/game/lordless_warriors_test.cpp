#include <gtest/gtest.h>

#include "game/lordless_warriors.h"
#include "tests/game/economy_fixture.h"
#include "tests/game/random_fixture.h"

using namespace economy_test;
using random_test::SeedForDraws;

namespace {

class LordlessWarriors : public SmallBoard {
protected:
    // A free warrior of this stage, volunteering for the given kinds.
    static CWarrior& Free(int32_t id, Tag k0 = 0, Tag k1 = 0, Tag k2 = 0)
    {
        CWarrior& w = g_warriors[id];
        w.m_nOwner = -1;
        w.m_bAvailable = 1;
        w.m_volunteerKinds[0] = k0;
        w.m_volunteerKinds[1] = k1;
        w.m_volunteerKinds[2] = k2;
        return w;
    }

    CWarrior* Pick(Place& place)
    {
        list.Fill(&place);
        CWarrior* chosen = list.PickVolunteer();
        draws = g_random.Draws();
        return chosen;
    }

    CLordlessWarriorList list;
    uint64_t draws = 0;
};

}  // namespace

TEST_F(LordlessWarriors, FillTakesFreeDealtWarriorsForTheKind)
{
    Free(40, kWine);
    Free(41, kSchool, 0, kWine);
    Free(42, kSchool);
    Free(43, kWine).m_bAvailable = 0;  // not in this stage
    Free(44, kWine).m_nOwner = 1;      // serves a lord
    list.Fill(&At(kS2));
    ASSERT_EQ(list.m_warriors.size(), 2u);
    EXPECT_EQ(list.m_warriors[0], &g_warriors[40]);
    EXPECT_EQ(list.m_warriors[1], &g_warriors[41]);
    EXPECT_EQ(list.m_nSameKindPlaces, 1);
    // A city offers every free warrior of the stage.
    list.Fill(&At(kCityB));
    EXPECT_EQ(list.m_warriors.size(), 3u);
    EXPECT_EQ(list.m_nSameKindPlaces, 2);
    list.Clear();
    EXPECT_TRUE(list.m_warriors.empty());
}

// Recommend level 15 and a governor of charm 80: (15 + 160 - 43) / 20 = 6 and
// 7 x 15 / 5 = 21.
TEST_F(LordlessWarriors, ACityRollsTwiceThenPicksACandidate)
{
    Place& city = At(kCityB);
    city.recommendLevel = 15;
    city.keeper = 50;
    g_warriors[50].m_base[kCharm] = 80;
    Free(40);
    Free(41);

    const struct {
        int32_t r1, r2;
        bool comes;
        uint64_t draws;
    } cases[] = {{5, 20, true, 3}, {6, 0, false, 1}, {5, 21, false, 2}, {0, 0, true, 3}};
    for (const auto& c : cases) {
        SeedForDraws({{c.r1, 100}, {c.r2, 100}});
        CGameRandom next = random_test::Foresee();
        next.Next();
        next.Next();
        const int32_t index = next.Next() % 2;
        CWarrior* chosen = Pick(city);
        EXPECT_EQ(chosen, c.comes ? list.m_warriors[index] : nullptr) << c.r1 << " " << c.r2;
        EXPECT_EQ(draws, c.draws) << c.r1 << " " << c.r2;
    }

    // No candidates: both rolls pass, then nobody, without an index draw.
    g_warriors[40].m_nOwner = g_warriors[41].m_nOwner = 0;
    SeedForDraws({{0, 100}, {0, 100}});
    EXPECT_EQ(Pick(city), nullptr);
    EXPECT_EQ(draws, 2u);

    // Charm 14: (15 + 28 - 43) / 20 = 0, never.
    Free(40);
    g_warriors[50].m_base[kCharm] = 14;
    SeedForDraws({{0, 100}});
    EXPECT_EQ(Pick(city), nullptr);
    EXPECT_EQ(draws, 1u);

    // No governor: nobody, no draw.
    city.keeper = -1;
    g_random.ResetDrawCount();
    EXPECT_EQ(Pick(city), nullptr);
    EXPECT_EQ(draws, 0u);
}

// Five wine shops on the board and 3 candidates: the first roll passes below
// 70 x 3 / 6 = 35; then a candidate, then his volunteer slot.
TEST_F(LordlessWarriors, ABuildingRollsPicksAndChecksTheVolunteerSlot)
{
    for (int32_t i = 0; i < 4; ++i)
        AddPlace(kPlaceShop, kWine, {3 + i, 5}, kCityB, 0, 0);
    Place& shop = At(kS2);
    Free(40, kSchool, 0, kWine);  // names the wine shop only in his third slot
    Free(41, kSchool, kGambling, kWine);
    Free(42, kWine, kWine, kWine);

    const struct {
        int32_t r, candidate, slot;
        int32_t expected;  // warrior id, or -1
        uint64_t draws;
    } cases[] = {{34, 0, 2, 40, 3}, {34, 0, 0, -1, 3}, {34, 0, 1, -1, 3},
                 {35, 0, 0, -1, 1}, {0, 2, 1, 42, 3},  {20, 1, 2, 41, 3}};
    for (const auto& c : cases) {
        SeedForDraws({{c.r, 100}, {c.candidate, 3}, {c.slot, 3}});
        CWarrior* chosen = Pick(shop);
        EXPECT_EQ(list.m_nSameKindPlaces, 5);
        EXPECT_EQ(chosen, c.expected < 0 ? nullptr : &g_warriors[c.expected]) << c.r << " " << c.slot;
        EXPECT_EQ(draws, c.draws) << c.r;
    }

    // Nobody free for the kind: the roll fails against 0, before a draw modulo 0.
    for (int32_t id : {40, 41, 42})
        g_warriors[id].m_bAvailable = 0;
    SeedForDraws({{0, 100}});
    EXPECT_EQ(Pick(shop), nullptr);
    EXPECT_EQ(draws, 1u);
}
