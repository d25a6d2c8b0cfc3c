// Fight speed: the busiest frame of a drawn army battle (two full grids of
// the sample set: the simulation step and the drawing of every unit and the
// HUD) and a whole army battle computed without drawing.
#include <benchmark/benchmark.h>

#include "app/main_dlg.h"
#include "base/random.h"
#include "battle/fight_engine.h"
#include "content/sample_fight.h"
#include "content/sample_fonts.h"
#include "content/sample_sound.h"
#include "engine/frame.h"
#include "game/warrior.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace {

// The sample fight set in a temporary folder, the back buffer, fonts and two
// warriors serving two computer lords.
class FightBench {
public:
    FightBench()
    {
        plat::headless::Reset();
        content::WriteSampleCursorAndFonts(m_dir.Path());
        content::WriteSampleSoundsAndTables(m_dir.Path());
        content::WriteSampleFight(m_dir.Path());
        g_surface.Create(800, 600, true, false);
        m_dlg.LoadFontTable();
        CGame& game = m_dlg.m_game;
        game.m_nPlayerCount = 2;
        for (int32_t i = 0; i < 2; ++i) {
            Warrior(i, 75, i);
            game.m_players[i].m_pLord = &g_warriors[i];
            game.m_players[i].m_control = kControlComputer;
        }
        game.m_nLocalPlayer = 5;
    }
    ~FightBench()
    {
        m_dlg.FreeFontTable();
        g_surface.Destroy();
    }

    static void Warrior(int32_t id, int32_t value, int32_t owner)
    {
        CWarrior& w = g_warriors[id];
        w = CWarrior();
        w.m_nId = id;
        for (int32_t& base : w.m_base)
            base = value;
        w.m_nLife = 200;
        w.m_nOwner = owner;
    }
    // Two sides of a full grid each (every numbered soldier placed).
    void Setup(CFightEngine& engine, int32_t display)
    {
        Warrior(10, 70, 0);
        Warrior(11, 68, 1);
        m_troops[0] = m_troops[1] = content::kSampleGridSoldiers;
        GameSrand(2024);
        engine.Setup(&m_dlg, 10, 11, &m_troops[0], &m_troops[1], 1, 3, display);
    }

private:
    TempDataDir m_dir;
    CMainDlg m_dlg;
    int32_t m_troops[2] = {};
};

FightBench& Bench()
{
    static FightBench bench;
    return bench;
}

// One frame of the first hundred of a drawn battle: all 482 units alive and
// closing in, drawn scaled over the scene with the HUD.
void BM_BusiestFrame(benchmark::State& state)
{
    FightBench& bench = Bench();
    CFightEngine engine;
    bench.Setup(engine, 1);
    for (auto _ : state) {
        if (engine.m_frame == 100) {
            state.PauseTiming();
            engine.ReleaseBattle();
            bench.Setup(engine, 1);
            state.ResumeTiming();
        }
        engine.UpdateFrame();
        engine.AdvanceFightClock(50);
        engine.DrawFrame();
        benchmark::DoNotOptimize(g_surface.Info().pixels[0]);
    }
    state.counters["units"] = double(engine.m_units.size());
    engine.ReleaseBattle();
}
BENCHMARK(BM_BusiestFrame)->Unit(benchmark::kMillisecond);

// The simulation step alone, for the same frames.
void BM_BusiestFrameUndrawn(benchmark::State& state)
{
    FightBench& bench = Bench();
    CFightEngine engine;
    bench.Setup(engine, 0);
    for (auto _ : state) {
        if (engine.m_frame == 100) {
            state.PauseTiming();
            engine.ReleaseBattle();
            bench.Setup(engine, 0);
            state.ResumeTiming();
        }
        engine.UpdateFrame();
    }
    engine.ReleaseBattle();
}
BENCHMARK(BM_BusiestFrameUndrawn)->Unit(benchmark::kMillisecond);

// A whole army battle between two computer sides, computed without drawing.
void BM_UndrawnArmyBattle(benchmark::State& state)
{
    FightBench& bench = Bench();
    uint32_t frames = 0;
    uint64_t draws = 0;
    for (auto _ : state) {
        CFightEngine engine;
        bench.Setup(engine, 0);
        g_random.ResetDrawCount();
        benchmark::DoNotOptimize(engine.Run());
        frames = engine.m_frame;
        draws = g_random.Draws();
        engine.ReleaseBattle();
    }
    state.counters["frames"] = double(frames);
    state.counters["draws"] = double(draws);
}
BENCHMARK(BM_UndrawnArmyBattle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
