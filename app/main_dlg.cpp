#include "app/main_dlg.h"

#include "app/data_folder.h"
#include "app/intro_player.h"
#include "app/lord_screens.h"
#include "app/system_menu.h"
#include "app/title_screen.h"
#include "base/big5.h"
#include "engine/chat.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/save_load_screen.h"
#include "net/net_screens.h"
#include "net/net_session.h"
#include "screens/town/building_screens.h"

CDebugLines g_debugLines;

namespace {

// The dialog whose messages the data-script loaders pump.
CMainDlg* s_pumpParent = nullptr;

}  // namespace

void CDebugLines::Add(std::string line)
{
    m_lines[m_next] = std::move(line);
    m_next = (m_next + 1) % 10;
    if (m_count < 10)
        ++m_count;
}

CMainDlg::CMainDlg() = default;
CMainDlg::~CMainDlg() = default;

// --- window messages ----------------------------------------------------------------

void CMainDlg::DispatchWindowMessage(const plat::Message& msg)
{
    switch (msg.message) {
    case plat::WM_CLOSE:
        OnClose();
        break;
    case plat::WM_PAINT:
        OnPaint();
        break;
    default:
        break;
    }
}

void CMainDlg::OnClose() { g_quitFlag = 1; }

void CMainDlg::OnPaint() { g_surface.Present(); }

void CMainDlg::ForceForeground() { plat::RaiseWindow(); }

void CMainDlg::DrawBoardFrame()
{
    m_game.DrawFrame(g_surface.Info());
    EndFrame();
}

// --- the main routine ------------------------------------------------------------------

int32_t CMainDlg::OnInitDialog()
{
    g_debugLines.Clear();
    // Loaders walking data-script cells take one window message per cell, as a
    // screen of this dialog does (waiting while the window is inactive).
    s_pumpParent = this;
    g_cellPumpHook = [] { PumpFrameMessage(s_pumpParent); };
    g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
    g_surface.Create(800, 600, true, true);
    plat::ShowSystemCursor(false);
    g_sound.Create(this);
    {
        CSystemMenu options;
        options.LoadSettings();
    }
    LoadSoundEffects();
    LoadFontTable();
    LoadPlaceAiTable();
    g_cursor.Load("rla\\CUSR.rla", g_cursorAnimation, false);
    g_cursor.Attach(&g_cursorAnimation);
    g_chat.Open(this);
    m_nLord = 0;
    ForceForeground();

    CIntroPlayer intro;
    intro.Load(this);
    intro.Run();
    intro.Close();

    if (!g_quitFlag) {
        for (;;) {
            bool goOn;
            {
                CTitleScreen title;
                title.Load(this);
                if (!title.HasWidgetToPress()) {
                    title.Unload();
                    ReportUnusableData(kTitleMenuPath, DataFault::Unusable);
                    m_nExitStatus = 1;
                    break;
                }
                const Tag choice = title.Run();
                title.Unload();
                goOn = DispatchTitleChoice(choice);
            }
            if (!goOn || g_quitFlag)
                break;
        }
    }
    ShutDown();
    g_cellPumpHook = nullptr;
    g_windowMessageHandler = nullptr;
    s_pumpParent = nullptr;
    return 1;
}

void CMainDlg::ShutDown()
{
    m_game.m_nCurrentPlayer = 0;
    g_chat.Close();
    PlayBackgroundMusic("", true);
    CSurface::FreeAnimation(g_cursorAnimation);
    FreeFontTable();
    FreeSoundEffects();
    FreeBuildingScreens();
    g_sound.Release();
    g_surface.Destroy();
    g_debugLines.Clear();
}

// --- the title's choices ------------------------------------------------------------------

bool CMainDlg::DispatchTitleChoice(Tag choice)
{
    switch (choice) {
    case "選項"_tag:
        RunOptionsMenu();
        break;
    case "進度"_tag:
        RunProgressScreen();
        break;
    case "劇情"_tag:
        RunStoryChoice();
        break;
    case "自由"_tag:
        RunFreeChoice();
        break;
    case "多人"_tag:
        RunNetworkBranch();
        break;
    case "結束"_tag:
        return false;
    default:
        break;
    }
    return true;
}

void CMainDlg::RunOptionsMenu()
{
    m_game.m_phase = "XXXX"_tag;
    CSystemMenu menu;
    menu.Load(this);
    const Tag result = menu.Run();
    menu.Unload();
    if (result == "讀取"_tag)
        StartLoadedGame();
}

void CMainDlg::RunProgressScreen()
{
    m_game.m_phase = "XXXX"_tag;
    CSaveLoadScreen screen;
    screen.Open(this);
    const Tag result = screen.Run(0);
    screen.Close();
    if (result == "載入"_tag)
        StartLoadedGame();
}

void CMainDlg::RunStoryChoice()
{
    m_bFreeGame = 0;
    CStoryLordScreen screen;
    screen.Load(this);
    const Tag result = screen.Run();
    const int32_t lord = screen.m_nLord;
    screen.Close();
    if (result == "確定"_tag) {
        m_dwStartTick = plat::GetTickCount();
        m_nChapter = lord;
        m_nStageInChapter = 0;
        StartNewGame(0);
    }
}

void CMainDlg::RunFreeChoice()
{
    m_bFreeGame = 1;
    CSelectLordScreen screen;
    screen.Load(this);
    const Tag result = screen.Run();
    // The choices are copied whatever the result.
    m_nStage = screen.m_stagePanel.m_nStage;
    m_nMission = screen.m_stagePanel.m_nMission;
    m_nLord = screen.m_nLord;
    for (int i = 0; i < 30; ++i)
        m_stageTexts[i] = screen.m_stagePanel.m_texts[i];
    screen.Close();
    if (result == "確定"_tag) {
        m_dwStartTick = plat::GetTickCount();
        g_board.Clear();
        StartNewGame(0);
    }
}

void CMainDlg::RunNetworkBranch()
{
    m_bFreeGame = 0;
    g_netSession.Create();
    g_netSync.Reset(this);

    // Runs the lobby and, on "確定", the network game.
    bool played = false;
    auto runLobby = [this, &played] {
        CNetLordScreen lobby;
        if (!lobby.Load(this))
            return;
        const Tag result = lobby.Run();
        m_nStage = lobby.m_stagePanel.m_nStage;
        m_nMission = lobby.m_stagePanel.m_nMission;
        for (int i = 0; i < 30; ++i)
            m_stageTexts[i] = lobby.m_stagePanel.m_texts[i];
        lobby.Close();
        if (result == "確定"_tag) {
            m_dwStartTick = plat::GetTickCount();
            g_board.Clear();
            StartNewGame(1);
            played = true;
        }
    };

    CNetProtocolScreen protocol;
    protocol.Load(this);
    const Tag protocolChoice = protocol.Run();
    protocol.Unload();
    if (protocolChoice == "ipx0"_tag)
        g_netSession.m_nProtocol = 1;
    else if (protocolChoice == "tcp0"_tag)
        g_netSession.m_nProtocol = 0;
    if (protocolChoice != "返回"_tag && !g_quitFlag) {
        CNetConnectScreen connect;
        connect.Load(this);
        const Tag connectChoice = connect.Run();
        connect.Unload();
        if (connectChoice == "建立"_tag) {
            m_bHost = 1;
            runLobby();
        } else if (connectChoice == "加入"_tag) {
            m_bHost = 0;
            // The session of the picked row, found where the search found it
            // (the typed address included); a pick beyond a shorter list joins nothing.
            const int32_t chosen = connect.m_nSelected;
            if (chosen >= 0 && size_t(chosen) < g_netSession.m_sessionNames.size() &&
                g_netSession.JoinFound(size_t(chosen)))
                runLobby();
        }
    }
    if (g_quitFlag == kQuitSessionLost) {
        // A machine left (or the link broke): the game is over here too.
        g_quitFlag = 0;
        const std::string departed = g_netSync.m_strDeparted;
        g_netSession.Close();
        ShowDepartureNotice(departed);
    } else if (played && g_netSession.m_bHost) {
        WaitForMembersToLeave();
    }
    g_netSession.Close();
    g_netSync.Clear();
}

namespace {

// The notice screen "menu\txtMenu.menu" with one label shown over the
// darkened frame; false when it has no such label.
bool DrawNotice(CMenuScreen& notice, CMainDlg* dlg, Tag label, const std::string& text)
{
    OpenProgramScreen(notice, dlg, "menu\\txtMenu.menu");
    if (!notice.FindLabel(label))
        return false;
    notice.ShowLabel(label, 1);
    notice.FormatLabel(label, text);
    return true;
}

}  // namespace

void CMainDlg::ShowDepartureNotice(const std::string& player)
{
    CMenuScreen notice;
    if (DrawNotice(notice, this, "離線"_tag, player.empty() ? std::string("對方"_b5) : player)) {
        CSurface::Darken(g_surface.Info(), 12);
        notice.Draw(g_surface.Info());
        EndFrame();
        WaitOrKey(2000);
    }
    notice.Unload();
}

// The host's machine relays the others' messages: its session stays open
// while anyone is linked to it, behind the "wait" notice. Closing the window
// meanwhile ends the session for them.
void CMainDlg::WaitForMembersToLeave()
{
    if (g_netSession.LinkedMembers() <= 0)
        return;
    CMenuScreen notice;
    DrawNotice(notice, this, "wait"_tag, std::string());
    CSurface::Darken(g_surface.Info(), 12);
    const SurfaceInfo dst = g_surface.Info();
    const std::vector<uint16_t> frozen(dst.pixels, dst.pixels + size_t(dst.width) * dst.height);
    while (!g_quitFlag && g_netSession.LinkedMembers() > 0) {
        PumpFrameMessage(this);
        // Their leaving is what this waits for, not the end of a game.
        if (g_quitFlag == kQuitSessionLost)
            g_quitFlag = 0;
        // What the others send is relayed by the transport; nothing of it is for this machine now.
        NetQueueEntry entry;
        while (g_netSession.m_pPlay3A && g_netSession.m_pPlay3A->Receive(entry)) {
        }
        std::copy(frozen.begin(), frozen.end(), dst.pixels);
        notice.Draw(dst);
        EndFrame();
        plat::Sleep(10);
    }
    notice.Unload();
}

// --- starting games ----------------------------------------------------------------------

void CMainDlg::StartNewGame(int32_t netGame)
{
    g_board.Init(&g_surface);
    m_game.StartGame(&g_surface, this, m_nChapter, m_nStageInChapter, netGame);
    m_game.RunGameLoop(this);
    m_game.ResetGame();
    g_board.Clear();
}

void CMainDlg::StartLoadedGame()
{
    // Only players who still have a piece on the board stand up: a player
    // eliminated before the save has none.
    for (int32_t i = 0; i < 4; ++i) {
        BoardPiece* piece = g_board.FindPiece(i);
        m_game.m_pPieces[i] = piece;
        if (piece != nullptr)
            piece->anim.SetAction("STOP"_tag);
    }
    const int32_t current = m_game.m_nCurrentPlayer;
    if (current >= 0 && current < 4 && m_game.m_pPieces[current] != nullptr)
        g_board.CenterOn(m_game.m_pPieces[current]->mapX, m_game.m_pPieces[current]->mapY);
    m_game.RunGameLoop(this);
    m_game.ResetGame();
    // The loaded game's pieces must not be found by the next game.
    g_board.Clear();
}

// --- the application -------------------------------------------------------------------------

bool CGameApp::InitInstance()
{
    if (!plat::AcquireInstanceLock("ZOV_PLAY"))
        return false;
    if (const std::string missing = FindMissingStartupFile(); !missing.empty()) {
        ReportUnusableData(missing, DataFault::Missing);
        m_nExitStatus = 1;
    } else {
        CMainDlg dlg;
        dlg.OnInitDialog();
        m_nExitStatus = dlg.m_nExitStatus;
    }
    plat::ReleaseInstanceLock();
    return false;
}
