// The small map drawn in the board view.
// Only the name stands here so far; the class is filled in later.
#pragma once

struct SurfaceInfo;

class CSmallMap {
public:
    virtual ~CSmallMap() = default;

    // Draws nothing until the panel is built.
    void Draw(const SurfaceInfo&) {}
};
