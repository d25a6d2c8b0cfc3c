// Four computers play a free game on the sample data and visit every venue
// of the board; one seed gives one game.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/call_log.h"
#include "game/game.h"
#include "screens/town/building_screens.h"
#include "screens/town/ranch_camp.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

TEST(VenuesWholeGame, FourComputersVisitEveryVenue)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    auto runs = std::make_shared<std::map<std::string, int32_t>>();
    g_callHook = [runs](const char* name) {
        std::string key = name;
        // One screen serves the ranch and the camp.
        if (key == "CRanchCampScreen::Run" && g_ranchCampScreen)
            key += g_ranchCampScreen->IsRanch() ? " ranch" : " camp";
        ++(*runs)[key];
    };
    game_driver::Options options{7, 4, 40, dir.Path()};
    options.hideComputerBattles = true;
    options.endless = true;
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    for (const char* venue : {"CDiceHouseScreen::Run", "CPigRaceScreen::Run", "CRanchCampScreen::Run ranch",
                              "CRanchCampScreen::Run camp", "CTalentHouseScreen::Run"})
        EXPECT_GT((*runs)[venue], 0) << venue;
    g_callHook = nullptr;
    const game_driver::Result second = game_driver::PlayFreeGame(options);
    EXPECT_EQ(first.digest, second.digest);
    EXPECT_EQ(first.draws, second.draws);
}
