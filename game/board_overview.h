// The board overview panel: a place's facts when the mouse rests on the board.
// Only the name stands here so far; the class is filled in later.
#pragma once

struct SurfaceInfo;
class CMainDlg;

class CBoardOverviewScreen {
public:
    virtual ~CBoardOverviewScreen() = default;

    // Draws nothing until the panel is built.
    void Draw(const SurfaceInfo&) {}
    void Open(CMainDlg* mainDlg);
    void Close();
};
