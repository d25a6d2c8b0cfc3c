// A free game's start on the sample data: the wait notice, the data tables
// and pictures, the sample map, the stage's user file (every lord's records
// and holdings, the pool and the free warriors, walked byte by byte with one
// window message a pass), the start squares, the treasures and conditions,
// the stage list, the players and the reset after the game. A second case
// measures the stage walks alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/main_dlg.h"
#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "content/sample_stages.h"
#include "content/sample_start_screens.h"
#include "engine/frame.h"
#include "engine/script_cells.h"
#include "engine/surface.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

namespace {

// The sample data in a temporary folder, the back buffer, a main dialog and
// the per-cell window message connected as in the program.
class SampleGame {
public:
    SampleGame()
    {
        content::WriteSampleGameTables(".");
        content::WriteSampleMap(".");
        content::WriteSampleStages(".");
        content::WriteSampleStartScreens(".");
        g_surface.Create(800, 600, false, false);
        m_dlg->m_bFreeGame = 1;
        m_dlg->m_nLord = 2;
        m_dlg->m_nStage = 0;
        m_dlg->m_nMission = 0;
        s_dlg = m_dlg.get();
        g_cellPumpHook = [] { PumpFrameMessage(s_dlg); };
    }
    ~SampleGame() { g_cellPumpHook = nullptr; }

    CMainDlg& Dlg() { return *m_dlg; }

private:
    static inline CMainDlg* s_dlg = nullptr;
    TempDataDir m_dir;
    std::unique_ptr<CMainDlg> m_dlg = std::make_unique<CMainDlg>();
};

void BM_FreeGameStart(benchmark::State& state)
{
    SampleGame sample;
    CGame& game = sample.Dlg().m_game;
    for (auto _ : state) {
        g_board.Init(&g_surface);
        game.StartGame(&g_surface, &sample.Dlg(), 0, 0, 0);
        benchmark::DoNotOptimize(game.m_treasures.size());
        game.ResetGame();
        g_board.Clear();
    }
}
BENCHMARK(BM_FreeGameStart)->Unit(benchmark::kMillisecond);

// The stage walks of a free game's start alone: the user file's lords,
// pool and free warriors, then the start squares, treasures and conditions.
void BM_FreeStageWalks(benchmark::State& state)
{
    SampleGame sample;
    CGame& game = sample.Dlg().m_game;
    g_board.Init(&g_surface);
    game.StartGame(&g_surface, &sample.Dlg(), 0, 0, 0);
    for (auto _ : state) {
        g_board.m_pieces.clear();
        game.LoadUserStage();
        benchmark::DoNotOptimize(game.m_victory[0].m_nKind);
    }
    game.ResetGame();
    g_board.Clear();
}
BENCHMARK(BM_FreeStageWalks)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
