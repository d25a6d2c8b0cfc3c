// A whole headless game of four computers stops on special roads (the event,
// then the lord's line) and in the theatre or hunting ground.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/call_log.h"
#include "game/game.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(PlacesWholeGame, FourComputersStopOnSpecialRoadsAndInTheTheatreOrHuntingGround)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    std::map<std::string, int32_t> calls;
    std::string previous;
    int32_t talksAfterEvents = 0;
    g_callHook = [&](const char* name) {
        const std::string call(name);
        ++calls[call];
        if (call == "CTalkScreen::Show" && previous == "CSpecialRoadScreen::Unload")
            ++talksAfterEvents;
        previous = call;
    };
    game_driver::Options options{2024, 4, 40, dir.Path()};
    options.endless = true;
    options.hideComputerBattles = true;
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    g_callHook = nullptr;
    EXPECT_EQ(first.rounds, 40);
    EXPECT_GT(calls["CSpecialRoadScreen::Run"], 0);
    EXPECT_EQ(calls["CSpecialRoadScreen::Load"], calls["CSpecialRoadScreen::Run"]);
    EXPECT_EQ(talksAfterEvents, calls["CSpecialRoadScreen::Run"]);
    EXPECT_GT(calls["CTheatreScreen::Run"], 0);
    // One seed, one game.
    EXPECT_EQ(game_driver::PlayFreeGame(options).digest, first.digest);
}
