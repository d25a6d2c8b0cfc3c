// Whole games among four computers on the sample data: lords end walks on
// each other's cities, pay tolls or attack them, and one seed gives one game.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/game.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(BattleGame, ComputersPayTollsAndAttackCities)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    struct Seen {
        int32_t lastMover = -1;
        int32_t visits = 0;        // walks ended on another lord's city
        int32_t emptied = 0;       // cities that lost their owner
        std::vector<int32_t> owners;
    };
    auto seen = std::make_shared<Seen>();
    game_driver::Options options{104, 4, 12, dir.Path()};
    options.endless = true;
    options.betweenTurns = [seen](CGame& game, int32_t) {
        std::vector<int32_t> owners;
        for (const Place& place : g_places)
            owners.push_back(place.kind == kPlaceCity ? place.ownerCode : 0);
        if (seen->owners.size() == owners.size())
            for (size_t i = 0; i < owners.size(); ++i)
                seen->emptied += seen->owners[i] != 0 && owners[i] == 0;
        seen->owners = owners;
        if (const CPlayer* mover = game.GetPlayer(seen->lastMover)) {
            const Place* place = GetPlaceUnderPlayer(seen->lastMover);
            if (place && place->kind == kPlaceCity && place->ownerCode != 0 && place->ownerCode != LordCode(mover))
                ++seen->visits;
        }
        seen->lastMover = game.m_nCurrentPlayer;
    };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    EXPECT_GT(seen->visits, 0);
    EXPECT_GT(seen->emptied, 0);  // an attack won or a city abandoned
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
    RecordProperty("visits", seen->visits);
    RecordProperty("emptied", seen->emptied);
}
