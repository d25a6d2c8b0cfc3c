// The victory ending: its scenes over the ending's pictures and music.
// Only the name stands here so far: it plays nothing and returns at once.
#pragma once

class CMainDlg;

class CEndingScreen {
public:
    virtual ~CEndingScreen() = default;

    void Load(CMainDlg* mainDlg);
    void PlayScenes();
    void Unload();

    CMainDlg* m_pMainDlg = nullptr;
};
