// The theatre and the hunting ground: the shows of a visit, the chooser's
// cancel, the hunter's experience and fatigue, the computer's shows, the
// table's records, and visits without a show.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/random.h"
#include "content/sample_battle_screens.h"
#include "content/sample_files.h"
#include "content/sample_special_roads.h"
#include "content/script_writer.h"
#include "screens/manage/warrior_info_names.h"
#include "screens/manage/warrior_info_screen.h"
#include "screens/town/building_screens.h"
#include "screens/town/theatre_screen.h"
#include "tests/manage/warrior_screen_fixture.h"
#include "tests/support/screen_driver.h"
#include "tests/town/shop_screen_fixture.h"

using namespace economy_test;
using warrior_info::RowWidget;

namespace {

constexpr CellPos kTheatre{14, 14}, kHunting{18, 18};
constexpr Tag kField = kPlaceSpecialField;

struct StoreRow {
    Tag subKind;
    int32_t count;
    Tag key;
    int32_t base, range;
};

class Theatre : public ShopScreens {
protected:
    void SetUp() override
    {
        ShopScreens::SetUp();
        ASSERT_TRUE(content::WriteSampleSpecialRoads(m_dir.Path()));
        ASSERT_TRUE(content::WriteSampleBattleScreens(m_dir.Path()));
        AddPlace(kField, "戲臺"_tag, kTheatre, kCityA, 0, 1);
        AddPlace(kField, "狩獵"_tag, kHunting, kCityA, 0, 1);
        WriteStore({{"戲臺"_tag, 3, "魅經"_tag, 20, 10}, {"狩獵"_tag, 1, "武經"_tag, 20, 10}});
        // The hunter's growth row: experience 5 + rand() % 5, fatigue 3 + rand() % 3.
        const int32_t row[] = {0, 5, 5, 3, 3};
        std::copy(std::begin(row), std::end(row), game->m_expTired[1]);
        g_warriors[0].m_strName = "Lord0";
        // A free man of lord 0, the best fighter.
        g_warriors[22].m_nOwner = 0;
        g_warriors[22].m_strName = "Hunter";
        g_warriors[22].m_base[kMartial] = 99;
        plat::headless::EveryFrame([] {
            if (plat::headless::FrameCount() == 8000)
                plat::headless::Close();
        });
    }
    void WriteStore(std::vector<StoreRow> rows)
    {
        content::ScriptWriter out;
        for (const StoreRow& row : rows) {
            out.Words2(kField, row.subKind);
            out.Int(row.count);
            out.Int(0);
            out.Int(0);
            out.TagCell(row.key);
            out.Int(row.base);
            out.Int(row.range);
        }
        ASSERT_TRUE(content::WriteSampleFile(m_dir.Path(), "data\\script\\spstore.csc", out.Finish()));
    }
    // One whole visit of player 0 at a cell.
    void Visit(CellPos at)
    {
        StandOn(0, at);
        m_screen.m_pGame = game.get();
        m_screen.Load(nullptr);  // on the test's game
        m_screen.Run();
        m_screen.Unload();
    }
    // A relayed widget of the other machine, in the order the screens read them.
    void Relay(Tag widget, int32_t key, int32_t button = 1)
    {
        g_netSync.m_queue.push_back(Relayed(widget, button, key));
    }
    // A person on the other machine plays player 0.
    void PlayRemotely()
    {
        GoOnline();
        game->m_players[0].m_control = kControlRemote;
        game->m_nLocalPlayer = 1;
    }
    // A few frames after the lord has walked in (the stage takes input only then).
    void AfterWalkIn(std::function<void()> action)
    {
        plat::headless::When([this] { return m_screen.m_figure.m_nX == 160 + 90; },
                             [action] { plat::headless::AtFrame(plat::headless::FrameCount() + 5, action); });
    }
    int32_t Exp(int32_t id, int32_t attribute) const { return g_warriors[id].m_exp[attribute]; }

    CTheatreScreen m_screen;
};

}  // namespace

TEST_F(Theatre, ACountOfThreeGivesThreeShowsThenTheLordWalksOut)
{
    PlayRemotely();
    for (int32_t show = 0; show < 3; ++show) {
        Relay("戲鈕"_tag, kTheatreStageKey);
        Relay(RowWidget(0), kInfoPageKeys[0]);
    }
    plat::headless::SetFrameCapture(true);
    plat::headless::When([this] { return m_screen.m_nPanelState == 2; },
                         [this] { plat::headless::After(200, [this] { CaptureFrame("theatre_show.png"); }); });
    const uint64_t draws = g_random.Draws();
    Visit(kTheatre);
    EXPECT_TRUE(m_screen.IsTheatre());
    EXPECT_EQ(m_screen.m_nShowsLeft, 0);
    EXPECT_EQ(g_random.Draws() - draws, 3u);  // one gain a show, nothing else
    const int32_t gained = Exp(0, kCharm) + Exp(20, kCharm) + Exp(22, kCharm);
    EXPECT_GE(gained, 60);
    EXPECT_LE(gained, 87);
    EXPECT_EQ(g_warriors[0].m_nTotalExp + g_warriors[20].m_nTotalExp + g_warriors[22].m_nTotalExp, 0);
    // Every relayed widget was used; the figure ends where it started.
    EXPECT_TRUE(g_netSync.m_queue.empty());
    EXPECT_EQ(m_screen.m_figure.m_nX, 160);
    EXPECT_EQ(m_screen.m_figure.m_nY, 450);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Theatre, ACancelledChooserUsesNoShowButItsDraw)
{
    game->m_players[0].m_control = kControlLocal;
    for (int32_t range : {10, 0}) {
        WriteStore({{"戲臺"_tag, 3, "魅經"_tag, 20, range}});
        // "戲鈕", the chooser left by a right press once it has flown in, then "確定".
        screen_driver::Forget();
        AfterWalkIn([] {  screen_driver::ClickWidget("戲鈕"_tag); });
        plat::headless::When(
            [] {
                CMenuScreen* rows = CMenuScreen::FindScreenWithWidget(RowWidget(0));
                return rows && rows->m_originX == 0;
            },
            [] {
                plat::headless::MouseDown(700, 20, 2);
                plat::headless::AtFrame(plat::headless::FrameCount() + 2,
                                        [] { plat::headless::MouseUp(700, 20, 2); });
                // Once the chooser has flown out.
                plat::headless::AtFrame(plat::headless::FrameCount() + 60, [] {
                    screen_driver::Forget();
                    screen_driver::ClickWidget("確定"_tag);
                });
            });
        const uint64_t draws = g_random.Draws();
        Visit(kTheatre);
        EXPECT_EQ(m_screen.m_nShowsLeft, 3) << range;
        EXPECT_EQ(g_random.Draws() - draws, range ? 1u : 0u) << range;
        EXPECT_EQ(m_screen.m_nPanelState, 0) << range;
        EXPECT_EQ(Exp(0, kCharm) + Exp(20, kCharm) + Exp(22, kCharm), 0);
        EXPECT_EQ(g_quitFlag, 0u);
    }
}

TEST_F(Theatre, APersonsConfirmGoesToTheOtherMachinesUnderItsKey)
{
    GoOnline();
    game->m_players[0].m_control = kControlLocal;
    AfterWalkIn([] { screen_driver::ClickWidget("確定"_tag); });
    Visit(kTheatre);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], (std::vector<int32_t>{int32_t("確定"_tag), 1, 0, kTheatreConfirmKey}));
    EXPECT_EQ(m_screen.m_nShowsLeft, 3);
}

TEST_F(Theatre, AHunterGainsThenGetsExperienceThenFatigueInThatOrder)
{
    PlayRemotely();
    Relay("狩鈕"_tag, kTheatreStageKey);
    Relay(RowWidget(0), kInfoPageKeys[0]);
    const CGameRandom before = g_random;
    Visit(kHunting);
    EXPECT_FALSE(m_screen.IsTheatre());
    EXPECT_EQ(g_random.Draws() - before.Draws(), 3u);
    CGameRandom replay = before;
    const int32_t gain = 20 + replay.Next() % 10, exp = 5 + replay.Next() % 5, fatigue = 3 + replay.Next() % 3;
    int32_t hunter = -1;
    for (int32_t id : {0, 20, 22})
        if (Exp(id, kMartial) != 0)
            hunter = id;
    ASSERT_NE(hunter, -1);
    EXPECT_EQ(Exp(hunter, kMartial), gain);
    EXPECT_EQ(g_warriors[hunter].m_nTotalExp, exp);
    EXPECT_EQ(g_warriors[hunter].m_nFatigue, fatigue);
    EXPECT_EQ(m_screen.m_nShowsLeft, 0);
}

TEST_F(Theatre, AComputerHuntsEveryShowAtOnceWithHisBestFighter)
{
    game->m_players[0].m_control = kControlComputer;
    WriteStore({{"狩獵"_tag, 2, "武經"_tag, 20, 10}});
    const CGameRandom before = g_random;
    const uint32_t start = plat::headless::Clock();
    Visit(kHunting);
    CGameRandom replay = before;
    const int32_t first = 20 + replay.Next() % 10;
    const int32_t second = 20 + replay.Next() % 10;
    EXPECT_EQ(g_random.Draws() - before.Draws(), 2u);
    EXPECT_EQ(Exp(22, kMartial), first + second);
    EXPECT_EQ(g_warriors[22].m_nTotalExp, 0);
    EXPECT_EQ(g_warriors[22].m_nFatigue, 0);
    EXPECT_EQ(m_screen.m_nShowsLeft, 2);  // not counted down
    // The walks and the transition, and one pass's wait of 1000 ms.
    EXPECT_GT(plat::headless::Clock() - start, 3900u);
    EXPECT_LT(plat::headless::Clock() - start, 4500u);
}

TEST_F(Theatre, TheTableGivesTheMatchingRecordElseTheLast)
{
    WriteStore({{"賭場"_tag, 1, 0, 0, 0}, {"無用"_tag, 5, "武經"_tag, 7, 2}});
    StandOn(0, kTheatre);
    m_screen.m_pGame = game.get();
    m_screen.Load(nullptr);  // on the test's game
    EXPECT_EQ(m_screen.m_nShowsLeft, 5);
    EXPECT_EQ(m_screen.m_keyGain, "武經"_tag);
    EXPECT_EQ(m_screen.m_nBaseGain, 7);
    EXPECT_EQ(m_screen.m_nGainRange, 2);
    m_screen.Unload();
    // Without the file the figures stay from the visit before.
    std::filesystem::remove(m_dir.Path() / "data" / "script" / "spstore.csc");
    m_screen.Load(nullptr);  // on the test's game
    EXPECT_EQ(m_screen.m_nShowsLeft, 5);
    m_screen.Unload();
}

TEST_F(Theatre, WithoutShowsTheLordWalksInAndOut)
{
    game->m_players[0].m_control = kControlLocal;
    // No table (a fresh screen: 0 shows), a count of 0, a negative count.
    for (int32_t count : {-99, 0, -1}) {
        if (count == -99)
            std::filesystem::remove(m_dir.Path() / "data" / "script" / "spstore.csc");
        else
            WriteStore({{"戲臺"_tag, count, "魅經"_tag, 20, 10}});
        CTheatreScreen screen;
        screen.m_pGame = game.get();
        StandOn(0, kTheatre);
        const uint64_t draws = g_random.Draws();
        const uint32_t start = plat::headless::Clock();
        screen.Load(nullptr);
        screen.Run();
        screen.Unload();
        EXPECT_EQ(g_random.Draws(), draws) << count;
        EXPECT_LT(plat::headless::Clock() - start, 3500u) << count;
        EXPECT_EQ(g_quitFlag, 0u);
        EXPECT_EQ(screen.m_figure.m_nX, 160);
    }
}
