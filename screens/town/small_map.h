// The small map drawn in the board view.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CSmallMap {
public:
    virtual ~CSmallMap() = default;

    // Loads the small map of the board's map file.
    void Load(CMainDlg* mainDlg);
    void Unload();
};
