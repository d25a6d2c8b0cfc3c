// What the probe programs of the whole-program runs share: a free game on the
// sample data in the real window, the status file the test script reads, and
// the board shown until the window is closed. Each probe is one source file.
#pragma once

#include <algorithm>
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

// How a probe's status reports a check.
inline const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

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

// A walkable road cell whose place is `place` (null: none), free of pieces
// and treasures.
inline bool FindRoadCell(const CGame& game, const Place* place, CellPos& cell)
{
    for (int32_t y = 0; y < g_board.m_nHeight; ++y) {
        for (int32_t x = 0; x < g_board.m_nWidth; ++x) {
            const Cell* c = g_board.GetCell(x, y);
            if (!c || !c->walkable || g_board.FindPlace(x, y) != place || g_board.PieceAtCell(x, y))
                continue;
            const bool treasure = std::any_of(game.m_treasures.begin(), game.m_treasures.end(),
                                              [&](const TreasureSpot& spot) { return spot.m_nX == x && spot.m_nY == y; });
            if (!treasure) {
                cell = {x, y};
                return true;
            }
        }
    }
    return false;
}

// A place matching `wanted` and a free road cell of it.
template <typename Wanted>
Place* FindPlaceCell(const CGame& game, Wanted wanted, CellPos& cell)
{
    for (Place& place : g_places)
        if (wanted(place) && FindRoadCell(game, &place, cell))
            return &place;
    return nullptr;
}

// Player 0, the current player, becomes the person at this machine.
inline CPlayer& PersonFirst(CGame& game)
{
    game.m_nCurrentPlayer = 0;
    CPlayer& person = game.m_players[0];
    person.m_control = kControlLocal;
    return person;
}

// Puts a player's piece on a cell and centres the board on it.
inline void StandOn(int32_t player, CellPos cell)
{
    if (BoardPiece* piece = g_board.FindPiece(player)) {
        g_board.PlacePieceAt(*piece, cell.x, cell.y);
        g_board.CenterOn(piece->mapX, piece->mapY);
    }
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
