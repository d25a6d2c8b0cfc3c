// Whole-game speed: a free game of four computer players on the sample data
// set, played headless through the game driver for 100 rounds (every frame
// drawn, the pieces walking at one step a frame).
#include <benchmark/benchmark.h>

#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

void BM_HundredRoundsOfFourComputers(benchmark::State& state)
{
    TempDataDir dir;
    if (!game_driver::WriteSampleData(dir.Path())) {
        state.SkipWithError("cannot write the sample data set");
        return;
    }
    uint32_t seed = 1;
    uint64_t draws = 0;
    for (auto _ : state) {
        const game_driver::Result result = game_driver::PlayFreeGame({seed++, 4, 100, dir.Path(), {}, {}});
        benchmark::DoNotOptimize(result.digest);
        draws += result.draws;
    }
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HundredRoundsOfFourComputers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
