// The input step shared by every screen loop: who acts decides where the
// activated widget comes from.
#include <gtest/gtest.h>

#include "engine/frame.h"
#include "engine/screen_input.h"
#include "menu_fixtures.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace menu_test;

class SharedInputStep : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        g_surface.Create(800, 600, true, false);
        content::MenuFileData menu;
        menu.widgets = {content::MakeMenuWidget("確定"_tag, kWidgetPush, 100, 100, "B000"_tag)};
        menu.sprites = {SolidSprite("B000"_tag, 40, 20, 0x2222)};
        WriteGameFile("menu\\input.menu", content::MenuFileBytes(menu));
        m_screen.Init(nullptr, &g_surface, &g_sound, &g_effects, &g_fonts);
        ASSERT_EQ(m_screen.LoadMenuFile("menu\\input.menu"), 1);
    }
    void TearDown() override { g_surface.Destroy(); }

    // Clicks the button and runs the screen's loop with `kind` acting;
    // returns the first widget the input step reports, or 0.
    Tag ClickAndRun(Tag kind)
    {
        screen_driver::ClickWidget("確定"_tag);
        for (int frame = 0; frame < 60 && !g_quitFlag; ++frame) {
            PumpFrameMessage(nullptr);
            if (const Tag widget = TakeScreenInput(m_screen, kind, 100, 0))
                return widget;
            m_screen.Draw(g_surface.Info());
            EndFrame();
        }
        return 0;
    }

    TempDataDir m_dir;
    CMenuScreen m_screen;
};

}  // namespace

TEST_F(SharedInputStep, LocalPlayerTakesTheMouse) { EXPECT_EQ(ClickAndRun("自己"_tag), "確定"_tag); }

TEST_F(SharedInputStep, FrontEndScreensTakeTheMouse) { EXPECT_EQ(ClickAndRun(0), "確定"_tag); }

TEST_F(SharedInputStep, ComputerPlayerIgnoresTheMouse) { EXPECT_EQ(ClickAndRun("電腦"_tag), 0u); }

TEST_F(SharedInputStep, RemotePlayerWithoutASessionGetsNothing) { EXPECT_EQ(ClickAndRun("玩家"_tag), 0u); }
