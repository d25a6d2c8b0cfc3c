// A computer owner entering his shop or venue posts his seventh best free
// warrior as keeper when his hold on the district is strong enough.
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "screens/town/shop_panels.h"
#include "tests/game/economy_fixture.h"

using namespace economy_test;

namespace {

// Lord 0 (a computer) owns city A without governor or officers, S1 kept by
// warrior 20, and now the venue V without keeper: N = 3, K = 1. His free
// warriors 30..37 have martial 10, 20, ... 80: the seventh best is 31.
class KeeperPosting : public SmallBoard {
protected:
    void SetUp() override
    {
        SmallBoard::SetUp();
        game->m_pMainDlg = nullptr;
        At(kVenue).ownerCode = 1;
        g_warriors[20].m_pPost = &At(kS1);
        for (int32_t k = 0; k < 8; ++k) {
            g_warriors[30 + k].m_nOwner = 0;
            g_warriors[30 + k].m_base[kMartial] = 10 * (k + 1);
        }
    }
    // 30 cities better than A: A ranks 30th.
    static void RankCityALow()
    {
        for (int32_t i = 0; i < 30; ++i)
            AddPlace(kPlaceCity, kPlaceCity, {i % 20, 20 + 2 * (i / 20)}, {i % 20, 20 + 2 * (i / 20)}, 0, 5)
                .landPrice = 100;
    }
};

}  // namespace

TEST_F(KeeperPosting, PostsTheSeventhBestWhenTheScoreReachesTwo)
{
    const struct Case {
        const char* what;
        void (*change)(CGame&);
        int32_t keeper;  // V's keeper afterwards
    } cases[] = {
        {"s = 12 + 9 - 7 + 4 = 18", [](CGame&) {}, 31},
        {"a first officer: s = 13", [](CGame&) { At(kCityA).officer1 = 40; }, 31},
        {"ranked 30th: s = 1 + 9 - 7 + 4 = 7", [](CGame&) { RankCityALow(); }, 31},
        {"ranked 30th, two places: s = 1 + 6 - 7 = 0",
         [](CGame&) {
             RankCityALow();
             At(kS1).ownerCode = 0;
         },
         -1},
        {"a person owns it", [](CGame& g) { g.m_players[0].m_control = kControlLocal; }, -1},
        {"a remote person owns it", [](CGame& g) { g.m_players[0].m_control = kControlRemote; }, -1},
        {"the home city is another lord's", [](CGame&) { At(kCityA).ownerCode = 2; }, -1},
        {"six free warriors", [](CGame&) { g_warriors[36].m_nOwner = g_warriors[37].m_nOwner = -1; }, -1},
        {"a visitor", [](CGame& g) { g.m_nCurrentPlayer = 1; }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.change(*game);
        PostComputerKeeper(*game, &At(kVenue));
        EXPECT_EQ(At(kVenue).keeper, c.keeper);
        if (c.keeper != -1)
            EXPECT_EQ(g_warriors[c.keeper].m_pPost.Get(), &At(kVenue));
    }
    PostComputerKeeper(*game, nullptr);  // no place: nothing
}

TEST_F(KeeperPosting, EveryVisitReplacesTheKeeperWhoIsFreeAgain)
{
    PostComputerKeeper(*game, &At(kVenue));
    ASSERT_EQ(At(kVenue).keeper, 31);
    // 31 is posted now: the seventh best of the free ones is 30, and 31 is free again.
    PostComputerKeeper(*game, &At(kVenue));
    EXPECT_EQ(At(kVenue).keeper, 30);
    EXPECT_EQ(g_warriors[30].m_pPost.Get(), &At(kVenue));
    EXPECT_EQ(g_warriors[31].m_pPost.Get(), nullptr);
    // Free now: 31..37, the seventh best is 31 again.
    PostComputerKeeper(*game, &At(kVenue));
    EXPECT_EQ(At(kVenue).keeper, 31);
    EXPECT_EQ(g_warriors[30].m_pPost.Get(), nullptr);
}
