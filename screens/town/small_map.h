// The small map drawn in the board view.
// Only the name stands here so far; the class is filled in later.
#pragma once

struct SurfaceInfo;
class CMainDlg;

class CSmallMap {
public:
    virtual ~CSmallMap() = default;

    // Draws nothing until the panel is built.
    void Draw(const SurfaceInfo&) {}
    // Loads the small map of the board's map file.
    void Load(CMainDlg* mainDlg);
    void Unload();
};
