// Four computers play a free game on the sample data: they buy, build and
// govern, and one seed gives one game.
#include <gtest/gtest.h>

#include <memory>

#include "game/game.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(PlacesWholeGame, FourComputersBuyBuildAndGovern)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    struct Seen {
        int32_t ownedShops = 0, builtLots = 0, governedCities = 0;
    };
    auto start = std::make_shared<Seen>();
    auto most = std::make_shared<Seen>();
    game_driver::Options options{2024, 4, 40, dir.Path()};
    options.betweenTurns = [start, most](CGame&, int32_t turn) {
        Seen now;
        for (const Place& p : g_places) {
            if (p.kind == kPlaceShop || p.kind == kPlaceSpecialField) {
                now.ownedShops += p.ownerCode != 0;
                now.builtLots += p.kind == kPlaceShop && p.subKind != kSubKindEmptyLot;
            } else if (p.kind == kPlaceCity) {
                now.governedCities += p.ownerCode != 0 && p.keeper >= 0;
            }
        }
        if (turn == 0)
            *start = now;
        most->ownedShops = std::max(most->ownedShops, now.ownedShops);
        most->builtLots = std::max(most->builtLots, now.builtLots);
        most->governedCities = std::max(most->governedCities, now.governedCities);
    };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    EXPECT_GT(most->ownedShops, start->ownedShops) << "bought";
    EXPECT_GT(most->builtLots, start->builtLots) << "built";
    EXPECT_GT(most->governedCities, 0) << "governed";
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
}
