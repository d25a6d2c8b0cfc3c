// A free game on the sample data whose first player, a person here, visits
// the bank and then the trading screen, for the Xvfb test of the road
// services. The file "probe.txt" says where it stands: "bank K" while the bank
// is open for the K-th time, "trading K" likewise for the trading screen,
// then "done deposit=D silver=S shares=N" (S the silver after the bank). Closing the window ends it. Run in a sample
// data folder.
#include <memory>
#include <string>

#include "app/main_dlg.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "game/game.h"
#include "platform/platform.h"

namespace {

void Say(const std::string& status)
{
    const std::string line = status + "\n";
    plat::WriteFileReplace("probe.txt", std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

}  // namespace

int main()
{
    // Closing the window ends the probe, as it ends the game.
    g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
    g_surface.Create(800, 600, true, false);
    g_sound.Create(nullptr);
    auto dlg = std::make_unique<CMainDlg>();
    dlg->LoadSoundEffects();
    dlg->LoadFontTable();
    dlg->LoadPlaceAiTable();
    dlg->m_bFreeGame = 1;
    CGame& game = dlg->m_game;
    g_board.Init(&g_surface);
    game.StartGame(&g_surface, dlg.get(), 0, 0, 0);
    CPlayer& player = game.m_players[0];
    game.m_nCurrentPlayer = 0;
    player.m_control = kControlLocal;

    // The bank opens again (at most three times) until all 700 are deposited.
    player.m_nSilver = 500;
    game.m_bank.m_deposits[0] = 200;
    for (int32_t visit = 1; visit <= 3 && game.m_bank.m_deposits[0] != 700 && !g_quitFlag; ++visit) {
        Say("bank " + std::to_string(visit));
        game.m_bank.Run();
    }
    const std::string bank =
        "deposit=" + std::to_string(game.m_bank.m_deposits[0]) + " silver=" + std::to_string(player.m_nSilver);

    // The trading screen opens again (at most three times) until a share was bought.
    player.m_nSilver = 100000;
    for (int32_t visit = 1; visit <= 3 && player.m_stocks[0].m_nShares == 0 && !g_quitFlag; ++visit) {
        Say("trading " + std::to_string(visit));
        game.m_stockMarket.Run(0);
    }
    Say("done " + bank + " shares=" + std::to_string(player.m_stocks[0].m_nShares));
    while (!g_quitFlag) {
        PumpFrameMessage(dlg.get());
        game.DrawFrame(g_surface.Info());
        EndFrame();
        plat::Sleep(10);
    }
    game.ResetGame();
    g_sound.Release();
    g_surface.Destroy();
    return 0;
}
