#include <gtest/gtest.h>

#include "game/economy.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/game/random_fixture.h"

using namespace economy_test;

namespace {

// Work at the wine shop S2 trains commerce 6 and martial -2 at a pay rate of
// 40; the growth table gives 8 + rand() % 5 experience and 10 + rand() % 6
// fatigue a draw (row 0), and 5 + rand() % 5 and 3 + rand() % 3 more at a
// training building (row 1).
class WorkScreen : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        StoreRecord& wine = g_storeTable[1];
        wine.m_workGainKey = "商經"_tag;
        wine.m_nWorkGain = 6;
        wine.m_workLossKey = "武經"_tag;
        wine.m_nWorkLoss = 2;
        wine.m_nWorkPayRate = 40;
        g_storeTable[3].m_workGainKey = "才經"_tag;  // the school
        g_storeTable[3].m_nWorkPayRate = 50;
        const int32_t rows[2][5] = {{0, 8, 5, 10, 6}, {1, 5, 5, 3, 3}};
        for (int32_t r = 0; r < 2; ++r)
            std::copy(std::begin(rows[r]), std::end(rows[r]), game->m_expTired[r]);
        g_levelTable[0].m_nExpNeeded = 1000;
        lord.m_strName = std::string("主公"_b5.view());
        lord.m_base[kCommerce] = 40;
        lord.m_base[kMartial] = 80;
        StandOn(0, kS2);
        game->m_players[0].m_nSilver = 1000;
        g_warriors[20].m_nOwner = -1;  // the lord alone serves himself
    }

    CWarrior& lord = g_warriors[0];
};

}  // namespace

TEST_F(WorkScreen, AComputerLordWorksAndEarnsByHisCondition)
{
    WriteSampleScreens();
    for (int32_t fatigue : {0, 100}) {
        lord.m_nFatigue = fatigue;
        lord.m_nTotalExp = 0;
        lord.m_exp[kCommerce] = lord.m_exp[kMartial] = lord.m_inc[kMartial] = 0;
        game->m_players[0].m_nSilver = 1000;
        GameSrand(7);
        g_random.ResetDrawCount();
        CGameRandom next = random_test::Foresee();
        next.Next();  // the pick of the only warrior of mode 2, the lord
        const int32_t exp1 = 8 + next.Next() % 5, tired1 = 10 + next.Next() % 6;
        const int32_t exp2 = 8 + next.Next() % 5, tired2 = 10 + next.Next() % 6;

        game->RunWorkScreen();
        const int32_t condition = fatigue == 0 ? 100 : 59;
        EXPECT_EQ(game->m_players[0].m_nSilver, 1000 + (condition + 10) * 40 / 100) << fatigue;
        EXPECT_EQ(g_random.Draws(), 5u);
        EXPECT_EQ(lord.m_nTotalExp, exp1 + exp2);
        EXPECT_EQ(lord.m_nFatigue, std::min(fatigue + tired1 + tired2, 100));
        // Commerce 40 has room 15, martial 80 room 25 (trained down, below 0 into the increment).
        EXPECT_EQ(lord.m_exp[kCommerce], fatigue == 0 ? 7 : 5);
        EXPECT_EQ(lord.m_exp[kMartial], fatigue == 0 ? 96 : 98);
        EXPECT_EQ(lord.m_inc[kMartial], -1);
    }
    CaptureFrame("work_notice.png");
}

TEST_F(WorkScreen, FixedGainsDrawNothingAndATrainingBuildingAddsItsRowOnce)
{
    for (int32_t r = 0; r < 2; ++r)
        game->m_expTired[r][2] = game->m_expTired[r][4] = 0;
    AddPlace(kPlaceShop, kSchool, {7, 0}, kCityA, 1, 0);
    g_random.ResetDrawCount();
    game->RunWorkScreen();
    EXPECT_EQ(g_random.Draws(), 1u);  // the pick alone
    EXPECT_EQ(lord.m_nTotalExp, 8 + 8);
    EXPECT_EQ(lord.m_nFatigue, 10 + 10);

    lord.m_nTotalExp = lord.m_nFatigue = 0;
    StandOn(0, {7, 0});
    game->RunWorkScreen();
    EXPECT_EQ(lord.m_nTotalExp, 8 + 5 + 8);
    EXPECT_EQ(lord.m_nFatigue, 10 + 3 + 10);
    EXPECT_EQ(game->m_players[0].m_nSilver, 1000 + 44 + 55);
}

TEST_F(WorkScreen, NoWorkWithoutAWarriorARowOrAPlace)
{
    // A person whose warriors all hold posts: the chooser's list is empty.
    game->m_players[0].m_control = kControlLocal;
    g_warriors[20].m_nOwner = 0;
    g_warriors[20].m_pPost = &At(kS1);
    g_random.ResetDrawCount();
    game->RunWorkScreen();
    EXPECT_EQ(game->m_players[0].m_nSilver, 1000);
    EXPECT_EQ(lord.m_nTotalExp, 0);

    // A kind the store table does not know, and a cell with no place.
    game->m_players[0].m_control = kControlComputer;
    for (CellPos cell : {kRoad, kNowhere}) {
        StandOn(0, cell);
        game->RunWorkScreen();
        EXPECT_EQ(game->m_players[0].m_nSilver, 1000);
    }
    EXPECT_EQ(g_random.Draws(), 0u);
    EXPECT_EQ(lord.m_nFatigue, 0);
}

TEST(WorkNames, AttributeNamesOfExperienceKeys)
{
    EXPECT_EQ(GetAttributeNameOfExpKey("武經"_tag), "武藝"_b5.view());
    EXPECT_EQ(GetAttributeNameOfExpKey("鬥經"_tag), "鬥志"_b5.view());
    EXPECT_EQ(GetAttributeNameOfExpKey("武藝"_tag), "");
    EXPECT_EQ(GetAttributeNameOfExpKey(0), "");
}
