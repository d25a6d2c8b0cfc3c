// The bank: deposits, the monthly interest rate and its screen.
// Only the name stands here so far; the class is filled in later.
#pragma once

class CMainDlg;

class CBankScreen {
public:
    virtual ~CBankScreen() = default;

    void Load(CMainDlg* mainDlg);
    void Unload();
};
