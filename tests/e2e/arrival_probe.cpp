// A free game among computer players in a window, for the Xvfb run of what
// happens where a walk ends: player 0 takes a silver treasure (its notice
// stays 6 s at message speed 0), then player 1 is ruined and falls (the
// 5-second death, then the notice for 6 s). It prints "treasure", "fall" and
// "done" as each step begins and ends. Run in a sample data folder.
#include <cstdio>
#include <memory>

#include "app/main_dlg.h"
#include "app/settings.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "engine/surface.h"
#include "game/game.h"

namespace {

void Say(const char* step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

}  // namespace

int main()
{
    // Closing the window ends the probe, as it ends the game.
    g_windowMessageHandler = &CMainDlg::DispatchWindowMessage;
    g_settings.messageSpeed = 0;
    g_settings.gameSpeed = 2;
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
    for (CPlayer& player : game.m_players)
        player.m_control = kControlComputer;
    if (game.m_treasures.empty() || game.m_nPlayerCount < 2 || !g_board.FindPiece(0))
        return 1;

    // The first treasure is a silver one under player 0's lord.
    const BoardPiece* lord = g_board.FindPiece(0);
    const CellPos cell = MapPointToCell(lord->mapX, lord->mapY);
    game.m_treasures[0] = {cell.x, cell.y, kTreasureSilver};
    if (BoardPiece* piece = g_board.FindPiece(kTreasurePieceBase))
        g_board.PlacePieceAt(*piece, cell.x, cell.y);
    game.m_nCurrentPlayer = 0;
    g_board.CenterOn(lord->mapX, lord->mapY);
    Say("treasure");
    game.OnTreasure();

    Say("fall");
    game.m_players[1].m_nSilver = -1;
    game.CheckEliminations(false);
    Say("done");

    game.ResetGame();
    g_board.Clear();
    dlg->FreeSoundEffects();
    dlg->FreeFontTable();
    dlg.reset();
    g_sound.Release();
    g_surface.Destroy();
    return 0;
}
