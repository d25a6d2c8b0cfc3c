// A free game among computer players in a window, for the Xvfb run of what
// happens where a walk ends: player 0 takes a silver treasure (its notice
// stays 6 s at message speed 0), then player 1 is ruined and falls (the
// 5-second death, then the notice for 6 s). It prints "treasure", "fall" and
// "done" as each step begins and ends. Run in a sample data folder.
#include <cstdio>
#include <memory>

#include "app/settings.h"
#include "engine/surface.h"
#include "tests/e2e/probe_game.h"

namespace {

void Say(const char* step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

}  // namespace

int main()
{
    g_settings.messageSpeed = 0;
    g_settings.gameSpeed = 2;
    auto dlg = e2e_probe::StartFreeGame();
    CGame& game = dlg->m_game;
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
