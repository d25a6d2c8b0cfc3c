// The computer's move choice on a straight road whose cells score what their
// own cities hold: which slot wins, the route kept, and what a skipped move
// or an unreachable distance does.
#include <gtest/gtest.h>

#include <cstring>

#include "app/startup_tables.h"
#include "base/random.h"
#include "tests/game/turn_fixture.h"

using namespace turn_test;

namespace {

// Lays out a straight road, puts a chosen score on single cells and lets ChooseComputerMove decide
// for player 1. The choice shows in m_nChosenSlot, m_phase and m_computerPath, and
// WalkCurrentPlayer later follows that path. Since the road is straight and starts at (0,0), a
// throw of n ends on cell (n,0), so a score placed at x belongs to the die or card with x steps.
class ComputerMove : public TurnTest {
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        std::memset(g_placeAiTable, 0, sizeof g_placeAiTable);
        m_lord.m_nId = 1;
        Game().m_players[1].m_pLord = &m_lord;
        Game().m_nCurrentPlayer = 1;
        DrawBoard({std::string(16, '#')}, {{0, 0}, {0, 0}});
    }

    // The cell (x, 0) scores `score`: a one-cell city of the computer's lord
    // holding 20 x score silver.
    static void Score(int32_t x, int32_t score)
    {
        // A score of 10 becomes 200 silver. Owner code 2 stands for player 1, the player number
        // plus one, which makes the city his own.
        Place place = board_test::MakePlace(kPlaceCity, kPlaceCity, x, 0);
        place.footprintOnly = 1;
        place.ownerCode = 2;
        place.treasury = 20 * score;
        g_board.m_places.push_back(place);
    }

    CWarrior m_lord;
};

}  // namespace

// Slots 0 and 1 are the dice, and gold card 1 is slot 3, its index plus two. Equal dice fall to
// slot 0. A card must beat the dice by a margin: 25 against 10 is not enough, 35 against 10 is.
TEST_F(ComputerMove, ChoosesTheSlotOfBestValue)
{
    struct Case {
        const char* what;
        int32_t dice[2];
        std::vector<std::pair<int32_t, int32_t>> scores;  // (cell, score)
        int32_t cardSteps;  // gold card 1's steps; 0: no card
        bool cardPresent;
        int32_t chosen;
    };
    const Case cases[] = {
        {"equal dice: slot 0", {4, 4}, {{4, 10}}, 0, false, 0},
        {"the better die", {3, 5}, {{3, 10}, {5, 30}}, 0, false, 1},
        {"a card 15 above the dice", {3, 5}, {{3, 10}, {5, 10}, {7, 25}}, 7, true, 0},
        {"a card 25 above the dice", {3, 5}, {{3, 10}, {5, 10}, {7, 35}}, 7, true, 3},
        {"an absent card", {3, 5}, {{7, 500}}, 7, false, 0},
    };
    for (const Case& c : cases) {
        g_board.m_places.clear();
        for (auto [x, score] : c.scores)
            Score(x, score);
        CPlayer& player = Game().m_players[1];
        player.m_dice[0].m_nValue = c.dice[0];
        player.m_dice[1].m_nValue = c.dice[1];
        player.m_goldCards[1] = CCardRecord{};
        if (c.cardSteps)
            GiveCard(player, 1, 4, c.cardSteps);
        // Set after GiveCard so that the absent card keeps its 7 steps; the 500 on cell 7 must
        // then be ignored.
        player.m_goldCards[1].m_present = uint8_t(c.cardPresent);
        Game().m_phase = kPhaseChoose;

        // The choice must not draw from the generator, ties included.
        const uint64_t draws = g_random.Draws();
        Game().ChooseComputerMove();
        EXPECT_EQ(g_random.Draws(), draws) << c.what;
        EXPECT_EQ(Game().m_nChosenSlot, c.chosen) << c.what;
        EXPECT_EQ(Game().m_phase, kPhaseCount) << c.what;
        // The route runs from the start to the target at the slot's distance.
        const int32_t steps = c.chosen < 2 ? c.dice[c.chosen] : c.cardSteps;
        EXPECT_EQ(Game().m_computerPath[0], (CellPos{0, 0})) << c.what;
        EXPECT_EQ(Game().m_computerPath[steps], (CellPos{steps, 0})) << c.what;
    }
}

// The card in slot 0 is there to show that it is not spent. The phase still goes on to the move,
// with 0 steps and no slot chosen, and no frame passes.
TEST_F(ComputerMove, ASkippedMoveShowsSpendsAndDrawsNothing)
{
    GiveCard(Game().m_players[1], 0, 4, 3);
    Game().m_bSkipMove = 1;
    const uint64_t draws = g_random.Draws();
    const uint64_t frames = plat::headless::FrameCount();
    Game().ChooseComputerMove();
    EXPECT_EQ(Game().m_nSteps, 0);
    EXPECT_EQ(Game().m_phase, kPhaseMove);
    EXPECT_EQ(Game().m_nChosenSlot, -1);
    EXPECT_EQ(Game().m_players[1].m_goldCards[0].m_present, 1);
    EXPECT_EQ(g_random.Draws(), draws);
    EXPECT_EQ(plat::headless::FrameCount(), frames);
}

// The road has five cells, so throws of 9 and 12 both lead past its end. Slot 0 is still chosen,
// but the route must hold only the start.
TEST_F(ComputerMove, NoReachableCellWalksNoStaleCell)
{
    DrawBoard({"#####"}, {{0, 0}, {0, 0}});
    // Filling the route with a walkable cell makes leftovers visible: without the (-1,-1) written
    // after the start, the walk could head for (3,0).
    for (CellPos& cell : Game().m_computerPath)
        cell = {3, 0};  // an earlier route
    Game().m_players[1].m_dice[0].m_nValue = 9;
    Game().m_players[1].m_dice[1].m_nValue = 12;
    Game().ChooseComputerMove();
    EXPECT_EQ(Game().m_nChosenSlot, 0);
    EXPECT_EQ(Game().m_computerPath[0], (CellPos{0, 0}));
    EXPECT_EQ(Game().m_computerPath[1], (CellPos{-1, -1}));

    // Steps and phase are set by hand to start the walk. Even with 9 steps to go, the end mark
    // keeps the player on (0,0) and leaves his piece no waypoint.
    Game().m_nSteps = 9;
    Game().m_phase = kPhaseMove;
    Game().WalkCurrentPlayer();
    EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{0, 0}));
    EXPECT_EQ(g_board.FirstWaypoint(1), -1);
}
