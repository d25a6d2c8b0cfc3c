// The stage-end checks on the small board: lord 0 (player 0, this machine)
// holds city A, lord 1 (player 1) holds city B.
#include <gtest/gtest.h>

#include <cstring>

#include "base/big5.h"

#include "tests/game/game_screen_fixture.h"

namespace economy_test {
namespace {

class StageEnd : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        for (VictoryCondition& condition : game->m_victory)
            condition = {-1, 0};
        for (std::string& name : game->m_namedCities)
            name = "----";
        game->m_nLocalPlayer = 0;
        game->m_nYear = 190;
        game->m_nMonth = 1;
        game->m_nThird = 0;
        game->m_nDeadlineYear = game->m_nDeadlineMonth = game->m_nDeadlineThird = -1;
        Name(At(kCityA), "X ");  // blanks are not part of the name compared
        Name(At(kCityB), "\xA1\x40Y");
    }
    static void Name(Place& place, const char* name)
    {
        std::memset(place.name, 0, sizeof(place.name));
        std::strncpy(place.name, name, sizeof(place.name) - 1);
    }
    void Condition(int32_t slot, int32_t kind, int32_t value) { game->m_victory[slot] = {kind, value}; }
    CPlayer& Player(int32_t i) { return game->m_players[i]; }
};

TEST_F(StageEnd, TargetsEqualToTheValueWinAndRatingMustExceedAfterScaling)
{
    Player(0).m_nSilver = 5000;
    const int32_t warriors = 1;  // warrior 20 serves lord 0
    struct Case {
        int32_t kind, value;
        bool met;
        const char* text;
    };
    const Case cases[] = {
        {0, 5000, true, "金錢到達5000"},  {0, 5001, false, ""},
        {3, 1, true, "攻佔1座城池"},      {3, 2, false, ""},
        {5, warriors, true, "麾下武將到達1人"}, {5, warriors + 1, false, ""},
        {4, 0, false, ""}, {6, 0, false, ""}, {-1, 0, false, ""},
    };
    for (const Case& c : cases) {
        const CGame::ConditionResult result = game->TestCondition({c.kind, c.value}, Player(0), true);
        EXPECT_EQ(result.met, c.met) << c.kind << " " << c.value;
        if (c.met)
            EXPECT_EQ(result.text, big5::FromUtf8(c.text)) << c.kind;
    }

    // Rating 400 (silver 120000 / 300), 10 thirds left of 36: 4000 / 36 = 111.
    Player(0).m_nSilver = 0;
    Player(0).m_nRatingPoints = 400 - Player(0).GetRating();
    ASSERT_EQ(Player(0).GetRating(), 400);
    game->m_nStageLength = 36;
    game->m_nDeadlineYear = 190;
    game->m_nDeadlineMonth = 4;
    game->m_nDeadlineThird = 1;
    ASSERT_EQ(game->ThirdsRemaining(), 10);
    EXPECT_FALSE(game->TestCondition({1, 300}, Player(0), true).met);
    EXPECT_TRUE(game->TestCondition({1, 110}, Player(0), true).met);
    EXPECT_FALSE(game->TestCondition({1, 111}, Player(0), true).met);
    // A stage without length scales to 0; without a deadline it never counts.
    game->m_nStageLength = 0;
    EXPECT_FALSE(game->TestCondition({1, 0}, Player(0), true).met);
    game->m_nStageLength = 36;
    game->m_nDeadlineThird = -1;
    EXPECT_FALSE(game->TestCondition({1, 0}, Player(0), true).met);
}

TEST_F(StageEnd, NamedCitiesAllHeldWinAndOneMissingEndsTheCheck)
{
    game->m_namedCities[0] = "X";
    game->m_namedCities[1] = "Y";
    Condition(0, 7, 0);
    Condition(1, 0, 0);  // met, but never reached while Y is not held
    EXPECT_TRUE(game->TestCondition(game->m_victory[0], Player(0), true).stop);
    EXPECT_EQ(game->CheckStageWon(), 0);

    At(kCityB).ownerCode = 1;
    const CGame::ConditionResult won = game->TestCondition(game->m_victory[0], Player(0), true);
    EXPECT_TRUE(won.met);
    EXPECT_EQ(won.text, big5::FromUtf8("攻佔 X ,") + "\xA1\x40Y,");
    EXPECT_EQ(game->CheckStageWon(), 1);

    // Ten names without "----" never count; a name of no city is passed over.
    for (std::string& name : game->m_namedCities)
        name = "Z";
    EXPECT_FALSE(game->TestCondition(game->m_victory[0], Player(0), true).met);
    EXPECT_FALSE(game->TestCondition(game->m_victory[0], Player(0), true).stop);
}

TEST_F(StageEnd, DefeatingALordCountsOnlyForAPlayingLordAndTheLastLordStandingWins)
{
    game->m_nPlayerCount = 3;
    g_warriors[2].m_nOwner = 2;
    Player(2).m_pLord = &g_warriors[2];
    Player(1).m_bInGame = 0;
    Condition(0, 2, 7);  // lord 7 plays in no seat
    EXPECT_EQ(game->CheckStageWon(), 0);
    Condition(0, 2, 1);
    EXPECT_EQ(game->CheckStageWon(), 1);
    // Kind 2 is never a win for another lord.
    EXPECT_EQ(game->CheckGameLost(), 0);

    // Alone in the game: won at the first check. Unused records past the
    // player count do not count as players.
    Condition(0, -1, 0);
    Player(2).m_bInGame = 0;
    Player(3).m_bInGame = 1;
    EXPECT_EQ(game->CheckStageWon(), 1);
}

TEST_F(StageEnd, DeadlineAnotherLordsWinAndAnEliminatedLocalPlayerLose)
{
    game->m_nDeadlineYear = 195;
    game->m_nDeadlineMonth = 6;
    game->m_nDeadlineThird = 0;
    game->m_nYear = 195;
    game->m_nMonth = 6;
    EXPECT_EQ(game->CheckGameLost(), 0);
    game->m_nThird = 1;
    EXPECT_EQ(game->CheckGameLost(), 1);
    game->m_nThird = 0;

    Condition(2, 3, 1);  // lord 1 holds city B
    At(kCityA).ownerCode = 0;
    EXPECT_EQ(game->CheckStageWon(), 0);
    EXPECT_EQ(game->CheckGameLost(), 1);

    // A kind-7 stage whose cities lord 1 lacks: this machine's player being
    // out still loses.
    Condition(2, -1, 0);
    game->m_namedCities[0] = "X";
    Condition(0, 7, 0);
    EXPECT_EQ(game->CheckGameLost(), 0);
    Player(0).m_bInGame = 0;
    EXPECT_EQ(game->CheckGameLost(), 1);
}

}  // namespace
}  // namespace economy_test
