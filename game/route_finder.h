// The route finder of the choice phase: reachable cells at a number of steps.
// Only the node record the board's movement marks read stands here so far;
// the class is filled in later.
#pragma once

#include <cstdint>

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
    virtual ~CRouteFinder() = default;
};
