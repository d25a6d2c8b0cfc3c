// The route finder of the choice phase: every walk a lord's piece can make from
// its cell in at most 12 steps, never turning straight back, with a score for
// each cell reached (how much a computer player would like to stop there).
#pragma once

#include <cstdint>
#include <memory>

struct CellPos;

inline constexpr int32_t kRouteNodeCapacity = 65;
inline constexpr int32_t kRouteMaxDepth = 12;

// One cell reached by a walk from the root.
struct RouteNode {
    int32_t index = 0;   // the record's own position in the buffer
    int32_t parent = 0;  // the record it was reached from; 0 for the root
    int32_t x = 0;       // the cell
    int32_t y = 0;
    int32_t depth = 0;   // steps from the root
    uint8_t open = 0;    // 1 while still to be expanded
    int32_t score = 0;   // how much a computer player likes to stop here
};

class CRouteFinder {
public:
    CRouteFinder() = default;
    virtual ~CRouteFinder() = default;
    CRouteFinder(const CRouteFinder&) = delete;
    CRouteFinder& operator=(const CRouteFinder&) = delete;

    // Starts a search from cell (x, y) for a piece facing backDir: a new
    // zero-filled buffer holding the root only. The root is scored against the
    // previous lord id (nothing reads its score).
    void Begin(int32_t x, int32_t y, int32_t backDir, int32_t lordId);
    // Builds the whole tree breadth first, until every record is expanded,
    // the buffer is full, or the window is closed.
    void Expand();
    // Writes the cells from the root to record `index` into points[0..depth];
    // points must hold depth + 1 cells. Returns the number written: 0 for an
    // index that is no record.
    int32_t GetPath(CellPos* points, int32_t index) const;
    // Frees the records.
    void End();

    // 1 when added, 0 when refused (buffer full, back against the facing on
    // the first step, or back onto the cell just left).
    int32_t AddNode(int32_t parent, int32_t x, int32_t y);
    int32_t ScoreCell(int32_t x, int32_t y) const;
    // The direction from cell 1 toward cell 2 (x before y); the facing when equal.
    int32_t GetDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;

    int32_t m_bActive = 0;
    int32_t m_nLordId = 0;
    int32_t m_nBackDir = 0;
    std::unique_ptr<RouteNode[]> m_pNodes;  // exactly kRouteNodeCapacity records while a search exists
    int32_t m_nNodes = 0;
};
