// The board overview panel: a place's facts when the mouse rests on the board.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CBoardOverviewScreen {
public:
    virtual ~CBoardOverviewScreen() = default;

    void Open(CMainDlg* mainDlg);
    void Close();
};
