/*
 * Checks that EndFrame presents the screen with the animated cursor on top and leaves the drawing
 * surface as it was. The fixture loads the cursor's animation into the global player and fills the
 * surface with a pattern that it also keeps as a copy. Each test sets the input controller, the
 * mouse and the clock, calls EndFrame, and compares the presented frame or the surface with that
 * copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/animation_writer.h"
#include "content/sample_fonts.h"
#include "engine/frame.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace {

class Cursor : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        plat::headless::SetReadStep(0);
        plat::headless::SetFrameStep(0);
        g_surface.Create(800, 600, true, false);
        std::filesystem::create_directories("rla");
        Animation written = content::BuildCursorAnimation();
        ASSERT_TRUE(plat::WriteFileReplace(content::kCursorAnimationPath, AnimationBytes(written)));
        CSurface::FreeAnimation(written);
        ASSERT_EQ(g_cursor.Load(content::kCursorAnimationPath, g_cursorAnimation, false), 1);
        g_cursor.Attach(&g_cursorAnimation);
        const SurfaceInfo screen = g_surface.Info();
        // Neighbouring pixels get different values, so a background put back even one pixel off
        // shows up. On a plain fill it would go unnoticed.
        for (size_t i = 0; i < size_t(screen.width) * screen.height; ++i)
            screen.pixels[i] = uint16_t(i * 2654435761u >> 7);
        // Must be taken before the first EndFrame, while no cursor has touched the surface.
        m_picture.assign(screen.pixels, screen.pixels + size_t(screen.width) * screen.height);
    }
    void TearDown() override
    {
        CSurface::FreeAnimation(g_cursorAnimation);
        g_surface.Destroy();
    }

    // The picture with the cursor's current sprite drawn at the mouse position.
    std::vector<uint16_t> ExpectedFrame(int32_t mouseX, int32_t mouseY)
    {
        std::vector<uint16_t> expected = m_picture;
        // Call this after EndFrame and before the clock moves, or the player would step on and the
        // expected sprite would not be the one shown.
        const Sprite* sprite = g_cursor.GetSprite();  // the clock stands: the same sprite
        int32_t x = 0, y = 0;
        g_cursor.GetOffset(x, y);
        // The sprite is placed by the mouse position plus its own offset, and DrawSprite clips it
        // where it hangs over the edge.
        CSurface::DrawSprite(SurfaceInfo{800, 600, expected.data()}, mouseX + x, mouseY + y, sprite);
        return expected;
    }

    TempDataDir m_dir;
    std::vector<uint16_t> m_picture;
};

}  // namespace

TEST_F(Cursor, EndFrameShowsTheActionOfTheInputController)
{
    struct Case {
        Tag controller;
        int button;  // 0 none
        Tag action;
    };
    // Either mouse button selects the pressed cursor, but a controller that selects AUTO does so
    // even with a button down.
    const Case cases[] = {
        {0, 0, "CR00"_tag},
        {0, plat::VK_LBUTTON, "CR01"_tag},
        {"自己"_tag, plat::VK_RBUTTON, "CR01"_tag},
        {"自己"_tag, 0, "CR00"_tag},
        {"電腦"_tag, plat::VK_LBUTTON, "AUTO"_tag},
        {"玩家"_tag, 0, "AUTO"_tag},
        {"隱藏"_tag, 0, 0},  // names no action: the first action's sprites
    };
    for (const Case& c : cases) {
        g_inputController = c.controller;
        // Both buttons are set in each case, so one held down for the previous case is released.
        plat::headless::SetKeyDown(plat::VK_LBUTTON, c.button == plat::VK_LBUTTON);
        plat::headless::SetKeyDown(plat::VK_RBUTTON, c.button == plat::VK_RBUTTON);
        plat::headless::SetCursor(300, 200);
        EndFrame();
        EXPECT_EQ(g_cursor.GetAction(), c.action) << TagToString(c.action);
        const uint16_t sprite = g_cursor.GetCurrentSprite();
        // Sprite numbers tell the actions apart: below 6 for the arrow, 6 for the pressed cursor,
        // 7 and up for AUTO. This catches a tag that was set without its sprites being used.
        if (c.action == "AUTO"_tag)
            EXPECT_GE(sprite, 7) << TagToString(c.controller);
        else if (c.action == "CR01"_tag)
            EXPECT_EQ(sprite, 6) << TagToString(c.controller);
        else
            EXPECT_LT(sprite, 6) << TagToString(c.controller);
        EXPECT_EQ(plat::headless::LastFrame(), ExpectedFrame(300, 200)) << TagToString(c.controller);
    }
}

TEST_F(Cursor, LeavesNothingBehindAtTheEdges)
{
    // On the borders, just inside, and beyond the screen on both sides, where the part to save and
    // put back is cut off or may be empty.
    const int32_t positions[][2] = {{0, 300}, {799, 300}, {400, 0}, {400, 599}, {-3, -3}, {805, 610}, {2, 598}};
    for (Tag controller : {Tag(0), "電腦"_tag}) {
        g_inputController = controller;
        for (const auto& [x, y] : positions) {
            plat::headless::SetCursor(x, y);
            plat::headless::AdvanceClock(70);  // a new frame of the animation each time
            EndFrame();
            const SurfaceInfo screen = g_surface.Info();
            // The surface has to match the picture right after EndFrame: the cursor is in the
            // presented frame but no longer in the surface.
            EXPECT_TRUE(std::equal(m_picture.begin(), m_picture.end(), screen.pixels)) << x << "," << y;
            EXPECT_EQ(plat::headless::LastFrame(), ExpectedFrame(x, y)) << x << "," << y;
        }
    }
    // The cursor was drawn: the frame at the middle of the screen differs from the picture.
    plat::headless::SetCursor(400, 300);
    // Near the edges the expected frame may hold little or nothing of the cursor, so the checks
    // above could agree without one being drawn. In the middle it must be visible.
    EndFrame();
    EXPECT_NE(plat::headless::LastFrame(), m_picture);
}

TEST_F(Cursor, TheArrowAnimates)
{
    g_inputController = 0;
    plat::headless::SetCursor(100, 100);
    std::vector<std::vector<uint16_t>> frames;
    for (int i = 0; i < 6; ++i) {
        EndFrame();
        frames.push_back(plat::headless::LastFrame());
        plat::headless::AdvanceClock(100);
    }
    // Mouse and background are the same in both frames, so the difference can come only from the
    // arrow's sprite changing within 100 ms.
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_EQ(g_cursor.GetAction(), "CR00"_tag);
}
