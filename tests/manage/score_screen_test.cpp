// The score chart and the victory-conditions screen on the small board.
#include <gtest/gtest.h>

#include "content/menu_writer.h"
#include "screens/manage/score_screen.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/game/game_screen_fixture.h"
#include "tests/support/fake_transport.h"
#include "tests/support/screen_driver.h"

namespace economy_test {
namespace {

// The tests write small menu files, open the score chart and the victory-conditions screen on a
// four-player game, and check surface pixels, label states and network messages. No other sprite
// in these files has this colour, so counting its pixels gives a bar's length. Input has to be
// scheduled by frame before Run is called, because Run holds the test until the screen is done.
// The network test changes global session state and puts it back at its end.
constexpr uint16_t kBarColour = 0xF800;
// Replaces the top byte of the tag, which holds its last character, with a digit: "分00" and 3 give
// "分03". Only n from 0 to 9 fits, since one character is written.
Tag Numbered(Tag base, int32_t n) { return (base & 0x00FFFFFF) | (Tag('0' + n) << 24); }

class ScoreScreen : public GameScreens {
protected:
    void SetUp() override
    {
        GameScreens::SetUp();
        m_dlg.m_game.m_nPlayerCount = 0;
        CGame& g = m_dlg.m_game;
        g.m_nPlayerCount = 4;
        for (int32_t i = 0; i < 4; ++i) {
            g.m_players[i].m_pLord = &g_warriors[i];
            g.m_players[i].m_control = kControlLocal;
        }
        // The clock stands one full stage before the deadline: 190 to 191 is twelve months of
        // three thirds, which equals the stage length of 36.
        g.m_nYear = 190;
        g.m_nMonth = g.m_nDeadlineMonth = 1;
        g.m_nThird = g.m_nDeadlineThird = 0;
        g.m_nDeadlineYear = 191;
        g.m_nStageLength = 36;

        content::MenuFileData frame;
        frame.sprites = {menu_test::SolidSprite("BASE"_tag, 20, 20, 0xFFFF)};
        frame.widgets = {content::MakeMenuWidget("參位"_tag, kWidgetPush, 100, 50, "BASE"_tag)};
        menu_test::WriteGameFile("menu\\m104.menu", content::MenuFileBytes(frame));
        content::MenuFileData chart;
        chart.sprites = {menu_test::SolidSprite("BASE"_tag, 20, 20, 0), menu_test::SolidSprite("分00"_tag, 100, 4, kBarColour)};
        for (int32_t i = 0; i < 4; ++i) {
            chart.widgets.push_back(content::MakeMenuWidget(Numbered("分00"_tag, i), kWidgetPush, 0, 100 + 20 * i, "BASE"_tag));
            chart.labels.push_back({Numbered("主00"_tag, i), 0, 0, "%s %i %i %i %i %i %i"});
        }
        menu_test::WriteGameFile("menu\\m1041.menu", content::MenuFileBytes(chart));
        content::MenuFileData victory;
        for (int32_t k = 0; k < 8; ++k)
            for (int32_t n = 0; n < 4; ++n)
                victory.labels.push_back({TagFromBytes("wa" + std::to_string(k) + std::to_string(n)), 0, 0, "S"});
        victory.labels.push_back({"test"_tag, 0, 0, ""});
        menu_test::WriteGameFile("menu\\m102.menu", content::MenuFileBytes(victory));
    }
    // Bar pixels on the row of player i's bar.
    static int32_t BarWidth(int32_t i)
    {
        // The row is the y of 50 of the frame's widget plus the chart widget's 100 + 20 * i, so
        // the bar of player 2 is read at y 190.
        const SurfaceInfo info = g_surface.Info();
        int32_t count = 0;
        for (int32_t x = 0; x < 400; ++x)
            count += info.pixels[size_t((150 + 20 * i) * int32_t(info.width) + x)] == kBarColour ? 1 : 0;
        return count;
    }
    static void ClearScreen()
    {
        const SurfaceInfo info = g_surface.Info();
        std::fill(info.pixels, info.pixels + size_t(info.width) * info.height, 0);
    }
};

TEST_F(ScoreScreen, EqualScoresGetQuarterBarsAndTheDeadlineThirdScoresNothing)
{
    CGame& g = m_dlg.m_game;
    for (int32_t i = 0; i < 4; ++i) {
        // The points are cleared first so that GetRating returns only what the other values give;
        // adding the difference then brings each player to exactly 90, whichever lord he has.
        g.m_players[i].m_nRatingPoints = 0;
        g.m_players[i].m_nRatingPoints = 90 - g.m_players[i].GetRating();
    }
    {
        CScoreScreen screen;
        screen.Open(&m_dlg);
        EXPECT_EQ(screen.m_scores[0], 90);  // the whole stage left: the rating
        EXPECT_EQ(screen.m_nScoreSum, 360);
        // Clearing leaves only what DrawBars paints. Each score is 90 of 360, a quarter of the
        // 100-pixel bar sprite, hence 25 pixels.
        ClearScreen();
        screen.DrawBars(g_surface.Info());
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(BarWidth(i), 25) << i;
    }
    // On the deadline third every score is 0: no bars.
    g.m_nYear = 191;
    CScoreScreen screen;
    screen.Open(&m_dlg);
    EXPECT_EQ(screen.m_nScoreSum, 0);
    ClearScreen();
    screen.DrawBars(g_surface.Info());
    EXPECT_EQ(BarWidth(0), 0);
    // A stage without length scores 0.
    g.m_nStageLength = 0;
    // Back in 190 there is time left again, so the 0 below comes from the stage length and not
    // from the deadline.
    g.m_nYear = 190;
    CScoreScreen none;
    none.Open(&m_dlg);
    EXPECT_EQ(none.m_scores[0], 0);
}

TEST_F(ScoreScreen, OnlyTheRightButtonClosesAndTheTextFollowsTheGame)
{
    CScoreScreen screen;
    screen.Open(&m_dlg);
    const uint32_t start = plat::headless::FrameCount();
    plat::headless::AtFrame(start + 2, [] { screen_driver::ClickWidget(Numbered("分00"_tag, 0)); });
    plat::headless::AtFrame(start + 10, [] { screen_driver::ClickWidget(Numbered("分00"_tag, 1), 2); });
    screen.Run();
    EXPECT_GE(plat::headless::FrameCount(), start + 10);

    CGame& g = m_dlg.m_game;
    m_dlg.m_bFreeGame = 1;
    g.m_nFreeStage = 1;
    g.m_nVictoryChoice = 2;
    m_dlg.m_stageTexts[8] = "EIGHT";
    CVictoryConditionScreen free;
    free.Init(&m_dlg);
    ASSERT_FALSE(free.m_screen.FindLabel("test"_tag)->textObject.Runs().empty());
    EXPECT_EQ(free.m_screen.FindLabel("test"_tag)->textObject.Runs()[0].text, "EIGHT");
    EXPECT_EQ(free.m_screen.FindLabel("wa12"_tag)->visible, 0);

    m_dlg.m_bFreeGame = 0;
    g.m_nChapter = 1;
    g.m_nStage = 2;
    CVictoryConditionScreen story;
    story.Init(&m_dlg);
    EXPECT_EQ(story.m_screen.FindLabel("wa12"_tag)->visible, 1);
    EXPECT_EQ(story.m_screen.FindLabel("test"_tag)->visible, 0);
}

// Over the network the closing right press crosses under "分數", also off
// any widget: the machines replaying the acting person's screen leave it with
// him, so his next clicks (the board's) reach the board on every machine.
TEST_F(ScoreScreen, TheClosingRightPressCrossesTheNetwork)
{
    net_test::FakeTransport transport;
    g_netSession.m_pPlay3A = &transport;
    g_netSession.m_dpidLocal = 1;
    CGame& g = m_dlg.m_game;
    g.m_nCurrentPlayer = 0;
    {
        CVictoryConditionScreen local;
        local.Init(&m_dlg);
        const uint32_t start = plat::headless::FrameCount();
        plat::headless::AtFrame(start + 2, [] {
            plat::headless::SetCursor(700, 500);
            plat::headless::SetKeyDown(plat::VK_RBUTTON, true);
        });
        // The button stays down until Run has returned: the screen closes on the press, and the
        // count of exactly one message below shows that holding it sends nothing more.
        local.Run();
        plat::headless::SetKeyDown(plat::VK_RBUTTON, false);
    }
    const auto sent = net_test::SentValues(transport, kWidgetEventTag);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<int32_t>{0, 2, 0, int32_t(kScoreScreenKey)}));

    // The other machine's person: a left click on a widget keeps the screen
    // open, his right press off the widgets closes it; the board's event
    // behind it stays queued for the board.
    g.m_players[0].m_control = kControlRemote;
    transport.incoming = {net_test::Message(2, kWidgetEventTag, {int32_t(Numbered("分00"_tag, 0)), 1, 0, int32_t(kScoreScreenKey)}),
                          net_test::Message(2, kWidgetEventTag, {0, 2, 0, int32_t(kScoreScreenKey)}),
                          net_test::Message(2, kWidgetEventTag, {int32_t("頭位"_tag), 1, 0, 110})};
    CScoreScreen remote;
    remote.Open(&m_dlg);
    const uint32_t start = plat::headless::FrameCount();
    // A stop for a screen that fails to close: the quit flag would end its loop at frame 200 and
    // fail the check below instead of hanging the test.
    plat::headless::AtFrame(start + 200, [] { g_quitFlag = 1; });
    remote.Run();
    EXPECT_EQ(g_quitFlag, 0);
    EXPECT_LT(plat::headless::FrameCount(), start + 20);
    // The board's event may be in one of three places, depending on how far the messages were
    // read: already taken as the last one, waiting in the queue, or still in the transport.
    const bool boardEventKept = (g_netSync.m_lastTag == kWidgetEventTag && g_netSync.m_nScreenKey == 110) ||
                                (!g_netSync.m_queue.empty() || !transport.incoming.empty());
    EXPECT_TRUE(boardEventKept);
    g_quitFlag = 0;
    // The transport is a local of this test, so the global session must not keep its address. The
    // kept board event is dropped too, or a later test would receive it.
    g_netSession.m_pPlay3A = nullptr;
    g_netSync.m_queue.clear();
    g_netSync.m_lastTag = 0;
}

}  // namespace
}  // namespace economy_test
