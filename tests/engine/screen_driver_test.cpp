// The screen driver clicks, drags and wheels widgets by name in a screen
// loop (pump, poll, draw, end of frame), once the widget is on screen.
#include <gtest/gtest.h>

#include "engine/frame.h"
#include "menu_fixtures.h"
#include "tests/support/screen_driver.h"

namespace {

using namespace menu_test;
using content::MakeMenuWidget;
namespace hl = plat::headless;

class ScreenDriver : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        g_surface.Create(800, 600, true, false);
        content::MenuFileData menu;
        MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 100, 200, "BAR0"_tag);
        // Range 11 gives the values 0 to 10, ten steps over the 100 pixels of BAR0.
        bar.range = 11;
        MenuWidget later = MakeMenuWidget("稍後"_tag, kWidgetPush, 300, 100, "HOLE"_tag);
        later.state = kWidgetDisabled;
        menu.widgets = {MakeMenuWidget("確定"_tag, kWidgetPush, 100, 100, "HOLE"_tag),
                        MakeMenuWidget("開關"_tag, kWidgetToggle, 200, 100, "HOLE"_tag), bar, later};
        // The centre of the button is clear: the driver finds a covered pixel.
        menu.sprites = {SolidSprite("HOLE"_tag, 40, 20, 1, 0, 0, 0, [](uint32_t x, uint32_t) { return x >= 10; }),
                        SolidSprite("BAR0"_tag, 100, 10, 1)};
        // Only kept here; Run loads it at a chosen frame, so a test can queue input before the
        // screen exists.
        m_menu = menu;
    }
    void TearDown() override { g_surface.Destroy(); }

    // The screen loop for `frames` frames; the screen file is loaded at frame loadAt.
    void Run(int64_t frames, int64_t loadAt = -1)
    {
        for (int64_t frame = 0; frame < frames; ++frame) {
            // The default of -1 matches no frame, so a later Run goes on with the loaded screen
            // and its current values.
            if (frame == loadAt) {
                ASSERT_EQ(Load(m_menu), 1);
            }
            // Messages are pumped before Poll so that it sees this frame's input, and drawing
            // comes after it so that the frame shows the result.
            PumpFrameMessage(nullptr);
            // Poll reports at most one widget a frame. The buttons are stored with it at once,
            // before another frame can change them.
            if (Tag fired = m_screen.Poll())
                m_fired.push_back({fired, m_screen.m_buttons});
            m_screen.Draw(g_surface.Info());
            EndFrame();
        }
    }

    struct Fired {
        Tag name;
        int32_t buttons;
        bool operator==(const Fired&) const = default;
    };
    content::MenuFileData m_menu;
    std::vector<Fired> m_fired;
};

TEST_F(ScreenDriver, ClicksPushButtonsAndTogglesOnce)
{
    // Both clicks are queued while no screen is loaded and must wait for frame 5. They then fire
    // in the order queued, the first with buttons 2 and the second with the default 1.
    screen_driver::ClickWidget("確定"_tag, 2);
    screen_driver::ClickWidget("開關"_tag);
    Run(30, 5);
    const std::vector<Fired> expected = {{"確定"_tag, 2}, {"開關"_tag, 1}};
    EXPECT_EQ(m_fired, expected);
    // The toggle starts at 0, so 1 means that it was flipped once; a click counted twice would
    // bring it back to 0.
    EXPECT_EQ(m_screen.GetWidgetValue("開關"_tag), 1);
}

TEST_F(ScreenDriver, ClicksWhateverTheFrameStep)
{
    // Runs the clicks under other step settings, and with the toggle first, to show that neither
    // loses or repeats one.
    hl::SetFrameStep(250);
    hl::SetReadStep(5);
    screen_driver::ClickWidget("開關"_tag);
    screen_driver::ClickWidget("確定"_tag);
    Run(30, 0);
    const std::vector<Fired> expected = {{"開關"_tag, 1}, {"確定"_tag, 1}};
    EXPECT_EQ(m_fired, expected);
}

TEST_F(ScreenDriver, DragsAndWheelsAScrollBar)
{
    screen_driver::DragWidget("捲軸"_tag, 160, 205);
    Run(10, 0);
    ASSERT_EQ(m_fired.size(), 1u);
    // The drop point 160 is 60 pixels into the bar, 10 is the largest value and 100 the width. The
    // 50 is half the width and rounds to the nearest step: 650 / 100 = 6.
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 6);  // (50 + 10 x 60) / 100

    m_fired.clear();
    // A negative count raises the value: 6 + 3 = 9, with one report for each step. The later
    // scroll by 2 lowers it to 7.
    screen_driver::ScrollWidget("捲軸"_tag, -3);
    Run(10);
    EXPECT_EQ(m_fired.size(), 3u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 9);
    screen_driver::ScrollWidget("捲軸"_tag, 2);
    Run(10);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 7);
}

// A click on a disabled widget stays pending instead of being dropped: ten frames pass without a
// report, and enabling the widget lets the same request go through once.
TEST_F(ScreenDriver, WaitsUntilTheWidgetIsEnabled)
{
    screen_driver::ClickWidget("稍後"_tag);
    Run(10, 0);
    EXPECT_TRUE(m_fired.empty());
    m_screen.SetWidgetState("稍後"_tag, kWidgetNormal);
    Run(10);
    ASSERT_EQ(m_fired.size(), 1u);
    EXPECT_EQ(m_fired[0].name, "稍後"_tag);
}

}  // namespace
