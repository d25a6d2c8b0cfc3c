// The intro. Stand-in until the front end is built: plays nothing.
#pragma once

class CMainDlg;

class CIntroPlayer {
public:
    void Load(CMainDlg* dlg);
    void Run();
    void Close();
};
