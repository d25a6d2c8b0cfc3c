/*
 * Checks the main dialog from start to shutdown, its handling of each title choice, and the short
 * list of debug lines. The dialog calls return only when their screen or the whole run is over, so
 * the click or close request that ends them is queued on a later frame beforehand. The title
 * choices run in sequence on one dialog, and some checks rely on values the choice before left
 * behind.
 */
#include <gtest/gtest.h>

#include "app/main_dlg.h"
#include "base/random.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "tests/engine/menu_fixtures.h"
#include "tests/support/screen_driver.h"
#include "tests/support/temp_dir.h"

TEST(MainDialog, RunsUntilTheWindowIsClosedAndShutsDown)
{
    TempDataDir dir;
    plat::headless::Reset();
    // Without this request, queued first, OnInitDialog would go on presenting frames and not
    // return.
    plat::headless::AtFrame(5, [] { plat::headless::Close(); });
    CMainDlg dlg;
    EXPECT_EQ(dlg.OnInitDialog(), 1);
    EXPECT_EQ(g_quitFlag, 1u);
    EXPECT_GE(plat::headless::FrameCount(), 5u);
    EXPECT_EQ(plat::headless::FrameWidth(), 800);
    EXPECT_EQ(plat::headless::FrameHeight(), 600);
    EXPECT_EQ(g_surface.Width(), 0u);  // the back buffer is gone
    EXPECT_EQ(dlg.m_game.m_nCurrentPlayer, 0);
}

TEST(MainDialog, TitleChoices)
{
    TempDataDir dir;
    plat::headless::Reset();
    CMainDlg dlg;
    EXPECT_FALSE(dlg.DispatchTitleChoice("結束"_tag));
    // Zero and an unknown tag return true like the played choices; of the tags tried here only
    // "結束" returns false.
    EXPECT_TRUE(dlg.DispatchTitleChoice(0));
    EXPECT_TRUE(dlg.DispatchTitleChoice("WHAT"_tag));

    // Options and progress mark that no game is running.
    g_surface.Create(800, 600, true, false);
    content::MenuFileData options;
    options.widgets = {content::MakeMenuWidget("確定"_tag, kWidgetPush, 10, 10, "BASE"_tag)};
    options.sprites = {menu_test::SolidSprite("BASE"_tag, 20, 20, 0xFFFF)};
    menu_test::WriteGameFile("menu\\m040.menu", content::MenuFileBytes(options));
    // Clicked once the menu has slid in.
    plat::headless::AtFrame(plat::headless::FrameCount() + 40, [] { screen_driver::ClickWidget("確定"_tag); });
    // Set to a running game's phase before the call, so the "XXXX" found afterwards must come from
    // the dispatch. The load screen below is tested the same way.
    dlg.m_game.m_phase = "選擇"_tag;
    EXPECT_TRUE(dlg.DispatchTitleChoice("選項"_tag));
    EXPECT_EQ(dlg.m_game.m_phase, "XXXX"_tag);
    dlg.m_game.m_phase = "選擇"_tag;
    // The load screen left by 確定 with no row chosen loads nothing.
    menu_test::WriteGameFile("menu\\m04a.menu", content::MenuFileBytes(options));
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [] { screen_driver::ClickWidget("確定"_tag); });
    EXPECT_TRUE(dlg.DispatchTitleChoice("進度"_tag));
    EXPECT_EQ(dlg.m_game.m_phase, "XXXX"_tag);

    // A free game left by the back button still copies the choices; no game starts.
    content::MenuFileData lords;
    lords.widgets = {content::MakeMenuWidget("返回"_tag, kWidgetPush, 10, 10, "BASE"_tag)};
    lords.sprites = {menu_test::SolidSprite("BASE"_tag, 20, 20, 0xFFFF)};
    menu_test::WriteGameFile("menu\\m032.menu", content::MenuFileBytes(lords));
    GameSrand(7);
    // A temporary makes the draw, so g_random stays as seeded and the lord screen draws the same
    // number.
    const int32_t firstLord = CGameRandom(g_random).Next() % 8;
    plat::headless::AtFrame(plat::headless::FrameCount() + 40, [] { screen_driver::ClickWidget("返回"_tag); });
    // 9 lies outside the 0 to 7 a draw can give, so a match with firstLord proves the choice was
    // copied.
    dlg.m_nLord = 9;
    EXPECT_TRUE(dlg.DispatchTitleChoice("自由"_tag));
    EXPECT_EQ(dlg.m_bFreeGame, 1);
    EXPECT_EQ(dlg.m_nLord, firstLord);
    EXPECT_EQ(dlg.m_game.m_phase, "XXXX"_tag);

    // The network branch left on the protocol screen closes the session.
    menu_test::WriteGameFile("menu\\m030.menu", content::MenuFileBytes(lords));
    plat::headless::AtFrame(plat::headless::FrameCount() + 2, [] { screen_driver::ClickWidget("返回"_tag); });
    EXPECT_TRUE(dlg.DispatchTitleChoice("多人"_tag));
    // The free game above left this at 1, so 0 shows that the network branch sets it itself.
    EXPECT_EQ(dlg.m_bFreeGame, 0);
}

TEST(DebugLines, KeepsTheLastTen)
{
    CDebugLines lines;
    for (int i = 0; i < 13; ++i)
        lines.Add(std::to_string(i));
    ASSERT_EQ(lines.Count(), 10u);
    EXPECT_EQ(lines.Line(0), "3");
    EXPECT_EQ(lines.Line(9), "12");
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0u);
}
