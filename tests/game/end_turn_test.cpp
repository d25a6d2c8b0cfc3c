// The end of a turn: the next player still in the game, new rounds, the
// calendar with the interest and the lottery, the volunteer scan and the
// stage checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/call_log.h"
#include "tests/game/game_screen_fixture.h"

using namespace economy_test;

namespace {

class EndTurn : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        WriteSampleScreens();
        for (int32_t i = 0; i < kMaxPlayers; ++i) {
            game->m_players[i].m_control = kControlComputer;
            g_warriors[i].m_nLife = 200;
        }
        game->m_players[0].m_control = kControlLocal;
        game->m_nYear = 190;
        game->m_nMonth = 1;
        game->m_nThird = 0;
        g_callHook = [this](const char* name) { m_log.push_back({name, game->m_nMonth}); };
    }
    void TearDown() override
    {
        g_callHook = nullptr;
        GameScreens::TearDown();
    }

    int32_t Count(const std::string& name) const
    {
        int32_t n = 0;
        for (const auto& [call, month] : m_log)
            n += call == name;
        return n;
    }

    std::vector<std::pair<std::string, int32_t>> m_log;  // call and the month at the call
};

}  // namespace

TEST_F(EndTurn, PassesToTheNextPlayerStillInTheGame)
{
    const struct {
        int32_t count;
        std::vector<int32_t> order;
        int32_t current, next;
        bool newRound;
    } cases[] = {
        {3, {0, 1, 2}, 0, 1, false},
        {3, {0, 1, 2}, 2, 0, true},
        {3, {-1, 1, 2}, 2, 1, true},   // passing the fallen player 0 still begins a round
        {3, {0, -1, 2}, 0, 2, false},
        {3, {-1, 1, -1}, 1, 1, true},  // one player left: a round every turn
        {2, {0, -1}, 0, 0, true},
        {4, {0, 1, 2, 3}, 3, 0, true},
    };
    for (const auto& c : cases) {
        game->m_nPlayerCount = c.count;
        std::fill(std::begin(game->m_turnOrder), std::end(game->m_turnOrder), -1);
        std::copy(c.order.begin(), c.order.end(), game->m_turnOrder);
        game->m_nCurrentPlayer = c.current;
        game->m_nThird = 0;
        game->m_bSkipMove = 1;
        game->m_bStratagemAllowed = 0;
        game->EndTurn();
        EXPECT_EQ(game->m_nCurrentPlayer, c.next) << c.count << " " << c.current;
        EXPECT_EQ(game->m_nThird, c.newRound ? 1 : 0) << c.count << " " << c.current;
        EXPECT_EQ(g_inputController, game->m_players[c.next].m_control);
        EXPECT_EQ(game->m_bSkipMove, 0);
        EXPECT_EQ(game->m_bStratagemAllowed, 1);
        EXPECT_EQ(game->m_bGameOver, 0);
    }
}

TEST_F(EndTurn, AnExtraTurnKeepsThePlayerAndNobodyLeftEndsTheGame)
{
    game->m_nCurrentPlayer = 1;
    game->m_bCardEffects[0] = game->m_bCardEffects[1] = game->m_bCardEffects[2] = 1;
    g_inputController = "隱藏"_tag;
    game->EndTurn();
    EXPECT_EQ(game->m_nCurrentPlayer, 1);
    EXPECT_EQ(game->m_nThird, 0);
    EXPECT_EQ(g_inputController, "隱藏"_tag);
    EXPECT_EQ(game->m_bCardEffects[0] + game->m_bCardEffects[1] + game->m_bCardEffects[2], 0);
    game->EndTurn();
    EXPECT_EQ(game->m_nCurrentPlayer, 0);

    // With no turn slot left the search stops at once and the game is over.
    game->m_turnOrder[0] = game->m_turnOrder[1] = -1;
    game->EndTurn();
    EXPECT_EQ(game->m_bGameOver, 1);
    EXPECT_GE(game->m_nCurrentPlayer, 0);
    EXPECT_LT(game->m_nCurrentPlayer, 2);
}

TEST_F(EndTurn, ThirtySixRoundsMakeAYearWithThreeDrawings)
{
    game->m_turnOrder[1] = -1;  // one player: a round every turn
    const int32_t issue = game->m_lottery.m_nIssue;
    for (int32_t round = 0; round < 36; ++round)
        game->EndTurn();
    EXPECT_EQ(game->m_nYear, 191);
    EXPECT_EQ(game->m_nMonth, 1);
    EXPECT_EQ(game->m_nThird, 0);
    EXPECT_EQ(game->m_lottery.m_nIssue, issue + 3);  // months 4, 8 and 12
    // The stage checks ran at every end of turn: nothing won or lost (no
    // condition, no deadline, the other player still in the game).
    EXPECT_EQ(game->m_bGameOver, 0);
}

TEST_F(EndTurn, OneVolunteerMeetingAtMostInTheFirstCityThatGivesOne)
{
    // Two cities of lord 0; a free warrior who may come forward in a city.
    Place& second = AddPlace(kPlaceCity, kPlaceCity, {20, 0}, {20, 0}, 1, 0);
    Place& first = At(kCityA);
    for (Place* city : {&first, &second}) {
        city->keeper = 30;
        city->recommendLevel = 0;  // never a volunteer
    }
    g_warriors[30].m_nOwner = 0;
    g_warriors[30].m_base[kCharm] = 1000;
    g_warriors[50].m_bAvailable = 1;
    game->m_turnOrder[1] = -1;
    game->m_players[0].m_control = kControlComputer;  // leaves the meeting by itself
    game->EndTurn();
    EXPECT_EQ(Count("CWarriorMeetScreen::Load"), 2);

    m_log.clear();
    first.recommendLevel = 100;  // certain to give one
    game->EndTurn();
    EXPECT_EQ(Count("CWarriorMeetScreen::Load"), 1);
}
