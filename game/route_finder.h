// The route finder of the choice phase: reachable cells at a number of steps.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CRouteFinder {
public:
    virtual ~CRouteFinder() = default;
};
