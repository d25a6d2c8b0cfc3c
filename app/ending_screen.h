// The ending of a story chapter: its scenes and the result pages of the four
// stages. Stand-in until it is built: it shows nothing.
#pragma once

class CMainDlg;

class CEndingScreen {
public:
    void Load(CMainDlg* mainDlg);
    void Play();
    void Close();
};
