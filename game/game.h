// The game-state object: nearly all the state of one game.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/surface.h"

class CMainDlg;
struct BoardPiece;

class CGame {
public:
    CGame() = default;
    virtual ~CGame() = default;

    // Entry points of the main dialog (starting, running and resetting a game).
    void StartGame(CSurface* surface, CMainDlg* dlg, int32_t chapter, int32_t stageInChapter, int32_t netGame);
    void RunGameLoop(CMainDlg* dlg);
    void ResetGame();
    void DrawFrame(const SurfaceInfo& dst);

    BoardPiece* m_pPieces[4] = {nullptr, nullptr, nullptr, nullptr};
    int32_t m_nLordsInPlay = 0;
    int32_t m_nPlayerCount = 0;
    int32_t m_nCurrentPlayer = 0;
    Tag m_phase = "XXXX"_tag;
};
