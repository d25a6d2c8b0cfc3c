// Screen input and drawing with the scripted headless mouse: push buttons,
// toggles, scroll bars (drag and wheel), disabled widgets, the pixel hit
// test, replayed activations, the tip and the draw order.
#include <gtest/gtest.h>

#include "menu_fixtures.h"

namespace {

using namespace menu_test;
using content::MakeMenuWidget;
namespace hl = plat::headless;

constexpr uint16_t kBack = 0x0841, kNormal = 0x1000, kHover = 0x2000, kPressed = 0x3000, kDisabled = 0x4000;
constexpr uint16_t kOff = 0x5000, kOverlay = 0x6000, kOn = 0x7000, kThumb = 0x8000, kWhite = 0xFFFF;

// Widgets: 確定 (10,10) and 停用 (60,10, disabled) push buttons 40x20; 開關 a
// toggle at (10,40); 捲軸 a horizontal bar at (10,70), 100x10, range 10, and
// 捲二 another bar right under it; 直軸 a vertical bar at (150,10), 10x100,
// range 5; 空心 at (10,100) whose base has a clear band at x 15..24; 寬型 at
// (60,100) whose base is of pixel layout kind 3.
content::MenuFileData InputScreen()
{
    content::MenuFileData menu;
    menu.backgroundId = "BACK"_tag;
    const std::array<uint32_t, 4> button{"P000"_tag, "P001"_tag, "P002"_tag, "P003"_tag};
    MenuWidget ok = MakeMenuWidget("確定"_tag, kWidgetPush, 10, 10, "HIT0"_tag, button, "~font TEST~AB");
    ok.hoverEffect = "HOVR"_tag;
    ok.clickEffect = "CLIK"_tag;
    MenuWidget disabled = MakeMenuWidget("停用"_tag, kWidgetPush, 60, 10, "HIT0"_tag, button);
    disabled.state = kWidgetDisabled;
    disabled.clickEffect = "CLIK"_tag;
    MenuWidget toggle = MakeMenuWidget("開關"_tag, kWidgetToggle, 10, 40, "HIT0"_tag, {"T000"_tag, "T001"_tag, "T002"_tag, 0});
    toggle.clickEffect = "CLIK"_tag;
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, 10, 70, "BAR0"_tag, {"THMB"_tag, "THMB"_tag, "THMB"_tag, 0});
    bar.range = 10;
    bar.clickEffect = "CLIK"_tag;
    bar.hoverEffect = "HOVR"_tag;
    MenuWidget second = bar;
    second.name = "捲二"_tag;
    MenuWidget vertical = MakeMenuWidget("直軸"_tag, kWidgetVerticalBar, 150, 10, "BAR1"_tag, {"THMB"_tag, 0, 0, 0});
    vertical.range = 5;
    menu.widgets = {ok, disabled, toggle, bar, second, vertical,
                    MakeMenuWidget("空心"_tag, kWidgetPush, 10, 100, "HOLE"_tag),
                    MakeMenuWidget("寬型"_tag, kWidgetPush, 60, 100, "WIDE"_tag)};
    menu.labels = {{1, 0, 1, content::ScriptBlock("停用"_tag, {content::ScriptEntry('T', 20, 0)})},
                   {20, "ANCH"_tag, 1, "~font TEST~~frgb 255,255,255~A"}};
    menu.sprites = {
        SolidSprite("BACK"_tag, 200, 150, kBack),
        SolidSprite("HIT0"_tag, 40, 20, 1),
        SolidSprite("P000"_tag, 40, 20, kNormal),
        SolidSprite("P001"_tag, 40, 20, kHover),
        SolidSprite("P002"_tag, 40, 20, kPressed),
        SolidSprite("P003"_tag, 40, 20, kDisabled),
        SolidSprite("T000"_tag, 40, 20, kOff),
        SolidSprite("T001"_tag, 10, 10, kOverlay, 30, 10),
        SolidSprite("T002"_tag, 40, 20, kOn),
        SolidSprite("BAR0"_tag, 100, 10, 1),
        SolidSprite("BAR1"_tag, 10, 100, 1),
        SolidSprite("THMB"_tag, 10, 10, kThumb),
        SolidSprite("HOLE"_tag, 40, 20, 1, 0, 0, 0, [](uint32_t x, uint32_t) { return x >= 15 && x < 25; }),
        SolidSprite("WIDE"_tag, 40, 20, 1, 0, 0, 3),
        SolidSprite("ANCH"_tag, 1, 1, 0, 12, 12),
    };
    return menu;
}

class ScreenInput : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        hl::SetReadStep(0);
        LoadTestFont();
        LoadTestEffects({"HOVR"_tag, "CLIK"_tag});
        ASSERT_EQ(Load(InputScreen()), 1);
        hl::ClearAudioLog();
    }
    void TearDown() override { FreeTestEffects(); }

    // One poll with the mouse at (x, y) and the given buttons (1 left, 2 right).
    Tag PollAt(int32_t x, int32_t y, int buttons = 0)
    {
        hl::SetCursor(x, y);
        hl::SetKeyDown(plat::VK_LBUTTON, buttons & 1);
        hl::SetKeyDown(plat::VK_RBUTTON, buttons & 2);
        return m_screen.Poll();
    }
    int32_t State(Tag name) { return m_screen.FindWidget(name)->state; }
    static std::vector<Tag> Played()
    {
        std::vector<Tag> ids;
        for (const PlayedEffect& e : PlayedEffects())
            ids.push_back(e.id);
        hl::ClearAudioLog();
        return ids;
    }
};

using Ids = std::vector<Tag>;

TEST_F(ScreenInput, PushButtonFiresOnReleaseOverTheWidgetWhereThePressBegan)
{
    EXPECT_EQ(PollAt(30, 20), 0u);
    EXPECT_EQ(State("確定"_tag), kWidgetHover);
    EXPECT_EQ(Played(), Ids{"HOVR"_tag});
    EXPECT_EQ(PollAt(30, 20, 1), 0u);
    EXPECT_EQ(State("確定"_tag), kWidgetPressed);
    EXPECT_EQ(m_screen.m_pressedWidget, "確定"_tag);
    EXPECT_EQ(PollAt(31, 21), "確定"_tag);
    EXPECT_EQ(State("確定"_tag), kWidgetHover);
    EXPECT_EQ(m_screen.m_buttons, 1);
    EXPECT_EQ(Played(), Ids{"CLIK"_tag});
    EXPECT_EQ(PollAt(31, 21), 0u);  // fires once
    EXPECT_TRUE(Played().empty());
}

TEST_F(ScreenInput, DraggingOffOrPressingElsewhereFiresNothing)
{
    // Pressed on it, dragged off, released elsewhere.
    PollAt(30, 20);
    PollAt(30, 20, 1);
    EXPECT_EQ(PollAt(180, 140, 1), 0u);
    EXPECT_EQ(State("確定"_tag), kWidgetNormal);
    EXPECT_EQ(PollAt(180, 140), 0u);
    EXPECT_EQ(PollAt(30, 20), 0u);
    // Pressed elsewhere, moved on with the button held, released over it.
    EXPECT_EQ(PollAt(180, 140, 1), 0u);
    EXPECT_EQ(PollAt(30, 20, 1), 0u);
    EXPECT_EQ(PollAt(30, 20), 0u);
    // Dragging off and back on while held only re-arms on the next press.
    PollAt(30, 20, 1);
    PollAt(180, 140, 1);
    PollAt(30, 20, 1);
    EXPECT_EQ(PollAt(30, 20), 0u);
}

TEST_F(ScreenInput, RightClickFiresAndReportsButtonsTwo)
{
    PollAt(30, 20);
    PollAt(30, 20, 2);
    EXPECT_EQ(m_screen.m_pressButtons, 2);
    EXPECT_EQ(PollAt(30, 20), "確定"_tag);
    EXPECT_EQ(m_screen.m_buttons, 2);
}

TEST_F(ScreenInput, ToggleFiresOnThePressAndWaitsForTheReleaseWithoutTakingMessages)
{
    EXPECT_EQ(PollAt(30, 50), 0u);
    EXPECT_EQ(State("開關"_tag), kWidgetHover);
    plat::PostMessage({plat::WM_PAINT, 0, 0, 0});
    hl::After(30, [] { hl::SetKeyDown(plat::VK_LBUTTON, false); });
    EXPECT_EQ(PollAt(30, 50, 1), "開關"_tag);
    EXPECT_EQ(m_screen.GetWidgetValue("開關"_tag), 1);
    EXPECT_EQ(plat::GetAsyncKeyState(plat::VK_LBUTTON), 0);  // returned once released
    plat::Message msg;
    ASSERT_TRUE(plat::PeekMessage(msg, true));
    EXPECT_EQ(msg.message, uint32_t(plat::WM_PAINT));
    EXPECT_EQ(Played(), Ids{"CLIK"_tag});
    EXPECT_EQ(PollAt(30, 50), 0u);

    hl::After(30, [] { hl::SetKeyDown(plat::VK_RBUTTON, false); });
    EXPECT_EQ(PollAt(30, 50, 2), "開關"_tag);
    EXPECT_EQ(m_screen.GetWidgetValue("開關"_tag), 0);
}

TEST_F(ScreenInput, ScrollBarMovesOneFrameAfterThePressAndFiresOnRelease)
{
    EXPECT_EQ(PollAt(60, 75), 0u);
    EXPECT_EQ(Played(), (Ids{"HOVR"_tag, "HOVR"_tag}));  // both bars are under the mouse
    EXPECT_EQ(PollAt(60, 75, 1), 0u);
    EXPECT_EQ(m_screen.m_draggedWidget, "捲軸"_tag);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 0);
    EXPECT_EQ(Played(), Ids{"CLIK"_tag});
    // (len / 2 + (range - 1) * p) / len with len 100: p 50 -> 5, p 94 -> 8.
    EXPECT_EQ(PollAt(60, 75, 1), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 5);
    EXPECT_EQ(PollAt(104, 75, 1), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 8);
    // Dragged off the bar: still the bar's, clamped; no other widget reacts.
    EXPECT_EQ(PollAt(30, 20, 1), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 2);
    EXPECT_EQ(State("確定"_tag), kWidgetNormal);
    EXPECT_EQ(PollAt(0, 75, 1), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 0);
    EXPECT_EQ(PollAt(190, 75, 1), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 9);
    EXPECT_EQ(PollAt(190, 75), "捲軸"_tag);
    EXPECT_EQ(m_screen.m_draggedWidget, 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲二"_tag), 0);

    // The vertical bar follows y: len 100, range 5, p 60 -> (50 + 240) / 100 = 2.
    PollAt(155, 70, 1);
    PollAt(155, 70, 1);
    EXPECT_EQ(m_screen.GetWidgetValue("直軸"_tag), 2);
    EXPECT_EQ(PollAt(155, 70), "直軸"_tag);
    EXPECT_TRUE(m_screen.m_bOverWidget);  // the bar that fired is under the mouse
}

TEST_F(ScreenInput, ScrollValueIsComputedIn64Bits)
{
    // 49,999,999 x 99 does not fit 32 bits.
    m_screen.SetWidgetRange("捲軸"_tag, 50000000);
    PollAt(109, 75, 1);
    PollAt(109, 75, 1);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 49499999);
    m_screen.SetWidgetValue("捲軸"_tag, 49000000);
    EXPECT_EQ(m_screen.GetThumbOffset("捲軸"_tag), 88);  // 49,000,001 x 90 / 50,000,000
}

TEST_F(ScreenInput, ThumbOffsetFollowsTheValue)
{
    const struct {
        int32_t value, range, offset;
    } cases[] = {{0, 10, 0}, {4, 10, 36}, {5, 10, 54}, {9, 10, 90}, {0, 0, 0}, {1, 3, 60}, {0, 3, 0}};
    for (const auto& c : cases) {
        m_screen.SetWidgetRange("直軸"_tag, c.range);
        m_screen.FindWidget("直軸"_tag)->value = c.value;
        EXPECT_EQ(m_screen.GetThumbOffset("直軸"_tag), c.offset) << c.value << "/" << c.range;
    }
    m_screen.FindWidget("直軸"_tag)->stateSprites[0] = 0;  // no thumb: the whole length
    m_screen.FindWidget("直軸"_tag)->value = 1;
    EXPECT_EQ(m_screen.GetThumbOffset("直軸"_tag), 66);
}

TEST_F(ScreenInput, WheelStepsTheBarUnderTheMouseAndLeavesTheMessageQueued)
{
    hl::MouseWheel(60, 75, 120);  // forward at value 0: nothing
    EXPECT_EQ(PollAt(60, 75), 0u);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 0);
    plat::Message msg;
    ASSERT_TRUE(plat::PeekMessage(msg, true));
    EXPECT_EQ(msg.message, uint32_t(plat::WM_MOUSEWHEEL));

    hl::MouseWheel(60, 75, -120);
    EXPECT_EQ(PollAt(60, 75), "捲軸"_tag);  // only the first of the two bars under the mouse
    EXPECT_TRUE(m_screen.m_bOverWidget);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 1);
    EXPECT_EQ(m_screen.GetWidgetValue("捲二"_tag), 0);
    plat::PeekMessage(msg, true);

    m_screen.SetWidgetValue("捲軸"_tag, 9);  // backward at the last value: nothing
    hl::MouseWheel(60, 75, -120);
    EXPECT_EQ(PollAt(60, 75), "捲二"_tag);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 9);
    plat::PeekMessage(msg, true);

    hl::MouseWheel(180, 140, -120);  // not over a bar
    EXPECT_EQ(PollAt(180, 140), 0u);
}

TEST_F(ScreenInput, DisabledWidgetIsNotHitButPressWidgetActivatesIt)
{
    EXPECT_EQ(m_screen.WidgetAt(70, 20), 0u);
    EXPECT_EQ(m_screen.IsPointOnWidget("停用"_tag, 70, 20), 0);
    PollAt(70, 20);
    PollAt(70, 20, 1);
    EXPECT_EQ(PollAt(70, 20), 0u);
    EXPECT_EQ(State("停用"_tag), kWidgetDisabled);
    EXPECT_FALSE(m_screen.m_bOverWidget);

    m_screen.PressWidget("停用"_tag, 4);
    EXPECT_EQ(Played(), Ids{"CLIK"_tag});
    EXPECT_EQ(m_screen.FindLabel(20)->visible, 0);  // its rule ran
}

TEST_F(ScreenInput, PressWidgetReplaysByKind)
{
    m_screen.PressWidget("捲軸"_tag, 7);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 7);
    m_screen.PressWidget("捲軸"_tag, 70);
    EXPECT_EQ(m_screen.GetWidgetValue("捲軸"_tag), 9);
    m_screen.PressWidget("開關"_tag, 0);  // a toggle flips whatever the value
    m_screen.PressWidget("開關"_tag, 1);
    m_screen.PressWidget("開關"_tag, 1);
    EXPECT_EQ(m_screen.GetWidgetValue("開關"_tag), 1);
    EXPECT_EQ(Played().size(), 5u);
    m_screen.PressWidget("NONE"_tag, 1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(ScreenInput, OnlyCoveredPixelsOfTheBaseSpriteHit)
{
    EXPECT_EQ(m_screen.WidgetAt(15, 110), "空心"_tag);
    EXPECT_EQ(m_screen.WidgetAt(30, 110), 0u);  // the clear band
    EXPECT_EQ(m_screen.WidgetAt(80, 110), 0u);  // pixel layout kind 3 is never hit
    EXPECT_EQ(m_screen.WidgetAt(9, 20), 0u);
    EXPECT_EQ(m_screen.WidgetAt(30, 20), "確定"_tag);
    m_screen.SetOrigin(100, 0);
    EXPECT_EQ(m_screen.WidgetAt(30, 20), 0u);
    EXPECT_EQ(m_screen.WidgetAt(130, 20), "確定"_tag);
    hl::SetWindowActive(false);
    EXPECT_EQ(m_screen.WidgetAt(130, 20), 0u);
}

TEST_F(ScreenInput, TipAppearsAfterMoreThanASecondAtRest)
{
    PollAt(180, 140);
    PollAt(30, 20);
    hl::AdvanceClock(1000);
    PollAt(30, 20);
    EXPECT_EQ(m_screen.m_tipShown, 0u);
    hl::AdvanceClock(1);
    PollAt(30, 20);
    EXPECT_NE(m_screen.m_tipShown, 0u);
    ASSERT_FALSE(m_screen.m_tipText.Runs().empty());
    EXPECT_EQ(m_screen.m_tipText.Runs()[0].text, "AB");

    // A button down hides it and restarts the delay.
    PollAt(30, 20, 1);
    EXPECT_EQ(m_screen.m_tipShown, 0u);
    hl::AdvanceClock(2000);
    PollAt(30, 20, 1);
    EXPECT_EQ(PollAt(30, 20), "確定"_tag);
    EXPECT_EQ(m_screen.m_tipShown, 0u);
    hl::AdvanceClock(1001);
    PollAt(30, 20);
    EXPECT_NE(m_screen.m_tipShown, 0u);

    // Formatted at once, at the mouse.
    m_screen.SetTipVisible(0);
    m_screen.FormatTip("確定"_tag, 1);
    EXPECT_NE(m_screen.m_tipShown, 0u);
}

TEST_F(ScreenInput, DrawsBackgroundWidgetsLabelsThenTheTip)
{
    std::vector<uint16_t> pixels(200 * 150, 0);
    const SurfaceInfo dst{200, 150, pixels.data()};
    auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * 200 + size_t(x)]; };

    m_screen.SetActive(0);
    m_screen.Draw(dst);
    EXPECT_EQ(at(190, 140), 0);  // inactive: nothing

    m_screen.SetActive(1);
    m_screen.FindWidget("捲軸"_tag)->value = 5;  // the thumb from the middle on: (5 + 1) x 90 / 10
    PollAt(30, 50);                              // the toggle hovered
    m_screen.Draw(dst);
    EXPECT_EQ(at(190, 140), kBack);
    EXPECT_EQ(at(40, 15), kNormal);
    EXPECT_EQ(at(70, 15), kDisabled);
    EXPECT_EQ(at(15, 45), kOff);
    EXPECT_EQ(at(45, 55), kOverlay);  // the hover overlay over the toggle's sprite
    EXPECT_EQ(at(10 + 54, 75), kThumb);
    EXPECT_EQ(at(10 + 53, 75), kBack);
    EXPECT_EQ(at(12, 12), kWhite);  // the label at its anchor, over the button
    EXPECT_EQ(at(16, 12), kNormal);

    m_screen.FindWidget("開關"_tag)->value = 1;
    m_screen.FindLabel(20)->visible = 0;
    m_screen.FormatTip("確定"_tag);
    hl::SetCursor(100, 140);
    m_screen.Draw(dst);
    EXPECT_EQ(at(15, 45), kOn);
    EXPECT_EQ(at(12, 12), kNormal);
    EXPECT_EQ(at(101, 141), 0);  // the tip's glyphs, in black, at the mouse
    EXPECT_EQ(at(99, 141), kBack);
}

}  // namespace
