/*
 * Runs the engine's waits, message pump and frame end on the headless platform, with a scripted
 * clock and scripted keys, so that results can be checked as elapsed time and frame counts. The
 * fixture resets that platform and creates a surface before each test, then destroys the surface
 * afterwards. A test sets the global message speed, schedules input with AtFrame where it must
 * arrive during a wait, calls WaitOrKey and reads the clock or the frame counter. The speed is
 * global and not restored here, so a test that waits has to set it first.
 */
#include <gtest/gtest.h>

#include "engine/frame.h"
#include "engine/options.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"

namespace {

class FrameLoop : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first because some tests compare FrameCount with absolute numbers, such
        // as 40 to 42, and not with a count taken at their start.
        plat::headless::Reset();
        plat::headless::SetFrameStep(10);
        plat::headless::SetReadStep(0);
        g_surface.Create(800, 600, true, false);
    }
    void TearDown() override { g_surface.Destroy(); }
};

}  // namespace

TEST_F(FrameLoop, TimedWaitLastsThreeMinusSpeedTimesBase)
{
    for (int speed = 0; speed <= 2; ++speed) {
        g_settings.messageSpeed = speed;
        const uint32_t start = plat::headless::Clock();
        WaitOrKey(100);
        const uint32_t elapsed = plat::headless::Clock() - start;
        // Speeds 0, 1 and 2 must last 300, 200 and 100; the margin of 20 below allows an overshoot
        // of under two frame steps.
        const uint32_t expected = uint32_t(3 - speed) * 100;
        EXPECT_GE(elapsed, expected) << "speed " << speed;
        EXPECT_LT(elapsed, expected + 20) << "speed " << speed;
    }
}

TEST_F(FrameLoop, SpeedThreeWaitsForAKey)
{
    g_settings.messageSpeed = 3;
    plat::headless::AtFrame(40, [] { plat::headless::SetKeyDown('A', true); });
    WaitOrKey(100);
    EXPECT_GE(plat::headless::FrameCount(), 40u);
    EXPECT_LE(plat::headless::FrameCount(), 42u);
}

TEST_F(FrameLoop, KeyAlreadyDownEndsAfterOneFrame)
{
    for (int speed : {0, 3}) {
        g_settings.messageSpeed = speed;
        plat::headless::SetKeyDown(plat::VK_LBUTTON, true);
        const uint64_t before = plat::headless::FrameCount();
        WaitOrKey(5000);
        EXPECT_LE(plat::headless::FrameCount() - before, 1u) << "speed " << speed;
    }
}

TEST_F(FrameLoop, BaseZeroBelowSpeedThreeDoesNotWaitForAKey)
{
    for (int speed = 0; speed <= 2; ++speed) {
        g_settings.messageSpeed = speed;
        // The key is still down from the previous speed's second half and would cost this wait a
        // frame.
        plat::headless::SetKeyDown('A', false);
        uint64_t before = plat::headless::FrameCount();
        WaitOrKey(0);
        EXPECT_EQ(plat::headless::FrameCount() - before, 0u) << "speed " << speed;
        plat::headless::SetKeyDown('A', true);
        before = plat::headless::FrameCount();
        WaitOrKey(0);
        EXPECT_EQ(plat::headless::FrameCount() - before, 1u) << "speed " << speed;
    }
}

TEST_F(FrameLoop, OutOfRangeMessageSpeedIsClamped)
{
    g_settings.messageSpeed = 7;  // would make the wait negative
    plat::headless::AtFrame(5, [] { plat::headless::SetKeyDown('A', true); });
    WaitOrKey(100);
    EXPECT_LE(plat::headless::FrameCount(), 6u);
    // Used as it is, -4 would give (3 + 4) * 10 = 70; clamped to 0 it gives 30, and the limit of
    // 60 tells the two apart.
    g_settings.messageSpeed = -4;
    const uint32_t start = plat::headless::Clock();
    plat::headless::SetKeyDown('A', false);
    WaitOrKey(10);
    EXPECT_LT(plat::headless::Clock() - start, 60u);
}

TEST_F(FrameLoop, TheProgramsHandlerSeesTheCloseAndTheQuitFlagEndsWaits)
{
    g_windowMessageHandler = [](const plat::Message& msg) {
        if (msg.message == plat::WM_CLOSE)
            g_quitFlag = 1;
    };
    g_settings.messageSpeed = 3;
    plat::headless::AtFrame(3, [] { plat::headless::Close(); });
    WaitOrKey(100);  // would wait for a key forever
    EXPECT_EQ(g_quitFlag, 1u);
}

TEST_F(FrameLoop, AnyKeyIncludesMouseButtons)
{
    EXPECT_EQ(IsAnyKeyDown(), 0);
    plat::headless::SetKeyDown(plat::VK_RBUTTON, true);
    EXPECT_EQ(IsAnyKeyDown(), 1);
    plat::headless::SetKeyDown(plat::VK_RBUTTON, false);
    plat::headless::SetKeyDown(255, true);
    EXPECT_EQ(IsAnyKeyDown(), 1);
}

TEST_F(FrameLoop, PumpTakesOneMessageAFrame)
{
    plat::headless::KeyDown('A');
    plat::headless::KeyDown('B');
    EXPECT_EQ(PumpFrameMessage(nullptr).wParam, uint32_t('A'));
    EXPECT_EQ(PumpFrameMessage(nullptr).wParam, uint32_t('B'));
    EXPECT_EQ(PumpFrameMessage(nullptr).message, plat::WM_NULL);
}

TEST_F(FrameLoop, EndFramePresentsTheBackBuffer)
{
    const SurfaceInfo info = g_surface.Info();
    // Row 123, column 45 of an 800-pixel-wide surface; LastFramePixel takes the same place as x,
    // y.
    info.pixels[123 * 800 + 45] = 0xBEEF;
    EndFrame();
    EXPECT_EQ(plat::headless::FrameWidth(), 800);
    EXPECT_EQ(plat::headless::LastFramePixel(45, 123), 0xBEEF);
}
