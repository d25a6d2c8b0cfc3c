// Setting up a fight: cells, placement from grids, ids and movement tests.
#include <gtest/gtest.h>

#include "content/fight_writer.h"
#include "tests/battle/fight_fixture.h"

using namespace fight_test;

namespace {

class FightSetup : public FightFixture {
protected:
    // One grid: soldiers 1, 2, 3 and 5, the general at row 2, column 5.
    void WriteSmallGrid()
    {
        FormationGrid grid;
        grid.id = "gr00"_tag;
        grid.cells[0 * kGridColumns + 0] = 1;
        grid.cells[0 * kGridColumns + 1] = 2;
        grid.cells[1 * kGridColumns + 0] = 3;
        grid.cells[3 * kGridColumns + 3] = 5;
        grid.cells[2 * kGridColumns + 5] = -1;
        WriteFile("data\\Fight\\array.csc", content::FormationGridsScript({&grid, 1}));
    }
    std::vector<std::tuple<Tag, int32_t, int32_t>> Units() const
    {
        std::vector<std::tuple<Tag, int32_t, int32_t>> out;
        for (const FightUnit& u : m_engine.m_units)
            out.emplace_back(u.kind, u.x, u.y);
        return out;
    }
};

}  // namespace

TEST(FightCells, CellOfTruncatesTowardZero)
{
    struct Case {
        int32_t x, y, column, row;
    };
    const Case cases[] = {{-21, 0, 35, 0}, {19, 0, 35, 0}, {-59, 0, 35, 0}, {-60, 0, 34, 0}, {20, 0, 36, 0},
                          {-1200, 0, 6, 0}, {1200, 0, 65, 0}, {-720, 600, 18, 10}, {720, 600, 53, 10}, {0, 29, 35, 0},
                          {0, 30, 35, 1}, {0, 900, 35, 15}};
    for (const Case& c : cases) {
        const FightPoint cell = CFightEngine::CellOf(c.x, c.y);
        EXPECT_EQ(cell.x, c.column) << c.x;
        EXPECT_EQ(cell.y, c.row) << c.y;
    }
    // CellToPos is not CellOf's inverse below column 35.
    const FightPoint pos = CFightEngine::CellToPos(34, 2);
    EXPECT_EQ(pos.x, -40);
    EXPECT_EQ(pos.y, 120);
    EXPECT_EQ(CFightEngine::CellOf(pos.x, pos.y).x, 35);
    EXPECT_EQ(CFightEngine::CellOf(CFightEngine::CellToPos(40, 0).x, 0).x, 40);
}

TEST_F(FightSetup, ADuelStartsTheGeneralsInTheirCellsWithoutDrawing)
{
    Duel();
    ASSERT_EQ(m_engine.m_units.size(), 2u);
    const FightUnit& left = m_engine.m_units[0];
    const FightUnit& right = m_engine.m_units[1];
    EXPECT_EQ(left.kind, kUnitLeftGeneral);
    EXPECT_EQ(right.kind, kUnitRightGeneral);
    EXPECT_EQ(CFightEngine::CellOf(left.x, left.y).x, 18);
    EXPECT_EQ(CFightEngine::CellOf(right.x, right.y).x, 53);
    EXPECT_EQ(CFightEngine::CellOf(right.x, right.y).y, 10);
    EXPECT_EQ(left.hp, 200);
    EXPECT_EQ(left.unitClass, 3);
    EXPECT_EQ(m_engine.m_contact, 1);
    EXPECT_EQ(m_engine.m_army, 0);
    EXPECT_EQ(g_random.Draws(), 0u);
    // Both generals mark their 3 x 3 blocks.
    EXPECT_EQ(m_engine.m_occupancy[9][17], left.id + 1);
    EXPECT_EQ(m_engine.m_occupancy[11][19], left.id + 1);
    EXPECT_EQ(m_engine.m_occupancy[10][52], right.id + 1);
    EXPECT_EQ(m_engine.m_occupancy[10][20], 0);
    // Both sides serve computer players with their gold cards.
    EXPECT_EQ(m_engine.m_goldCards[0], m_dlg.m_game.m_players[0].m_goldCards);
    EXPECT_EQ(m_engine.m_humanSide, -1);
}

TEST_F(FightSetup, SoldiersArePlacedFromTheGridsWithOneDrawEach)
{
    WriteSmallGrid();
    Army(3, 0);
    // Left: soldiers 1, 2, 3 (5 is above the troops) and the general, row by row.
    const uint32_t seed = 1234;
    GameSrand(seed);
    const int32_t draws[3] = {GameRand(), GameRand(), GameRand()};
    const auto kind = [](int32_t draw) { return draw % 2 == 0 ? kUnitSoldier01 : kUnitSoldier00; };
    const std::vector<std::tuple<Tag, int32_t, int32_t>> expected = {
        {kind(draws[0]), -1200, 0},   {kind(draws[1]), -1160, 0}, {kind(draws[2]), -1200, 60},
        {kUnitLeftGeneral, -1000, 120}, {kUnitRightGeneral, 1000, 120},
    };
    EXPECT_EQ(Units(), expected);
    EXPECT_EQ(g_random.Draws(), 6u);  // three soldiers, then the three draws of this test
    EXPECT_EQ(m_troops[0], 3);
    EXPECT_EQ(m_engine.m_contact, 0);
    // Ids are dense; a removed unit's id is given again.
    for (size_t i = 0; i < m_engine.m_units.size(); ++i)
        EXPECT_EQ(m_engine.m_units[i].id, int32_t(i));
    m_engine.m_units.erase(m_engine.m_units.begin() + 3);
    EXPECT_EQ(m_engine.AddUnit(kUnitArrow, 0, 50, 0, 0), 3);
    EXPECT_EQ(m_engine.NewUnitId(), 5);
}

TEST_F(FightSetup, FormationsAndWarriorsOutOfRange)
{
    // A formation outside 0..6 takes grid 0; one past the grids the first grid.
    WriteSmallGrid();
    Army(0, 0, 9, 4);
    EXPECT_EQ(m_engine.m_orderOrFormation[0], 0);
    EXPECT_EQ(m_engine.m_orderOrFormation[1], 4);
    const std::vector<std::tuple<Tag, int32_t, int32_t>> generals = {{kUnitLeftGeneral, -1000, 120},
                                                                      {kUnitRightGeneral, 1000, 120}};
    EXPECT_EQ(Units(), generals);
    m_engine.ReleaseBattle();

    // No grids at all: each general alone where a duel starts him.
    std::filesystem::remove(m_dir.Path() / "data" / "Fight" / "array.csc");
    Army(50, 50);
    const std::vector<std::tuple<Tag, int32_t, int32_t>> alone = {{kUnitLeftGeneral, -720, 600},
                                                                   {kUnitRightGeneral, 720, 600}};
    EXPECT_EQ(Units(), alone);
    m_engine.ReleaseBattle();

    // A warrior id outside the table: that side has no general and has lost.
    m_engine.Setup(&m_dlg, 10, 200, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(m_engine.m_result, kFightLeftWins);
    ASSERT_EQ(m_engine.m_units.size(), 1u);
    EXPECT_EQ(m_engine.Run(), kFightLeftWins);
    EXPECT_EQ(m_engine.m_frame, 0u);
    EXPECT_EQ(g_warriors[10].m_record[0], 1);
    m_engine.ReleaseBattle();
    m_engine.Setup(&m_dlg, -1, 11, nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(m_engine.Run(), kFightRightWins);
}

TEST_F(FightSetup, CanMoveTo)
{
    Duel();
    // A soldier of each side beside the generals.
    const int32_t leftSoldier = m_engine.AddUnit(kUnitSoldier00, 0, 50, -640, 600);  // column 20
    const int32_t rightSoldier = m_engine.AddUnit(kUnitSoldier02, 1, 50, 640, 600);  // column 51
    m_engine.RebuildOccupancy();
    const FightUnit& leftGeneral = m_engine.m_units[0];
    const FightUnit& rightGeneral = m_engine.m_units[1];
    const FightUnit& left = *m_engine.FindUnitById(leftSoldier);
    const FightUnit& right = *m_engine.FindUnitById(rightSoldier);
    struct Case {
        const FightUnit* unit;
        int32_t x, y, allowed;
        const char* what;
    };
    const Case cases[] = {
        {&left, -1500, 600, 0, "off the field"},
        {&left, 0, -60, 1, "y -60 still in row 0 (truncation)"},
        {&left, 0, -90, 0, "above row 0"},
        {&left, -720, 600, 1, "onto its own general"},
        {&left, 720, 600, 0, "onto the enemy general"},
        {&left, 640, 600, 0, "onto an enemy soldier"},
        {&right, -640, 600, 0, "onto another soldier"},
        {&leftGeneral, -680, 600, 1, "a general over his own soldier"},
        {&leftGeneral, 600, 600, 0, "a general's block touching an enemy soldier"},
        {&leftGeneral, -720, 0, 0, "a general's block off the field"},
        {&rightGeneral, 680, 600, 1, "a general over his own soldier"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_engine.CanMoveTo(c.x, c.y, *c.unit), c.allowed) << c.what;
    // A holder that died since the last rebuild no longer blocks a soldier;
    // one at 0 no longer blocks a general either.
    m_engine.FindUnitById(rightSoldier)->hp = 0;
    EXPECT_EQ(m_engine.CanMoveTo(640, 600, left), 1);
    EXPECT_EQ(m_engine.CanMoveTo(600, 600, leftGeneral), 1);
}
