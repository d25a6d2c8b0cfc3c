// The platform's text-entry boxes: typing as Big5, editing keys by whole
// characters, the length cap, focus, and painting over the presented frame.
#include <gtest/gtest.h>

#include <string>

#include "base/big5.h"
#include "platform/edit_box_input.h"
#include "platform/headless/headless_edit_box.h"
#include "platform/platform.h"

namespace {

namespace hl = plat::headless;

class EditBoxes : public testing::Test {
protected:
    void SetUp() override
    {
        m_box = plat::CreateEditBox();
        ASSERT_NE(m_box, 0);
        plat::SetEditBoxRect(m_box, 10, 20, 100, 16);
        plat::FocusEditBox(m_box);
    }
    void TearDown() override
    {
        plat::DestroyEditBox(m_box);
        plat::SetEditBoxPainter(nullptr);
    }

    std::string Text() const { return plat::GetEditBoxText(m_box); }
    size_t Caret() const
    {
        plat::EditBoxView view;
        plat::GetEditBoxView(m_box, view);
        return view.caret;
    }

    plat::EditBoxHandle m_box = 0;
};

TEST_F(EditBoxes, TypingReachesOnlyAFocusedShownEnabledBoxAsBig5)
{
    EXPECT_TRUE(hl::TypeText("中文ab"));
    EXPECT_EQ(Text(), std::string("中文ab"_b5));

    plat::ShowEditBox(m_box, false);
    EXPECT_FALSE(hl::TypeText("x"));
    plat::ShowEditBox(m_box, true);
    plat::EnableEditBox(m_box, false);
    EXPECT_FALSE(hl::TypeText("x"));
    EXPECT_FALSE(hl::EditKey(plat::VK_BACK));
    plat::EnableEditBox(m_box, true);
    plat::FocusEditBox(0);
    EXPECT_FALSE(hl::TypeText("x"));
    EXPECT_EQ(Text(), std::string("中文ab"_b5));

    // Another box with the focus takes the typing; a character Big5 lacks becomes "?".
    const plat::EditBoxHandle other = plat::CreateEditBox();
    plat::FocusEditBox(other);
    EXPECT_TRUE(hl::TypeText("é武"));
    EXPECT_EQ(plat::GetEditBoxText(other), std::string("?武"_b5));
    plat::DestroyEditBox(other);
    EXPECT_EQ(plat::FocusedEditBox(), 0);
}

TEST_F(EditBoxes, EditingKeysWorkOnWholeCharacters)
{
    hl::TypeText("中a文");
    EXPECT_EQ(Caret(), 5u);
    hl::EditKey(plat::VK_LEFT);
    EXPECT_EQ(Caret(), 3u);
    hl::EditKey(plat::VK_BACK);
    EXPECT_EQ(Text(), std::string("中文"_b5));
    EXPECT_EQ(Caret(), 2u);
    hl::EditKey(plat::VK_HOME);
    hl::EditKey(plat::VK_BACK);  // nothing before the caret
    hl::EditKey(plat::VK_DELETE);
    EXPECT_EQ(Text(), std::string("文"_b5));
    hl::EditKey(plat::VK_RIGHT);
    EXPECT_EQ(Caret(), 2u);
    hl::EditKey(plat::VK_RIGHT);
    hl::EditKey(plat::VK_DELETE);  // nothing after it
    EXPECT_EQ(Caret(), 2u);
    hl::EditKey(plat::VK_HOME);
    hl::TypeText("x");
    hl::EditKey(plat::VK_END);
    hl::TypeText("y");
    EXPECT_EQ(Text(), std::string("x文y"_b5));
    EXPECT_FALSE(hl::EditKey(plat::VK_RETURN));
}

TEST_F(EditBoxes, TextIsOneLineWithinTheCap)
{
    std::string pairs;
    for (int i = 0; i < 150; ++i)
        pairs += "武"_b5;
    plat::SetEditBoxText(m_box, pairs);
    EXPECT_EQ(Text().size(), 254u);  // a pair is never split at the cap
    EXPECT_EQ(Caret(), 254u);
    EXPECT_TRUE(hl::TypeText("z"));
    EXPECT_EQ(Text().size(), plat::kEditBoxMaxBytes);
    hl::TypeText("zz");
    EXPECT_EQ(Text().size(), plat::kEditBoxMaxBytes);

    plat::SetEditBoxText(m_box, "ab\tc\r\nde");
    EXPECT_EQ(Text(), "abc");
    hl::TypeText("x\ny");
    EXPECT_EQ(Text(), "abcx");
}

// A box limited to 15 characters (the connection screen's name and address)
// counts a Big5 pair as one; the limit cuts text already there and holds
// against typing and replacing alike.
TEST_F(EditBoxes, APerBoxLimitCountsCharacters)
{
    plat::SetEditBoxText(m_box, "0123456789abcdefgh");
    plat::SetEditBoxLimit(m_box, 15);
    EXPECT_EQ(Text(), "0123456789abcde");
    EXPECT_EQ(Caret(), 15u);
    hl::TypeText("z");
    EXPECT_EQ(Text(), "0123456789abcde");

    std::string lords;
    for (int i = 0; i < 20; ++i)
        lords += "武"_b5;
    plat::SetEditBoxText(m_box, lords);
    EXPECT_EQ(Text().size(), 30u);  // fifteen pairs
    hl::EditKey(plat::VK_BACK);
    hl::TypeText("xy");
    EXPECT_EQ(Text().size(), 29u);  // fourteen pairs and "x"

    plat::SetEditBoxLimit(m_box, 0);  // the byte cap alone again
    hl::TypeText("yz");
    EXPECT_EQ(Text().size(), 31u);
}

TEST_F(EditBoxes, AClickFocusesTheShownEnabledBoxUnderIt)
{
    const plat::EditBoxHandle other = plat::CreateEditBox();
    plat::SetEditBoxRect(other, 10, 50, 100, 16);
    plat::SetEditBoxText(other, "abc");
    EXPECT_TRUE(hl::ClickEditBox(20, 55));
    EXPECT_EQ(plat::FocusedEditBox(), other);
    EXPECT_FALSE(hl::ClickEditBox(5, 5));
    EXPECT_EQ(plat::FocusedEditBox(), other);
    plat::EnableEditBox(m_box, false);
    EXPECT_FALSE(hl::ClickEditBox(20, 25));
    plat::DestroyEditBox(other);
}

void FillBox(uint16_t* pixels, int32_t width, int32_t, const plat::EditBoxView& box)
{
    for (int32_t y = box.y; y < box.y + box.height; ++y)
        for (int32_t x = box.x; x < box.x + box.width; ++x)
            pixels[y * width + x] = 0xFFFF;
}

TEST_F(EditBoxes, ShownBoxesArePaintedOverACopyOfTheFrame)
{
    std::vector<uint16_t> frame(200 * 100, 0);
    std::vector<uint16_t> scratch;
    EXPECT_EQ(plat::edit_box::Compose(frame.data(), 200, 100, scratch), frame.data());  // no painter

    plat::SetEditBoxPainter(FillBox);
    const uint16_t* shown = plat::edit_box::Compose(frame.data(), 200, 100, scratch);
    ASSERT_NE(shown, frame.data());
    EXPECT_EQ(shown[25 * 200 + 15], 0xFFFF);
    EXPECT_EQ(shown[5 * 200 + 5], 0);
    EXPECT_EQ(frame[25 * 200 + 15], 0);  // the back buffer is left alone

    plat::ShowEditBox(m_box, false);
    EXPECT_EQ(plat::edit_box::Compose(frame.data(), 200, 100, scratch), frame.data());
}

}  // namespace
