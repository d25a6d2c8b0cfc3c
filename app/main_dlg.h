// The application object and the main dialog, whose initialisation is the
// program's main routine: start-up, intro, the title loop and its choices,
// and shut-down in a fixed order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/game.h"
#include "platform/platform.h"

class CMainDlg {
public:
    CMainDlg();
    ~CMainDlg();
    CMainDlg(const CMainDlg&) = delete;
    CMainDlg& operator=(const CMainDlg&) = delete;

    // The main routine; returns at shut-down.
    int32_t OnInitDialog();

    // The dialog's window procedure for a dispatched message.
    static void DispatchWindowMessage(const plat::Message& msg);
    static void OnClose();
    static void OnPaint();
    void ForceForeground();

    // Start-up tables (sound effects, fonts, computer weights).
    void LoadSoundEffects();
    void LoadFontTable();
    void LoadPlaceAiTable();
    void FreeSoundEffects();
    void FreeFontTable();

    // One frame of the board with nothing over it.
    void DrawBoardFrame();

    // Dispatches one Tag of the title screen; false when the title loop ends.
    bool DispatchTitleChoice(Tag choice);
    // The end of a network game: the notice that a player left (his name; ""
    // when unknown), and a host's relay kept open until the others have left.
    void ShowDepartureNotice(const std::string& player);
    void WaitForMembersToLeave();

    CGame m_game;
    int32_t m_nChapter = 0;
    int32_t m_nStageInChapter = 0;
    int32_t m_nMission = 0;
    int32_t m_nStage = 0;
    int32_t m_nLord = 0;
    std::string m_stageTexts[30];
    uint8_t m_bFreeGame = 0;
    uint8_t m_bHost = 0;
    uint32_t m_dwStartTick = 0;
    // The program's exit status: 1 when the data in its folder could not be used.
    int32_t m_nExitStatus = 0;

private:
    void RunOptionsMenu();
    void RunProgressScreen();
    void RunStoryChoice();
    void RunFreeChoice();
    void RunNetworkBranch();
    void StartNewGame(int32_t netGame);
    void StartLoadedGame();
    void ShutDown();
};

class CGameApp {
public:
    // Admits one running instance and, when the working folder holds the files
    // the start-up needs, runs the main dialog; else it says which file is
    // missing. Always false, so the application ends when it returns.
    bool InitInstance();

    // The program's exit status: 0, or 1 when its data could not be used.
    int32_t m_nExitStatus = 0;
};

// The short debug log: the last ten formatted lines.
class CDebugLines {
public:
    void Add(std::string line);
    void Clear() { m_count = 0; m_next = 0; }
    size_t Count() const { return m_count; }
    // Line i, oldest first.
    const std::string& Line(size_t i) const { return m_lines[(m_next + 10 - m_count + i) % 10]; }

private:
    std::string m_lines[10];
    size_t m_count = 0;
    size_t m_next = 0;
};

extern CDebugLines g_debugLines;
