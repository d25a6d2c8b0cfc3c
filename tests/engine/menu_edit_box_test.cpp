// Text-entry boxes of a screen: made for kind-4 widgets at load, moved with
// the origin, shown and hidden with the widget state and the active flag,
// destroyed at unload; and the painter that draws them over the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/chat.h"
#include "menu_fixtures.h"
#include "platform/headless/headless_edit_box.h"

namespace {

using namespace menu_test;
using content::MakeMenuWidget;

plat::EditBoxView View(const CMenuEditBox* box)
{
    plat::EditBoxView view;
    EXPECT_NE(box, nullptr);
    if (box) {
        EXPECT_TRUE(plat::GetEditBoxView(box->Handle(), view));
    }
    return view;
}

class ScreenEditBoxes : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        content::MenuFileData menu;
        MenuWidget name = MakeMenuWidget("名字"_tag, kWidgetEdit, 100, 50, "EDIT"_tag);
        name.editTextColour = MakeColorRef(255, 255, 255);
        name.editBackgroundColour = MakeColorRef(0, 0, 128);
        MenuWidget address = MakeMenuWidget("tcp0"_tag, kWidgetEdit, 100, 80, "EDIT"_tag);
        MenuWidget hidden = MakeMenuWidget("隱藏"_tag, kWidgetEdit, 100, 110, "EDIT"_tag);
        hidden.state = kWidgetDisabled;
        menu.widgets = {MakeMenuWidget("確定"_tag, kWidgetPush, 0, 0, "EDIT"_tag), name, address, hidden};
        menu.sprites = {SolidSprite("EDIT"_tag, 120, 16, 1, 2, 3)};
        ASSERT_EQ(Load(menu), 1);
    }
};

TEST_F(ScreenEditBoxes, EditWidgetsGetBoxesInTheFirstSlotsAndUnloadDestroysThem)
{
    EXPECT_EQ(m_screen.m_editBoxes[0].m_name, "名字"_tag);
    EXPECT_EQ(m_screen.m_editBoxes[1].m_name, "tcp0"_tag);
    EXPECT_EQ(m_screen.m_editBoxes[2].m_name, "隱藏"_tag);
    EXPECT_EQ(m_screen.m_editBoxes[3].m_name, 0u);
    EXPECT_EQ(m_screen.FindEditBox("確定"_tag), nullptr);

    const plat::EditBoxView name = View(m_screen.FindEditBox("名字"_tag));
    EXPECT_EQ(name.x, 102);
    EXPECT_EQ(name.y, 53);
    EXPECT_EQ(name.width, 120);
    EXPECT_EQ(name.height, 16);
    EXPECT_EQ(name.fontHeight, 16);
    EXPECT_EQ(name.textColour, MakeColorRef(255, 255, 255));
    EXPECT_EQ(name.backgroundColour, MakeColorRef(0, 0, 128));
    EXPECT_TRUE(name.shown);
    EXPECT_TRUE(name.enabled);
    EXPECT_FALSE(View(m_screen.FindEditBox("隱藏"_tag)).shown);  // disabled in the file: hidden at once
    EXPECT_FALSE(View(m_screen.FindEditBox("隱藏"_tag)).enabled);

    const plat::EditBoxHandle handles[] = {m_screen.m_editBoxes[0].Handle(), m_screen.m_editBoxes[1].Handle()};
    m_screen.CreateEditBox("名字"_tag);  // one box a name
    EXPECT_EQ(m_screen.m_editBoxes[3].m_name, 0u);
    m_screen.Unload();
    plat::EditBoxView view;
    for (plat::EditBoxHandle handle : handles)
        EXPECT_FALSE(plat::GetEditBoxView(handle, view));
    EXPECT_EQ(m_screen.FindEditBox("名字"_tag), nullptr);
}

TEST_F(ScreenEditBoxes, TheWidgetStateHidesAndShowsItsBox)
{
    m_screen.SetWidgetState("名字"_tag, kWidgetDisabled);
    EXPECT_FALSE(View(m_screen.FindEditBox("名字"_tag)).shown);
    EXPECT_FALSE(View(m_screen.FindEditBox("名字"_tag)).enabled);
    m_screen.SetWidgetState("名字"_tag, kWidgetNormal);
    EXPECT_TRUE(View(m_screen.FindEditBox("名字"_tag)).shown);
    EXPECT_TRUE(View(m_screen.FindEditBox("名字"_tag)).enabled);
    // A rule entry sets the state alone.
    m_screen.ApplyRuleEntries(MenuRule{0, 0, {{"按鈕"_tag, "名字"_tag, kWidgetDisabled}}});
    EXPECT_EQ(m_screen.FindWidget("名字"_tag)->state, kWidgetDisabled);
    EXPECT_TRUE(View(m_screen.FindEditBox("名字"_tag)).shown);
}

TEST_F(ScreenEditBoxes, MovingTheOriginMovesEveryBox)
{
    m_screen.SetOrigin(30, -20);
    EXPECT_EQ(View(m_screen.FindEditBox("名字"_tag)).x, 132);
    EXPECT_EQ(View(m_screen.FindEditBox("名字"_tag)).y, 33);
    EXPECT_EQ(View(m_screen.FindEditBox("tcp0"_tag)).x, 132);
    EXPECT_EQ(View(m_screen.FindEditBox("tcp0"_tag)).y, 63);
}

TEST_F(ScreenEditBoxes, TheActiveFlagShowsAndFocusesTheBoxes)
{
    m_screen.SetActive(0);
    EXPECT_FALSE(View(m_screen.FindEditBox("名字"_tag)).shown);
    EXPECT_FALSE(View(m_screen.FindEditBox("tcp0"_tag)).enabled);
    EXPECT_EQ(plat::FocusedEditBox(), 0);
    EXPECT_FALSE(plat::headless::TypeText("x"));

    m_screen.SetActive(1);
    EXPECT_TRUE(View(m_screen.FindEditBox("名字"_tag)).shown);
    EXPECT_TRUE(View(m_screen.FindEditBox("隱藏"_tag)).shown);
    ASSERT_NE(plat::FocusedEditBox(), 0);

    // Typed text comes back from the box as Big5.
    ASSERT_TRUE(plat::headless::ClickEditBox(110, 60));
    ASSERT_TRUE(plat::headless::TypeText("張三 1"));
    EXPECT_EQ(m_screen.FindEditBox("名字"_tag)->GetWindowText(), std::string("張三 1"_b5));
    m_screen.FindEditBox("tcp0"_tag)->SetWindowText("127.0.0.1");
    EXPECT_EQ(m_screen.FindEditBox("tcp0"_tag)->GetWindowText(), "127.0.0.1");
}

TEST(ScreenEditBoxSlots, AtMost256BoxesOnAScreen)
{
    TempDataDir dir;
    plat::headless::Reset();
    content::MenuFileData menu;
    for (uint32_t i = 0; i < kMaxEditBoxes + 1; ++i)
        menu.widgets.push_back(MakeMenuWidget(MakeTag('E', uint8_t(i), uint8_t(i >> 8), 1), kWidgetEdit, 0, 0, 0));
    WriteGameFile("menu\\many.menu", content::MenuFileBytes(menu));
    CMenuScreen screen;
    screen.Init(nullptr, &g_surface, nullptr, nullptr, &g_fonts);
    ASSERT_EQ(screen.LoadMenuFile("menu\\many.menu"), 1);
    EXPECT_NE(screen.FindEditBox(menu.widgets[kMaxEditBoxes - 1].name), nullptr);
    EXPECT_EQ(screen.FindEditBox(menu.widgets[kMaxEditBoxes].name), nullptr);
}

class EditBoxPainter : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        LoadTestFont();
        plat::headless::SetClock(2000);  // the caret's visible phase
        plat::headless::SetReadStep(0);
    }
    uint16_t At(int32_t x, int32_t y) const { return m_frame[size_t(y) * 100 + size_t(x)]; }

    TempDataDir m_dir;
    std::vector<uint16_t> m_frame = std::vector<uint16_t>(100 * 50, 0x1234);
};

TEST_F(EditBoxPainter, PaintsBackgroundTextAndCaretInsideTheBox)
{
    plat::EditBoxView box;
    box.x = 10;
    box.y = 10;
    box.width = 30;
    box.height = 12;
    box.textColour = MakeColorRef(255, 255, 255);
    box.backgroundColour = MakeColorRef(0, 0, 255);
    box.shown = box.enabled = box.focused = true;
    box.text = "AB";
    box.caret = 2;
    PaintEditBox(m_frame.data(), 100, 50, box);
    EXPECT_EQ(At(9, 10), 0x1234);
    EXPECT_EQ(At(39, 21), RGBTo565(0, 0, 255));
    EXPECT_EQ(At(40, 21), 0x1234);
    EXPECT_EQ(At(10, 12), 0xFFFF);  // "A" from the left edge, centred in height
    EXPECT_EQ(At(10, 11), RGBTo565(0, 0, 255));
    EXPECT_EQ(At(18, 12), 0xFFFF);  // the caret after "AB"
    EXPECT_EQ(At(19, 12), RGBTo565(0, 0, 255));

    // A long text scrolls so that the caret stays in the box.
    const std::string longText(20, 'A');
    box.text = longText;
    box.caret = longText.size();
    PaintEditBox(m_frame.data(), 100, 50, box);
    EXPECT_EQ(At(10 + 28, 12), 0xFFFF);

    // A box partly outside the frame is clipped.
    box.x = 85;
    box.y = 45;
    PaintEditBox(m_frame.data(), 100, 50, box);
    EXPECT_EQ(At(99, 45), RGBTo565(0, 0, 255));
    EXPECT_EQ(At(99, 49), 0xFFFF);
}

}  // namespace

// The program may end without its shut-down (an exit() when the display's
// connection is lost, in the middle of a game): a global screen's boxes (the
// chat line's) are then destroyed among the other globals, and end cleanly.
TEST(MenuEditBoxExit, AGlobalScreensBoxEndsCleanlyAtAnExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_chat.m_editBoxes[0].Create(Rect{0, 0, 100, 20}, 0, 0xFFFFFF, 16);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
