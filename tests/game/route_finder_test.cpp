// The route finder on small written grids: which walks it lists, its limits
// and the scores it gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup_tables.h"
#include "game/economy.h"
#include "game/route_finder.h"
#include "tests/game/board_fixture.h"

using namespace board_test;

namespace {

// A grid drawn as rows of text: '#' walkable, anything else not.
void DrawGrid(const std::vector<std::string>& rows)
{
    g_board.m_places.clear();
    g_board.SetGridSize(int32_t(rows[0].size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            g_board.GetCell(int32_t(x), int32_t(y))->walkable = rows[y][x] == '#';
}

// One-cell place on (x, y) with the given owner code and home city cell.
Place& AddPlace(Tag kind, int32_t x, int32_t y, int32_t ownerCode, CellPos home)
{
    Place place = MakePlace(kind, kind, x, y);
    place.footprintOnly = 1;
    place.ownerCode = ownerCode;
    place.homeX = home.x;
    place.homeY = home.y;
    g_board.m_places.push_back(place);
    return g_board.m_places.back();
}

std::vector<CellPos> CellsAtDepth(const CRouteFinder& finder, int32_t depth)
{
    std::vector<CellPos> cells;
    for (int32_t i = 0; i < finder.m_nNodes; ++i)
        if (finder.m_pNodes[i].depth == depth)
            cells.push_back({finder.m_pNodes[i].x, finder.m_pNodes[i].y});
    return cells;
}

class RouteFinder : public testing::Test {
protected:
    void TearDown() override { m_finder.End(); }

    void Search(int32_t x, int32_t y, int32_t facing, int32_t lordId = 0)
    {
        m_finder.Begin(x, y, facing, lordId);
        m_finder.Expand();
    }

    CRouteFinder m_finder;
};

}  // namespace

TEST_F(RouteFinder, AStraightRoadListsOnlyTheCellsAhead)
{
    DrawGrid({"##########"});
    Search(3, 0, 0);
    ASSERT_EQ(m_finder.m_nNodes, 7);  // the root and x = 4..9
    for (int32_t i = 1; i < m_finder.m_nNodes; ++i) {
        EXPECT_EQ(m_finder.m_pNodes[i].x, 3 + i);
        EXPECT_EQ(m_finder.m_pNodes[i].depth, i);
    }
    // Facing the other way only the cells behind are listed.
    m_finder.End();
    Search(3, 0, 2);
    EXPECT_EQ(CellsAtDepth(m_finder, 3), (std::vector<CellPos>{{0, 0}}));
    EXPECT_EQ(m_finder.m_nNodes, 4);
}

TEST_F(RouteFinder, AFourCellLoopFromTheCornerAtTheOriginComesRoundToTheStart)
{
    DrawGrid({"##",
              "##"});
    // A root on (0, 0) is a root like any other.
    Search(0, 0, 1);
    EXPECT_EQ(CellsAtDepth(m_finder, 1), (std::vector<CellPos>{{1, 0}, {0, 1}}));
    EXPECT_EQ(CellsAtDepth(m_finder, 4), (std::vector<CellPos>{{0, 0}, {0, 0}}));
    // Two walks round the loop, one record each per depth, up to depth 12.
    EXPECT_EQ(m_finder.m_nNodes, 1 + 2 * kRouteMaxDepth);
    EXPECT_TRUE(CellsAtDepth(m_finder, 13).empty());

    // Facing 0 the first step may not lead back to x - 1, but the loop does.
    m_finder.End();
    DrawGrid({"###",
              "###"});
    Search(1, 0, 0);
    for (const CellPos& cell : CellsAtDepth(m_finder, 1))
        EXPECT_NE(cell, (CellPos{0, 0}));
    EXPECT_FALSE(CellsAtDepth(m_finder, 3).empty());
    bool behindLater = false;
    for (int32_t i = 0; i < m_finder.m_nNodes; ++i)
        behindLater |= m_finder.m_pNodes[i].x == 0 && m_finder.m_pNodes[i].y == 0;
    EXPECT_TRUE(behindLater);
}

TEST_F(RouteFinder, RecordsAtDepthTwelveAreClosed)
{
    DrawGrid({std::string(20, '#')});
    Search(0, 0, 0);
    ASSERT_EQ(m_finder.m_nNodes, 13);
    EXPECT_EQ(m_finder.m_pNodes[11].open, 0);  // expanded
    EXPECT_EQ(m_finder.m_pNodes[12].depth, 12);
    EXPECT_EQ(m_finder.m_pNodes[12].open, 0);  // never expanded
}

TEST_F(RouteFinder, AnOpenAreaFillsTheBufferAtSixtyFiveRecords)
{
    DrawGrid(std::vector<std::string>(10, std::string(10, '#')));
    Search(5, 5, 0);
    EXPECT_EQ(m_finder.m_nNodes, kRouteNodeCapacity);
    EXPECT_EQ(m_finder.AddNode(0, 6, 5), 0);
    EXPECT_EQ(m_finder.m_nNodes, kRouteNodeCapacity);
}

TEST_F(RouteFinder, GetPathWritesTheWalkFromTheRoot)
{
    DrawGrid({"#####"});
    Search(0, 0, 0);
    CellPos points[15];
    EXPECT_EQ(m_finder.GetPath(points, 0), 1);
    EXPECT_EQ(points[0], (CellPos{0, 0}));
    EXPECT_EQ(m_finder.GetPath(points, 3), 4);
    EXPECT_EQ(points[3], (CellPos{3, 0}));
    EXPECT_EQ(points[1], (CellPos{1, 0}));
    // No record there: nothing is written.
    points[0] = {-7, -7};
    EXPECT_EQ(m_finder.GetPath(points, m_finder.m_nNodes), 0);
    EXPECT_EQ(m_finder.GetPath(points, -1), 0);
    EXPECT_EQ(points[0], (CellPos{-7, -7}));
    m_finder.End();
    EXPECT_EQ(m_finder.GetPath(points, 0), 0);
}

TEST_F(RouteFinder, ScoresByKindOwnerAndHomeCity)
{
    DrawGrid({"##########"});
    for (int32_t r = 0; r < kPlaceAiRows; ++r)
        for (int32_t c = 0; c < 4; ++c)
            g_placeAiTable[r][c] = r * 10 + c;
    constexpr int32_t lord = 2, own = lord + 1, other = 5;
    Place& mine = AddPlace(kPlaceCity, 0, 0, own, {0, 0});
    mine.treasury = -39;  // truncates toward zero: -1
    mine.food = 45;
    Place& theirs = AddPlace(kPlaceCity, 1, 0, other, {1, 0});
    theirs.treasury = 400;
    AddPlace(kPlaceCity, 2, 0, 0, {2, 0});
    AddPlace(kPlaceSpecialField, 3, 0, own, {1, 0});   // own field, another lord's city
    AddPlace(kPlaceSpecialField, 4, 0, 0, {0, 0});     // nobody's field, own city
    AddPlace(kPlaceShop, 5, 0, other, {9, 9});         // another's shop without a home city
    AddPlace(kPlaceSpecialRoad, 6, 0, own, {6, 0});
    AddPlace(kPlaceFieldRoad, 7, 0, other, {7, 0});
    AddPlace(kPlaceShop, 8, 0, 0, {0, 0});             // nobody's shop, own city

    m_finder.Begin(0, 0, 0, lord);
    struct Case {
        int32_t x;
        int32_t score;
    };
    const Case cases[] = {
        {0, -1 + 12 + 2},
        {1, 20 + 23 + 0},
        {2, SumDistrictLevels(2, 0) + 1},
        {3, 43},
        {4, GetShopPrice(4, 0) / 100 + 32 + GetShopToll(4, 0) / 100},
        {5, 81},
        {6, 101},
        {7, 141},
        {8, 62},
        {9, -1},  // walkable, no place
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_finder.ScoreCell(c.x, 0), c.score) << "cell " << c.x;
}
