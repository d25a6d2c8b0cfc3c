// A free game on the sample data in the real window, played through the
// game's own loop, with player 0 a person at this machine and the three
// others computers: the Xvfb run plays his turns with the mouse. The seed is
// fixed, so that runs meet the same board; the computers' battles among
// themselves are fought unseen, and notices stay one base wait. The file
// "probe.txt" says "playing" while the loop runs and "ended" after it.
// Closing the window ends it. Run in a sample data folder.
#include "app/settings.h"
#include "base/random.h"
#include "tests/e2e/probe_game.h"

int main()
{
    g_settings.gameSpeed = 2;
    g_settings.messageSpeed = 2;
    g_settings.showComputerBattles = 0;
    // Kept in the options file too, which the system menu shows and keeps.
    SaveSystemSettings();
    GameSrand(20261218);
    const auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
    game.m_players[0].m_control = kControlLocal;
    for (int32_t i = 1; i < game.m_nPlayerCount; ++i)
        game.m_players[i].m_control = kControlComputer;
    e2e_probe::Say("playing");
    game.RunGameLoop(dlg.get());
    e2e_probe::Say("ended");
    e2e_probe::ShowBoardUntilClosed(*dlg);
    return 0;
}
