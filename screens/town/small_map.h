// The small map drawn in the board view.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CSmallMap {
public:
    virtual ~CSmallMap() = default;
};
