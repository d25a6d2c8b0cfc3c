// Pieces on the board: waypoints, walking at the game speed, idle animations
// and references to pieces that leave the board.
#include <gtest/gtest.h>

#include <memory>

#include "app/settings.h"
#include "base/random.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "tests/game/board_fixture.h"

using board_test::LordAnimation;

namespace {

constexpr Tag kWalk = "WALK"_tag;
constexpr Tag kStop = "STOP"_tag;

class Pieces : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        g_board.SetGridSize(10, 10);
        g_board.m_pieces.clear();
    }
    // The pieces play the fixture's animation: none outlives it.
    void TearDown() override { g_board.m_pieces.clear(); }

    // Steps until the piece stands on its last waypoint, 51 ms apart.
    int32_t StepsToArrive(BoardPiece& piece, std::vector<int32_t>* xs = nullptr)
    {
        int32_t steps = 0;
        while (g_board.FirstWaypoint(piece.id) >= 0 && steps < 100) {
            plat::headless::AdvanceClock(51);
            const int32_t before = piece.mapX + piece.mapY;
            g_board.StepPieces();
            if (piece.mapX + piece.mapY != before) {
                ++steps;
                if (xs)
                    xs->push_back(piece.mapX);
            }
        }
        return steps;
    }

    Animation m_animation = LordAnimation();
};

}  // namespace

TEST_F(Pieces, AWalkToTheNextCellTakesStepsByTheGameSpeed)
{
    for (const auto& [speed, steps] : {std::pair{0, 8}, {1, 6}, {2, 5}}) {
        g_settings.gameSpeed = speed;
        BoardPiece* piece = g_board.AddPiece(speed, 0, 0, &m_animation);
        g_board.AddWaypointCell(speed, 1, 0);
        std::vector<int32_t> xs;
        EXPECT_EQ(StepsToArrive(*piece, &xs), steps) << "speed " << speed;
        EXPECT_EQ(piece->mapX, 102);
        EXPECT_EQ(piece->mapY, 34);
        if (speed == 0) {
            EXPECT_EQ(xs, (std::vector<int32_t>{43, 52, 61, 70, 79, 88, 97, 102}));
        }
    }
}

TEST_F(Pieces, APieceStepsOnlyWhenMoreThanFiftyMillisecondsHavePassed)
{
    g_settings.gameSpeed = 0;
    BoardPiece* piece = g_board.AddPiece(0, 0, 0, &m_animation);
    g_board.AddWaypointCell(0, 1, 0);
    plat::headless::AdvanceClock(50);
    g_board.StepPieces();
    EXPECT_EQ(piece->mapX, 34);
    plat::headless::AdvanceClock(1);
    g_board.StepPieces();
    EXPECT_EQ(piece->mapX, 43);
    EXPECT_EQ(piece->anim.GetAction(), kWalk);
    g_board.StepPieces();  // no time has passed
    EXPECT_EQ(piece->mapX, 43);
}

TEST_F(Pieces, WaypointEdgeCases)
{
    BoardPiece* piece = g_board.AddPiece(2, 3, 3, &m_animation);
    // Fifteen slots: a sixteenth waypoint is not stored, and the piece is still returned.
    for (int32_t i = 0; i < kWaypointSlots; ++i)
        g_board.AddWaypoint(2, i, 0);
    EXPECT_EQ(g_board.AddWaypoint(2, 99, 99), piece);
    EXPECT_EQ(piece->waypoints[kWaypointSlots - 1], (MapPoint{14, 0}));
    EXPECT_EQ(g_board.FirstWaypoint(2), 0);
    EXPECT_EQ(g_board.AddWaypoint(7, 1, 1), nullptr);
    EXPECT_EQ(g_board.FirstWaypoint(7), -1);

    // A waypoint on the piece's own position is freed; the piece stops where it is.
    g_board.PlacePieceAt(*piece, 3, 3);
    EXPECT_EQ(g_board.FirstWaypoint(2), -1);
    g_board.AddWaypointCell(2, 3, 3);
    plat::headless::AdvanceClock(51);
    g_board.StepPieces();
    EXPECT_EQ(g_board.FirstWaypoint(2), -1);
    EXPECT_EQ(piece->anim.GetAction(), kStop);
    EXPECT_EQ((MapPoint{piece->mapX, piece->mapY}), CellToMapPoint(3, 3));

    // A waypoint off both axes: the piece goes along x first (toward x - 1)
    // and is put on the waypoint when it passes it on that axis.
    g_settings.gameSpeed = 2;
    g_board.AddWaypoint(2, 210, 260);
    plat::headless::AdvanceClock(51);
    g_board.StepPieces();
    EXPECT_EQ(g_board.GetPieceDirection(2), 2);
    EXPECT_EQ((MapPoint{piece->mapX, piece->mapY}), (MapPoint{223, 238}));
    plat::headless::AdvanceClock(51);
    g_board.StepPieces();
    EXPECT_EQ((MapPoint{piece->mapX, piece->mapY}), (MapPoint{210, 260}));
}

TEST_F(Pieces, FindingTurningAndRemoving)
{
    g_board.AddPiece(0, 1, 1, &m_animation);
    g_board.AddPiece(101, 1, 1, &m_animation);
    g_board.AddPiece(1, 2, 5, &m_animation);
    EXPECT_EQ(g_board.PieceAtCell(1, 1)->id, 0);
    EXPECT_EQ(g_board.PieceAtCell(2, 5)->id, 1);
    EXPECT_EQ(g_board.PieceAtCell(5, 2), nullptr);

    g_board.SetPieceFrameSetById(1, 3);
    EXPECT_EQ(g_board.GetPieceDirection(1), 3);
    g_board.SetPieceActionById(1, "DEAD"_tag);
    EXPECT_EQ(g_board.FindPiece(1)->anim.GetAction(), "DEAD"_tag);

    g_board.RemovePiece(55);
    EXPECT_EQ(g_board.m_pieces.size(), 3u);
    EXPECT_EQ(g_board.GetPieceDirection(55), 0);
    g_board.RemovePiece(0);
    EXPECT_EQ(g_board.FindPiece(0), nullptr);
    EXPECT_EQ(g_board.PieceAtCell(1, 1)->id, 101);
}

// The game's piece references are held by id: removing one piece reads as
// none for that player and leaves the others on their own pieces, also
// before the next frame refreshes them.
TEST_F(Pieces, TheGamesPieceReferencesSurviveRemovals)
{
    auto game = std::make_unique<CGame>();
    for (int32_t i = 0; i < 3; ++i)
        game->m_pPieces[i] = g_board.AddPiece(i, i, 0, &m_animation);
    BoardPiece* third = game->m_pPieces[2];
    g_board.RemovePiece(1);
    EXPECT_EQ(game->m_pPieces[1], nullptr);
    EXPECT_EQ(game->m_pPieces[2], third);
    EXPECT_EQ(game->m_pPieces[2]->mapX, CellToMapPoint(2, 0).x);
    for (int32_t i = 0; i < 20; ++i)  // more pieces: the vector grows
        g_board.AddPiece(101 + i, 5, 5, &m_animation);
    EXPECT_EQ(game->m_pPieces[2], third);
}

TEST_F(Pieces, IdleAnimationsDrawFromTheTickSourceOnly)
{
    auto game = std::make_unique<CGame>();
    game->m_nPlayerCount = 2;
    game->m_turnOrder[0] = 0;
    game->m_turnOrder[1] = -1;  // out of the game
    BoardPiece* piece = g_board.AddPiece(0, 1, 1, &m_animation);
    g_board.AddPiece(1, 2, 2, &m_animation)->anim.SetAction("DEAD"_tag);
    const uint32_t tick = plat::GetTickCount();
    const uint64_t draws = g_random.Draws();

    const struct {
        int32_t r;
        Tag action;
    } cases[] = {{0, kStop},         {39, kStop},       {40, "DEAD"_tag},  {41, "STP2"_tag},
                 {69, "STP2"_tag},   {70, "DEAD"_tag},  {71, "STP3"_tag},  {99, "STP3"_tag}};
    for (const auto& c : cases) {
        piece->anim.SetAction("DEAD"_tag);
        g_tickRandom.SetSum(c.r - int32_t(tick));
        game->AnimateIdlePieces();
        EXPECT_EQ(piece->anim.GetAction(), c.action) << "r = " << c.r;
        EXPECT_EQ(g_tickRandom.Sum(), c.r);
    }
    EXPECT_EQ(game->m_pPieces[0], piece);
    EXPECT_EQ(g_board.FindPiece(1)->anim.GetAction(), "DEAD"_tag);  // not in the turn order
    EXPECT_EQ(g_random.Draws(), draws);

    // A walking piece is left alone, even with its sequence at its end.
    piece->anim.SetAction(kWalk);
    g_tickRandom.SetSum(-int32_t(tick));
    game->AnimateIdlePieces();
    EXPECT_EQ(piece->anim.GetAction(), kWalk);
    EXPECT_EQ(g_tickRandom.Sum(), -int32_t(tick));
}
