// Whole-game speed: a free game of four computer players on the sample data
// set, played headless through the game driver for 100 rounds (every frame
// drawn, the pieces walking at one step a frame), with the computers' battles
// shown and hidden. The computers visit the venues on the way: a dice house
// or pig race among computers waits out its 15-second betting periods frame
// by frame. Player 0's turn writes the
// automatic save "save\save98.Dat" every round. The save file alone: read
// and checked whole, and written from what was read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "game/save_load_screen.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

// state.range(0): 1 when the computers' battles among themselves are fought
// unseen (the system menu's computer-battles setting off).
void BM_HundredRoundsOfFourComputers(benchmark::State& state)
{
    const bool hideBattles = state.range(0) != 0;
    TempDataDir dir;
    if (!game_driver::WriteSampleData(dir.Path())) {
        state.SkipWithError("cannot write the sample data set");
        return;
    }
    uint32_t seed = 1;
    uint64_t draws = 0;
    for (auto _ : state) {
        const game_driver::Result result =
            game_driver::PlayFreeGame({seed++, 4, 100, dir.Path(), {}, -1, {}, true, hideBattles});
        benchmark::DoNotOptimize(result.digest);
        draws += result.draws;
    }
    state.counters["draws"] = benchmark::Counter(double(draws), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HundredRoundsOfFourComputers)->ArgName("hideBattles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The automatic save of a four-player game after 20 rounds.
std::vector<uint8_t> SavedGameBytes(const TempDataDir& dir)
{
    const std::filesystem::path path = dir.Path() / "bench.dat";
    game_driver::PlayFreeGame({1, 4, 20, dir.Path(), {}, -1, path, true});
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void BM_ParseSave(benchmark::State& state)
{
    TempDataDir dir;
    if (!game_driver::WriteSampleData(dir.Path())) {
        state.SkipWithError("cannot write the sample data set");
        return;
    }
    const std::vector<uint8_t> bytes = SavedGameBytes(dir);
    for (auto _ : state) {
        SavedGame save;
        benchmark::DoNotOptimize(CSaveLoadScreen::ParseSave(bytes, save));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ParseSave)->Unit(benchmark::kMicrosecond);

void BM_EncodeSave(benchmark::State& state)
{
    TempDataDir dir;
    if (!game_driver::WriteSampleData(dir.Path())) {
        state.SkipWithError("cannot write the sample data set");
        return;
    }
    const std::vector<uint8_t> bytes = SavedGameBytes(dir);
    SavedGame save;
    CSaveLoadScreen::ParseSave(bytes, save);
    for (auto _ : state)
        benchmark::DoNotOptimize(CSaveLoadScreen::EncodeSave(save));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_EncodeSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
