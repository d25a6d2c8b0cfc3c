// Whole games through the headless driver: one seed gives one game.
#include <gtest/gtest.h>

#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(GameDriver, TwoRunsFromOneSeedGiveOneDigest)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    const game_driver::Options options{1234, 4, 6, dir.Path(), {}, -1, {}};
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.rounds, 6);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_GT(first.draws, 0u);

    const game_driver::Result other = game_driver::PlayFreeGame({4321, 4, 6, dir.Path(), {}, -1, {}});
    EXPECT_NE(other.digest, first.digest);
}
