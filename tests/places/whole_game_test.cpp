// Four computers play a free game on the sample data: they buy, build and
// govern, and one seed gives one game.
#include <gtest/gtest.h>

#include <memory>

#include "base/call_log.h"
#include "game/game.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(PlacesWholeGame, FourComputersBuyBuildAndGovern)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    // Rises between two turns: lords fall and their places become free, so
    // the counts themselves may end below where they began.
    struct Figures {
        int32_t ownedShops = 0, builtLots = 0, governedCities = 0;
    };
    struct Seen {
        Figures last;
        int32_t purchases = 0, builds = 0, governed = 0;
    };
    auto seen = std::make_shared<Seen>();
    game_driver::Options options{1, 4, 16, dir.Path()};
    options.hideComputerBattles = true;  // battles unseen are quicker
    options.betweenTurns = [seen](CGame&, int32_t turn) {
        Figures now;
        for (const Place& p : g_places) {
            if (p.kind == kPlaceShop || p.kind == kPlaceSpecialField) {
                now.ownedShops += p.ownerCode != 0;
                now.builtLots += p.kind == kPlaceShop && p.subKind != kSubKindEmptyLot;
            } else if (p.kind == kPlaceCity) {
                now.governedCities += p.ownerCode != 0 && p.keeper >= 0;
            }
        }
        if (turn > 0) {
            seen->purchases += now.ownedShops > seen->last.ownedShops;
            seen->builds += now.builtLots > seen->last.builtLots;
        }
        seen->governed = std::max(seen->governed, now.governedCities);
        seen->last = now;
    };
    int32_t goodsShopVisits = 0;
    g_callHook = [&](const char* name) { goodsShopVisits += std::string_view(name) == "CGoodsShop::Run" ? 1 : 0; };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    g_callHook = nullptr;
    EXPECT_GT(goodsShopVisits, 0) << "shopped";
    EXPECT_GT(seen->purchases, 0) << "bought";
    EXPECT_GT(seen->builds, 0) << "built";
    EXPECT_GT(seen->governed, 0) << "governed";
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
}
