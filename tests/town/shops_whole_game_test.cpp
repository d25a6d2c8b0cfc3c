// Four computers over sixty rounds of the sample game: they visit goods and
// service shops and meetings, hire, buy and hand out what they bought, and
// post keepers in their shops; the same seed plays the same game.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/call_log.h"
#include "game/game.h"
#include "game/lord_codes.h"
#include "tests/support/game_driver.h"
#include "tests/support/temp_dir.h"

namespace {

struct Seen {
    int32_t goodsShops = 0, serviceShops = 0, meetings = 0;
    int32_t hires = 0, handedOut = 0, keepersPosted = 0;
    // The state after the last turn looked at.
    std::array<int32_t, kWarriorCount> owners{};
    std::array<std::array<std::string, kEquipSlots>, kWarriorCount> equipment{};
    std::vector<int32_t> keepers;
    bool first = true;
};

// Compares the state with the last turn's: free warriors who became a
// lord's, equipment a lord's warrior did not have, and keepers of the
// owner's own warriors who were not there before.
void Look(Seen& seen)
{
    for (int32_t id = 0; id < kWarriorCount; ++id) {
        const CWarrior& w = g_warriors[id];
        if (!seen.first && seen.owners[size_t(id)] == -1 && w.m_nOwner >= 0 && w.m_nOwner < kLordCount)
            ++seen.hires;
        for (int32_t s = 0; s < kEquipSlots; ++s) {
            const std::string now = w.m_equip[s].m_present ? w.m_equip[s].m_name : std::string();
            std::string& before = seen.equipment[size_t(id)][size_t(s)];
            if (!seen.first && w.m_nOwner >= 0 && !now.empty() && now != before)
                ++seen.handedOut;
            before = now;
        }
        seen.owners[size_t(id)] = w.m_nOwner;
    }
    seen.keepers.resize(g_places.size(), -1);
    for (size_t i = 0; i < g_places.size(); ++i) {
        const Place& p = g_places[i];
        const bool shop = p.kind == kPlaceShop || p.kind == kPlaceSpecialField;
        const CWarrior* keeper = shop && p.keeper >= 0 && p.keeper < kWarriorCount ? &g_warriors[p.keeper] : nullptr;
        if (!seen.first && keeper && p.keeper != seen.keepers[i] && p.ownerCode == keeper->m_nOwner + 1)
            ++seen.keepersPosted;
        seen.keepers[i] = p.keeper;
    }
    seen.first = false;
}

}  // namespace

TEST(ShopsWholeGame, FourComputersShopHireAndPostKeepers)
{
    TempDataDir dir;
    std::string failed;
    ASSERT_TRUE(game_driver::WriteSampleData(dir.Path(), &failed)) << failed;
    game_driver::Options options{1, 4, 60, dir.Path()};
    options.hideComputerBattles = true;  // battles unseen are quicker
    options.endless = true;

    auto seen = std::make_shared<Seen>();
    options.betweenTurns = [seen](CGame&, int32_t) { Look(*seen); };
    g_callHook = [seen](const char* name) {
        const std::string_view call(name);
        seen->goodsShops += call == "CGoodsShop::Run";
        seen->serviceShops += call == "CServiceShop::Run";
        seen->meetings += call == "CWarriorMeetScreen::Load";
    };
    const game_driver::Result first = game_driver::PlayFreeGame(options);
    g_callHook = nullptr;
    EXPECT_EQ(first.rounds, 60);
    EXPECT_GT(seen->goodsShops, 0);
    EXPECT_GT(seen->serviceShops, 0);
    EXPECT_GT(seen->meetings, 0);
    EXPECT_GT(seen->hires, 0);
    EXPECT_GT(seen->handedOut, 0);
    EXPECT_GT(seen->keepersPosted, 0);

    options.betweenTurns = nullptr;
    EXPECT_EQ(game_driver::PlayFreeGame(options).digest, first.digest);
}
