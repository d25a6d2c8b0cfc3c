// The defeat screen shown when a stage is lost. Stands in until the front
// end's defeat screen is built: it shows nothing.
#pragma once

class CMainDlg;

class CDefeatScreen {
public:
    virtual ~CDefeatScreen() = default;

    void Load(CMainDlg* mainDlg);
    void Run();
    void Close();
};
