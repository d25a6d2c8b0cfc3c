#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/random.h"
#include "content/map_writer.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/game.h"
#include "platform/headless/headless.h"
#include "screens/manage/warrior_info_screen.h"
#include "tests/manage/warrior_screen_fixture.h"

namespace {

// Lord 2 with warriors 20 (martial 50, "B"), 21 (martial 90, "A", posted)
// and 22 (martial 70, "C"); lord 3 with none; warrior 30 free and available.
class WarriorPickers : public testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t id = 0; id < kWarriorCount; ++id) {
            g_warriors[id] = CWarrior{};
            g_warriors[id].m_nId = id;
            g_warriors[id].m_nOwner = id < 8 ? id : -1;
            g_warriors[id].m_strName = "Z";
        }
        Give(20, 2, 50, "B");
        Give(21, 2, 90, "A");
        Give(22, 2, 70, "C");
        g_warriors[30].m_bAvailable = 1;
        m_game->m_nPlayerCount = 2;
        m_game->m_players[0].m_pLord = &g_warriors[2];
        m_game->m_players[1].m_pLord = &g_warriors[3];
    }
    static void Give(int32_t id, int32_t lord, int32_t martial, const char* name)
    {
        g_warriors[id].m_nOwner = lord;
        g_warriors[id].m_base[kMartial] = martial;
        g_warriors[id].m_strName = name;
    }

    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
};

std::vector<int32_t> Ids(const CWarriorInfoScreen& screen)
{
    std::vector<int32_t> ids;
    for (const CWarrior* w : screen.m_list)
        ids.push_back(w->m_nId);
    return ids;
}

}  // namespace

TEST_F(WarriorPickers, RanksByKey)
{
    struct Case {
        int32_t mode;
        Tag key;
        int32_t rank;
        int32_t expected;
    };
    const Case cases[] = {
        {1, "武藝"_tag, 1, 21},      // the strongest
        {1, "武藝"_tag, 3, 20},      // the weakest of three
        {1, "武藝"_tag, -1, 20},     // counted from the low end
        {1, "武藝"_tag, 4, -1},      // past the list
        {1, "    "_tag, 1, 22},      // no column: the greatest name first
        {0, "武藝"_tag, 1, 22},      // the posted warrior is left out
        {0, "武藝"_tag, 3, -1},      // rank 3 of two
        {2, "武藝"_tag, 4, 2},       // the lord joins the list
    };
    g_warriors[21].m_pPost = nullptr;
    for (const Case& c : cases) {
        // Warrior 21 holds a post only for mode 0.
        g_board.m_places.assign(1, content::BlankPlace(kPlaceCity, kPlaceCity, 0, 0));
        g_warriors[21].m_pPost = c.mode == 0 ? &g_places[0] : nullptr;
        EXPECT_EQ(m_game->BestWarriorOfLord(2, c.mode, c.key, c.rank), c.expected)
            << "mode " << c.mode << " rank " << c.rank;
    }
}

TEST_F(WarriorPickers, RandomRankDrawsOnceAndEmptyListsNotAtAll)
{
    const uint64_t before = g_random.Draws();
    EXPECT_EQ(m_game->BestWarriorOfLord(3, 1, "武藝"_tag, 0), -1);  // lord 3 has nobody
    EXPECT_EQ(g_random.Draws(), before);

    g_warriors[21].m_nOwner = -1;
    g_warriors[22].m_nOwner = -1;
    EXPECT_EQ(m_game->BestWarriorOfLord(2, 1, "武藝"_tag, 0), 20);  // one warrior: still a draw
    EXPECT_EQ(g_random.Draws(), before + 1);
}

TEST_F(WarriorPickers, PickingLeavesTheSortOfAnOpenScreen)
{
    g_infoPage = 3;
    g_warriorSortColumn = "項08"_tag;
    g_warriorSortDescending = 1;
    EXPECT_NE(m_game->BestWarriorOfLord(2, 1, "單挑"_tag, 1), -1);
    EXPECT_EQ(g_infoPage, 3);
    EXPECT_EQ(g_warriorSortColumn, "項08"_tag);
    EXPECT_EQ(g_warriorSortDescending, 1);
}

TEST_F(WarriorPickers, ListModes)
{
    g_board.m_places.assign(1, content::BlankPlace(kPlaceCity, kPlaceCity, 0, 0));
    g_warriors[21].m_pPost = &g_places[0];
    g_warriors[22].m_nTitle = 0;
    g_warriors[22].m_nLevel = 2;
    g_warriors[2].m_nLevel = 1;
    m_game->m_players[1].m_bInGame = 1;
    struct Case {
        int32_t key;
        int32_t mode;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {2, 0, {20, 22}},         {2, 1, {20, 21, 22}}, {2, 2, {2, 20, 21, 22}}, {2, 3, {2, 20, 22}},
        {2, 4, {3}},              {2, 5, {30}},         {2, 6, {21}},             {2, 7, {20, 21, 22}},
        {2, 8, {2, 22}},          {2, 9, {}},
    };
    for (const Case& c : cases) {
        CWarriorInfoScreen screen;
        screen.Begin(nullptr, m_game.get());
        screen.FillList(c.key, c.mode);
        EXPECT_EQ(Ids(screen), c.ids) << "mode " << c.mode;
        screen.End();
    }
    CWarriorInfoScreen every;
    every.Begin(nullptr, m_game.get());
    every.FillList(kEveryWarriorKey, 0);
    EXPECT_EQ(every.m_list.size(), size_t(kWarriorCount));
    every.End();
}

TEST_F(WarriorPickers, StaffOfACityAndOfItsDistrict)
{
    // City at (0, 0) owned by lord 2 with governor 20 and officer 22; a shop
    // of the district kept by 21; a shop of another owner kept by 30.
    Place city = content::BlankPlace(kPlaceCity, kPlaceCity, 0, 0, 2);
    city.homeX = city.homeY = 0;
    city.ownerCode = 3;
    city.keeper = 20;
    city.officer2 = 22;
    Place shop = content::BlankPlace(kPlaceShop, "武器"_tag, 4, 0);
    shop.homeX = shop.homeY = 0;
    shop.ownerCode = 3;
    shop.keeper = 21;
    Place other = shop;
    other.x = 6;
    other.ownerCode = 4;
    other.keeper = 30;
    g_board.m_places = {city, shop, other};

    CWarriorInfoScreen screen;
    screen.Begin(nullptr, m_game.get());
    screen.FillListFromPlace(1, 1);
    EXPECT_EQ(Ids(screen), (std::vector<int32_t>{20, 22, 21}));
    screen.FillListFromPlace(4, 0);
    EXPECT_EQ(Ids(screen), (std::vector<int32_t>{20, 22, 21}));
    screen.FillListFromPlace(6, 0);  // the city has another owner
    EXPECT_EQ(Ids(screen), (std::vector<int32_t>{30}));
    screen.FillListFromPlace(9, 9);
    EXPECT_TRUE(screen.m_list.empty());
    screen.End();

    EXPECT_EQ(m_game->BestWarriorInCity(0, 0, "武藝"_tag, 1), 21);
}

TEST_F(WarriorPickers, AnEmptyChooserFliesInAndOut)
{
    g_surface.Create(800, 600, true, false);
    const uint64_t frames = plat::headless::FrameCount();
    EXPECT_EQ(m_game->ChooseWarriorOfLord(3, 1, 0), -1);
    // 10, 15, ..., 85 and the last 40 pixels: 17 frames in, 17 out.
    EXPECT_EQ(plat::headless::FrameCount() - frames, 34u);
    EXPECT_EQ(m_game->ChooseWarriorOfLordOrCancel(3, 1, 0), -1);
    // The computer picks the first listed warrior, without a draw.
    m_game->m_players[0].m_control = kControlComputer;
    const uint64_t draws = g_random.Draws();
    EXPECT_EQ(m_game->ChooseWarriorOfLord(2, 1, 0), 20);
    EXPECT_EQ(g_random.Draws(), draws);
}

TEST_F(WarriorPickers, FindsThePlayerOfAWarrior)
{
    EXPECT_EQ(m_game->FindPlayerOfWarrior(21), &m_game->m_players[0]);
    EXPECT_EQ(m_game->FindPlayerOfWarrior(30), nullptr);  // free
    g_warriors[31].m_nOwner = 6;                            // a lord nobody plays
    EXPECT_EQ(m_game->FindPlayerOfWarrior(31), nullptr);
    EXPECT_EQ(m_game->FindPlayerOfWarrior(-1), nullptr);
    EXPECT_EQ(m_game->FindPlayerOfWarrior(200), nullptr);
}

TEST_F(WarriorPickers, ScoresRankTheHighestFirstAndPastTheListDrawsNothing)
{
    // 20 leads in battle (life), 22 in duels (martial and spirit, life lower).
    g_warriors[20].m_nLife = 200;
    g_warriors[21].m_nLife = 60;
    g_warriors[22].m_nLife = 120;
    g_warriors[22].m_base[kMartial] = 99;
    g_warriors[22].m_base[kSpirit] = 99;
    g_warriors[20].m_base[kLeadership] = 99;
    EXPECT_EQ(m_game->BestWarriorOfLord(2, kListAll, "戰鬥"_tag, 1), 20);
    EXPECT_EQ(m_game->BestWarriorOfLord(2, kListAll, "單挑"_tag, 1), 20);
    g_warriors[20].m_nLife = 130;
    EXPECT_EQ(m_game->BestWarriorOfLord(2, kListAll, "單挑"_tag, 1), 22);
    const uint64_t draws = g_random.Draws();
    EXPECT_EQ(m_game->BestWarriorOfLord(2, kListAll, "武藝"_tag, 4), -1);
    EXPECT_EQ(g_random.Draws(), draws);
}

TEST_F(WarriorPickers, OtherLordsAndScrollRanges)
{
    // Mode 4: player 1 is out of the game, player 2 has no lord, player 3 is
    // past the player count.
    m_game->m_nPlayerCount = 3;
    m_game->m_players[1].m_bInGame = 0;
    m_game->m_players[2].m_pLord = nullptr;
    m_game->m_players[3].m_pLord = &g_warriors[5];
    TempDataDir dir;
    warrior_screen_test::WriteGameFile("menu\\m140\\m140.menu",
                                       content::MenuFileBytes(content::WarriorInfoFrameScreen()));
    CWarriorInfoScreen screen;
    screen.Init(nullptr, 0, m_game.get());
    screen.FillList(7, kListOtherLords);
    EXPECT_EQ(Ids(screen), (std::vector<int32_t>{2}));
    // Key 8 is every warrior; mode 3 still puts record 8 first, as "the lord".
    screen.FillList(kEveryWarriorKey, kListLordAndIdle);
    EXPECT_EQ(screen.m_list.size(), size_t(kWarriorCount) + 1);
    EXPECT_EQ(screen.m_list.front()->m_nId, 8);

    // Six entries: one scroll position from the lord's list, none from a place.
    for (int32_t id = 23; id < 26; ++id)
        g_warriors[id].m_nOwner = 2;
    screen.FillList(2, kListAll);
    ASSERT_EQ(screen.m_list.size(), 6u);
    EXPECT_EQ(screen.m_frameScreen.GetWidgetRange("捲軸"_tag), 1);
    Place city = content::BlankPlace(kPlaceCity, kPlaceCity, 0, 0);
    city.homeX = city.homeY = 0;
    city.keeper = 20;
    city.officer1 = 21;
    city.officer2 = 250;  // out of range in a damaged map: skipped
    Place shop = content::BlankPlace(kPlaceShop, "武器"_tag, 4, 0);
    shop.homeX = shop.homeY = 0;
    g_board.m_places = {city, shop, shop, shop, shop};
    for (int32_t i = 1; i < 5; ++i) {
        g_places[size_t(i)].x = 2 * i + 2;
        g_places[size_t(i)].keeper = 21 + i;
    }
    screen.FillListFromPlace(0, 0);
    EXPECT_EQ(Ids(screen), (std::vector<int32_t>{20, 21, 22, 23, 24, 25}));
    EXPECT_EQ(screen.m_frameScreen.GetWidgetRange("捲軸"_tag), 0);
    EXPECT_EQ(screen.m_frameScreen.FindWidget("捲軸"_tag)->state, kWidgetDisabled);
    EXPECT_EQ(screen.m_nFirstRow, 0);
    screen.Free();
}
