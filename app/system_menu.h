// The system menu ("menu\m040.menu"), opened from the title as "選項" and
// from the board: the six options on scroll bars, and the ways to the card
// album, the records, the credits, saving and loading, handing the local
// player to the computer, and back. It slides in over the picture that was
// showing and out again, and writes the options file on every close.
#pragma once

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/transition.h"

class CMainDlg;

class CSystemMenu : public CMenuScreen {
public:
    ~CSystemMenu() override = default;

    // Reads "save\sysSet.dat" into g_settings (the defaults without it) and
    // sets the volumes of the music and effect groups.
    void LoadSettings();
    void SaveSettings();
    // Options to widgets: volumes in percent, the rest as they are.
    void ShowSettings();
    // Widgets to options; the volumes take effect at once.
    void ReadSettings();

    void Load(CMainDlg* mainDlg);
    // The Tag that closed the menu: "確定", "回主", "託管", "讀取" (a game was
    // loaded), or the last polled Tag when the window was closed.
    Tag Run();
    // Which of "儲存", "讀取" and "託管" can be used, by the game's phase,
    // current player and network state.
    void SetEntryStates();

    CMainDlg* m_pMainDlg = nullptr;
    TransitionPicture m_saved;  // the back buffer as the menu found it

private:
    // Frames of the menu over the saved picture while the origin moves by
    // 1, 3, 5 … pixels: up to its place, or down until it is 800 pixels below.
    void SlideIn();
    void SlideOut();
    void DrawFrame();
    // Runs the screen a widget opens; true when the menu closes with `result`.
    bool Dispatch(Tag chosen, Tag& result);
};
