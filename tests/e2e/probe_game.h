// What the probe programs of the whole-program runs share: a free game on the
// sample data in the real window, the status file the test script reads, and
// the board shown until the window is closed. Each probe is one source file.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"
#include "platform/platform.h"

namespace e2e_probe {

// Replaces "probe.txt" with one line.
inline void Say(const std::string& status)
{
    const std::string line = status + "\n";
    plat::WriteFileReplace("probe.txt", std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

// The program's window and a free game started on the first stage. Closing
// the window ends the probe, as it ends the game.
inline std::unique_ptr<CMainDlg> StartFreeGame()
{
    g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
    g_surface.Create(800, 600, true, false);
    g_sound.Create(nullptr);
    auto dlg = std::make_unique<CMainDlg>();
    dlg->LoadSoundEffects();
    dlg->LoadFontTable();
    dlg->LoadPlaceAiTable();
    dlg->m_bFreeGame = 1;
    g_board.Init(&g_surface);
    dlg->m_game.StartGame(&g_surface, dlg.get(), 0, 0, 0);
    return dlg;
}

// Shows the board until the window is closed, then releases the game.
inline void ShowBoardUntilClosed(CMainDlg& dlg)
{
    while (!g_quitFlag) {
        PumpFrameMessage(&dlg);
        dlg.m_game.DrawFrame(g_surface.Info());
        EndFrame();
        plat::Sleep(10);
    }
    dlg.m_game.ResetGame();
    g_sound.Release();
    g_surface.Destroy();
}

}  // namespace e2e_probe
