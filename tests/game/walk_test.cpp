// Walking a route: the road queued at once, the arrows at a fork, the end of
// a road, the longest walk, and Escape during a computer's walk.
#include <gtest/gtest.h>

#include "tests/game/turn_fixture.h"
#include "tests/support/screen_driver.h"

using namespace turn_test;

namespace {

// Right, down, left and up: the fork test lists the arrows in this order, so its {1, 1, 0, 0}
// means right and down.
constexpr Tag kArrows[4] = {"右00"_tag, "下00"_tag, "左00"_tag, "上00"_tag};

// Counts the stops a piece still has ahead, taking a slot that holds {-1, -1} as empty. The piece
// must be on the board, since the result of FindPiece is used unchecked.
int32_t WaypointsQueued(int32_t id)
{
    int32_t count = 0;
    for (const MapPoint& point : g_board.FindPiece(id)->waypoints)
        count += point != MapPoint{-1, -1};
    return count;
}

class Walk : public TurnTest {
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        Game().m_arrowScreen.Init(&m_dlg, &g_surface, &g_sound, &g_effects, &g_fonts);
        Game().m_arrowScreen.LoadMenuFile("menu\\arrw.menu");
        // No walk can write (-9, -9), so a cell that still holds it after a walk was never
        // reached.
        for (CellPos& cell : Game().m_walkPath)
            cell = {-9, -9};
    }

    // Starts the walk directly instead of through the game loop, so the step count and phase are
    // set here first. The current player is 0, under local control, as the base set-up leaves him.
    void WalkLocal(int32_t steps)
    {
        Game().m_nSteps = steps;
        Game().m_phase = kPhaseMove;
        Game().WalkCurrentPlayer();
    }
};

}  // namespace

TEST_F(Walk, AStraightRoadIsQueuedBeforeAnyFrame)
{
    DrawBoard({std::string(10, '#')}, {{0, 0}, {0, 0}});
    auto queued = std::make_shared<std::vector<int32_t>>();
    // The first entry is taken at the first frame: a road queued one cell at a time would show
    // fewer than 5 there.
    plat::headless::EveryFrame([queued] { queued->push_back(WaypointsQueued(0)); });
    WalkLocal(5);
    ASSERT_FALSE(queued->empty());
    EXPECT_EQ(queued->front(), 5);
    EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{5, 0}));
    EXPECT_EQ(Game().m_walkPath[5], (CellPos{5, 0}));
    // Cell 0 is the start, so five steps fill cells 0 to 5 and leave cell 6 alone.
    EXPECT_EQ(Game().m_walkPath[6], (CellPos{-9, -9}));
}

TEST_F(Walk, AForkShowsOnlyTheEnterableWaysForward)
{
    // The road forks at (2, 0): on to the right, or down.
    DrawBoard({"####",
               "  # "},
              {{0, 0}, {0, 0}});
    auto shown = std::make_shared<std::vector<int32_t>>();
    CMenuScreen& arrows = Game().m_arrowScreen;
    // A disabled left arrow tells that the question is up: the piece came from (1, 0), and the way
    // back is not offered. Up would leave the board.
    plat::headless::When([&arrows] { return arrows.FindWidget(kArrows[2])->state == kWidgetDisabled; }, [&arrows, shown] {
        for (Tag arrow : kArrows)
            shown->push_back(arrows.FindWidget(arrow)->state == kWidgetDisabled ? 0 : 1);
        screen_driver::ClickWidget(kArrows[1]);
    });
    // Two steps reach the fork, and the third takes the clicked way down to (2, 1).
    WalkLocal(3);
    EXPECT_EQ(*shown, (std::vector<int32_t>{1, 1, 0, 0}));
    EXPECT_EQ(Game().m_walkPath[3], (CellPos{2, 1}));
    EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{2, 1}));
}

TEST_F(Walk, ADeadEndEndsTheWalkWithTheCellsWalked)
{
    // Four cells from the start allow three steps; the other three of the six are dropped.
    DrawBoard({"####"}, {{0, 0}, {0, 0}});
    WalkLocal(6);
    EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{3, 0}));
    EXPECT_EQ(Game().m_walkPath[3], (CellPos{3, 0}));
    EXPECT_EQ(Game().m_walkPath[4], (CellPos{-9, -9}));
}

TEST_F(Walk, TwelveStepsAtMost)
{
    // A count of 40 is cut to 12, so both rounds must end on the same cell.
    for (int32_t steps : {12, 40}) {
        DrawBoard({std::string(20, '#')}, {{0, 0}, {0, 0}});
        WalkLocal(steps);
        EXPECT_EQ(Game().m_walkPath[0], (CellPos{0, 0}));
        EXPECT_EQ(Game().m_walkPath[12], (CellPos{12, 0})) << steps;
        EXPECT_EQ(Game().m_walkPath[13], (CellPos{-9, -9})) << steps;
        EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{12, 0})) << steps;
    }
}

TEST_F(Walk, EscapeGivesTheLocalPlayerOnComputerControlHisGameBack)
{
    // Player 0 is taken back from computer control in the first round and is already local in the
    // second. Player 1, whose walk is interrupted, stays a computer and still reaches his fourth
    // cell.
    for (Tag localControl : {kControlComputer, kControlLocal}) {
        DrawBoard({std::string(10, '#')}, {{0, 0}, {0, 0}});
        Game().m_players[0].m_control = localControl;
        Game().m_nCurrentPlayer = 1;
        for (int32_t k = 0; k < kWalkPathLength; ++k)
            Game().m_computerPath[k] = k <= 4 ? CellPos{k, 0} : CellPos{-1, -1};
        // Counted from the current frame, because the frame counter runs on from one round to the
        // next.
        plat::headless::AtFrame(plat::headless::FrameCount() + 3, [] { plat::headless::SetKeyDown(plat::VK_ESCAPE, true); });
        Game().m_nSteps = 4;
        Game().WalkCurrentPlayer();
        // Released here, or the key would already be down when the second round starts.
        plat::headless::SetKeyDown(plat::VK_ESCAPE, false);
        EXPECT_EQ(Game().m_players[0].m_control, kControlLocal);
        EXPECT_EQ(Game().m_players[1].m_control, kControlComputer);
        EXPECT_EQ(Game().GetCurrentPlayerPos(), (CellPos{4, 0}));
    }
}
