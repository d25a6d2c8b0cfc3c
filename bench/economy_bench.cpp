// Economy formula speed: one sweep of the shop and city figures over the
// sample map (turnover, toll and prices of every shop and special field; toll,
// yields and growth of every city), as the per-round steps, the board overview
// and the route finder's scoring ask for them.
#include <benchmark/benchmark.h>

#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "game/economy.h"
#include "game/game.h"
#include "tests/support/temp_dir.h"

namespace {

// The sample map and tables, with every second place kept by a warrior.
class SampleEconomy {
public:
    SampleEconomy()
    {
        content::WriteSampleMap(".");
        content::WriteSampleGameTables(".");
        m_surface.Create(800, 600, false, false);
        g_board.Init(&m_surface);
        g_board.LoadMap(content::kSampleMapPath);
        m_game->LoadStoreTable();
        m_game->LoadWarriorTable();
        for (size_t i = 0; i < g_places.size(); i += 2)
            g_places[i].keeper = int32_t(8 + i);
    }

    ~SampleEconomy() { g_board.Clear(); }

private:
    TempDataDir m_dir;
    CSurface m_surface;
    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
};

int32_t SweepPlaces()
{
    int32_t sum = 0;
    for (const Place& place : g_places) {
        const int32_t x = place.x, y = place.y;
        if (place.kind == kPlaceCity) {
            sum += GetCityToll(x, y, 60, 60, 60) + GetCityTreasuryYield(x, y) + GetCityFoodYield(x, y) +
                   GetCitySoldierYield(x, y) + GetCityPopulationGrowth(x, y, 60, 60, 60);
        } else if (place.kind == kPlaceShop || place.kind == kPlaceSpecialField) {
            sum += GetShopTurnover(x, y) + GetShopToll(x, y) + GetShopPrice(x, y) + GetLandPrice(x, y, 1) +
                   GetUpgradePrice(x, y);
        }
    }
    return sum;
}

void BM_EconomySweep(benchmark::State& state)
{
    SampleEconomy economy;
    for (auto _ : state)
        benchmark::DoNotOptimize(SweepPlaces());
    state.counters["places"] = double(g_places.size());
}
BENCHMARK(BM_EconomySweep);

}  // namespace

BENCHMARK_MAIN();
