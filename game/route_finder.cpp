/*
 * Grows a tree of walkable routes from a starting cell, breadth first, and gives each reached cell
 * a score from the place on it. Begin allocates the records and plants the root, Expand appends
 * neighbours until the depth limit or the capacity stops it, and GetPath turns a record back into
 * a list of cells. Each record is one way of reaching a cell, so the same cell can appear several
 * times. End frees the records, and paths must be read before that.
 */
#include "game/route_finder.h"

#include "app/startup_tables.h"
#include "engine/frame.h"
#include "game/board.h"
#include "game/economy.h"

void CRouteFinder::Begin(int32_t x, int32_t y, int32_t backDir, int32_t lordId)
{
    m_bActive = 1;
    m_pNodes = std::make_unique<RouteNode[]>(kRouteNodeCapacity);
    m_nNodes = 0;
    m_nBackDir = backDir;
    AddNode(0, x, y);
    m_nLordId = lordId;
}

void CRouteFinder::End()
{
    m_bActive = 0;
    m_pNodes.reset();
    m_nNodes = 0;
}

// Codes are 0 for x rising, 1 for y rising, 2 for x falling and 3 for y falling. A difference in x
// decides before y, so (5, 5) to (4, 9) gives 2.
int32_t CRouteFinder::GetDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    if (x1 == x2 && y1 == y2)
        return m_nBackDir;
    if (x2 > x1)
        return 0;
    if (x2 < x1)
        return 2;
    return y2 > y1 ? 1 : 3;
}

int32_t CRouteFinder::AddNode(int32_t parent, int32_t x, int32_t y)
{
    if (!m_pNodes || m_nNodes >= kRouteNodeCapacity || parent < 0 || parent >= kRouteNodeCapacity)
        return 0;
    const bool root = m_nNodes == 0;
    if (!root) {
        const RouteNode& rootNode = m_pNodes[0];
        // The direction is taken from the new cell towards the root: with the root on (5, 5) and
        // m_nBackDir 2, a first step to (6, 5) is refused.
        if (parent == 0 && GetDirection(x, y, rootNode.x, rootNode.y) == m_nBackDir)
            return 0;
        // Never straight back onto the cell just left. The root has no such
        // cell: comparing it with the empty record 0 refused a root on (0, 0).
        const RouteNode& left = m_pNodes[m_pNodes[parent].parent];
        // Only the immediate step back is refused; a route may return to a cell by way of a loop.
        // For a child of the root, left is the root itself, because the root's parent is 0.
        if (left.x == x && left.y == y)
            return 0;
    }
    RouteNode& node = m_pNodes[m_nNodes];
    node.index = m_nNodes;
    node.parent = parent;
    node.x = x;
    node.y = y;
    node.depth = root ? 0 : m_pNodes[parent].depth + 1;
    // A record at the depth limit is kept as an end point but starts closed, so nothing grows from
    // it.
    node.open = uint8_t(node.depth < kRouteMaxDepth);
    node.score = ScoreCell(x, y);
    ++m_nNodes;
    return 1;
}

void CRouteFinder::Expand()
{
    m_bActive = 1;
    if (!m_pNodes)
        return;
    // The steps stand in the order of GetDirection's codes 0 to 3, and they fix the order in which
    // records are appended.
    static constexpr int32_t kSteps[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    int32_t next = 0;  // every record below this one is expanded: records are only appended
    while (!g_quitFlag) {
        while (next < m_nNodes && !m_pNodes[next].open)
            ++next;
        if (next >= m_nNodes)
            break;
        // The reference stays valid while AddNode appends, since the array has its full capacity
        // from the start and is not moved.
        RouteNode& node = m_pNodes[next];
        for (const auto& step : kSteps) {
            const int32_t nx = node.x + step[0], ny = node.y + step[1];
            const Cell* cell = g_board.GetCell(nx, ny);
            if (cell && cell->walkable)
                AddNode(next, nx, ny);
        }
        // Closed even if AddNode refused every neighbour, so the loop also ends once the capacity
        // is used up.
        node.open = 0;
    }
}

int32_t CRouteFinder::GetPath(CellPos* points, int32_t index) const
{
    if (!m_pNodes || index < 0 || index >= m_nNodes)
        return 0;
    // The caller's array needs depth + 1 entries. At depth 3 the loop fills points[3] down to
    // points[0], which is the starting cell.
    const int32_t count = m_pNodes[index].depth + 1;
    int32_t at = index;
    for (int32_t d = count - 1; d >= 0; --d) {
        points[d] = {m_pNodes[at].x, m_pNodes[at].y};
        at = m_pNodes[at].parent;
    }
    return count;
}

namespace {

// 0 nobody, 1 the finder's lord, 2 another lord.
int32_t OwnerRelation(int32_t ownerCode, int32_t lordId)
{
    if (ownerCode == 0)
        return 0;
    return ownerCode == lordId + 1 ? 1 : 2;
}

}  // namespace

// Picks a row from the kind of place and its owner relation, and for shops and special fields a
// column from the home city's owner. Another lord's shop whose home city belongs to the finder's
// lord reads table[6 + 2][1 + 1]. A cell without a place, or with a kind not handled here, scores
// -1.
int32_t CRouteFinder::ScoreCell(int32_t x, int32_t y) const
{
    const Place* place = g_board.FindPlace(x, y);
    if (!place)
        return -1;
    const auto& table = g_placeAiTable;
    const int32_t owner = OwnerRelation(place->ownerCode, m_nLordId);
    // Shops and special fields read the column of their home city's owner; a
    // place without a home city counts as nobody's.
    auto homeColumn = [&] {
        const Place* home = g_board.FindPlace(place->homeX, place->homeY);
        return 1 + (home ? OwnerRelation(home->ownerCode, m_nLordId) : 0);
    };
    if (place->kind == kPlaceCity) {
        if (owner == 0)
            return SumDistrictLevels(x, y) + table[0][1];
        // A treasury of 1000 and food of 400 add 50 + 20 to the table value.
        return place->treasury / 20 + (owner == 1 ? table[1][2] : table[2][3]) + place->food / 20;
    }
    if (place->kind == kPlaceSpecialField) {
        const int32_t c = homeColumn();
        if (owner == 0)
            return GetShopPrice(x, y) / 100 + table[3][c] + GetShopToll(x, y) / 100;
        return table[3 + owner][c];
    }
    if (place->kind == kPlaceShop)
        return table[6 + owner][homeColumn()];
    if (place->kind == kPlaceSpecialRoad)
        return table[9 + owner][1];
    if (place->kind == kPlaceFieldRoad)
        return table[12 + owner][1];
    return -1;
}
