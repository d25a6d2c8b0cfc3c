// The recruit screen. Only what a road's recruiting visit calls stands here
// so far: a screen that a person leaves at once.
#pragma once

class CMainDlg;

class CRecruitScreen {
public:
    virtual ~CRecruitScreen() = default;

    void Init(CMainDlg* mainDlg) { m_pMainDlg = mainDlg; }
    // The screen of a person; nothing yet.
    void Run() {}

    CMainDlg* m_pMainDlg = nullptr;
};
