// What the players must achieve to win the running stage ("menu\m102.menu").
// Only the name stands here so far: it shows nothing and returns at once.
#pragma once

class CMainDlg;

class CVictoryConditionScreen {
public:
    virtual ~CVictoryConditionScreen() = default;

    void Init(CMainDlg* mainDlg);
    void Run();
    void Close();

    CMainDlg* m_pMainDlg = nullptr;
};
