// The headless backend: the virtual clock, scripted input, the message queue,
// captured frames with their PNG, and the message-box log.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "base/big5.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

namespace {
using namespace plat;

// The smallest frame there is, for tests that need a present only to move the clock and run the
// script.
void PresentBlank()
{
    static const uint16_t pixel = 0;
    Present(&pixel, 1, 1);
}

TEST(HeadlessClock, MovesOnEveryPresentReadSleepAndEmptyWait)
{
    headless::Reset();
    // Reading Clock() costs no time, while GetTickCount() moves the clock by the read step before
    // it answers. The sums from here are 2 reads, 16 for the present, 20 for the sleep and 16 for
    // the empty wait: 54.
    uint32_t start = headless::Clock();
    EXPECT_EQ(start, 100000u);
    EXPECT_EQ(GetTickCount(), start + 1);
    EXPECT_EQ(GetTickCount(), start + 2);
    PresentBlank();
    EXPECT_EQ(headless::Clock(), start + 18);
    Sleep(20);
    EXPECT_EQ(headless::Clock(), start + 38);
    Message msg;
    ASSERT_TRUE(WaitMessage(msg));
    EXPECT_EQ(msg.message, WM_NULL);
    EXPECT_EQ(headless::Clock(), start + 54);

    headless::SetFrameStep(50);
    headless::SetReadStep(5);
    PresentBlank();
    // 54, then 50 for the frame and 5 for this read.
    EXPECT_EQ(GetTickCount(), start + 109);

    // A busy wait on the clock alone ends.
    uint32_t t0 = GetTickCount();
    // Each read adds 5, so 99 reads stay below 500 (the last at 495) and the 100th ends the loop.
    int reads = 0;
    while (GetTickCount() - t0 < 500)
        ++reads;
    EXPECT_EQ(reads, 99);
}

TEST(HeadlessClock, WrapsWithoutEverReturningZero)
{
    headless::Reset();
    // Taken before the clock is set about, to compare with the counter at the end.
    uint64_t counter = QueryPerformanceCounter();
    EXPECT_EQ(QueryPerformanceFrequency(), 1000000u);

    headless::SetClock(0xFFFFFFFFu);
    EXPECT_EQ(GetTickCount(), 1u);  // 0 is skipped
    EXPECT_EQ(GetTickCount(), 2u);

    headless::SetClock(0xFFFFFFF0u);
    PresentBlank();  // a frame step of 16 lands on 0
    EXPECT_EQ(headless::Clock(), 1u);

    // Setting the clock to 0 directly is covered by the same rule as wrapping onto it.
    headless::SetClock(0);
    EXPECT_NE(headless::Clock(), 0u);
    EXPECT_GT(QueryPerformanceCounter(), counter) << "the high-resolution counter never wraps back";
}

TEST(HeadlessScript, RunsAtFramesWhenConditionsHoldAndEveryFrame)
{
    headless::Reset();
    bool screenUp = false;
    std::vector<std::string> log;
    // Frames count from 0, so this runs in the third present. The entry it adds is for a frame
    // already past; it waits for the next present and does not run within this one.
    headless::AtFrame(2, [&] {
        log.push_back("frame 2");
        headless::KeyDown(VK_SPACE);
        headless::AtFrame(0, [&] { log.push_back("added late"); });
    });
    // The condition is tested at a present, not when the flag changes. The log reads 3 during the
    // fourth present, so the frame count goes up after the script has run.
    headless::When([&] { return screenUp; }, [&] {
        log.push_back("screen up at " + std::to_string(headless::FrameCount()));
        headless::MouseDown(10, 20);
    });
    int everyFrame = 0;
    headless::EveryFrame([&] { ++everyFrame; });

    Message msg;
    PresentBlank();
    PresentBlank();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(PeekMessage(msg, true));
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0);

    PresentBlank();  // frame 2
    EXPECT_EQ(log, std::vector<std::string>{"frame 2"});
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), int16_t(0x8000));
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_EQ(msg.wParam, uint32_t(VK_SPACE));

    screenUp = true;
    PresentBlank();  // frame 3: the late entry and the condition
    PresentBlank();
    EXPECT_EQ(log, (std::vector<std::string>{"frame 2", "added late", "screen up at 3"}));
    EXPECT_EQ(everyFrame, 5);
    EXPECT_EQ(headless::FrameCount(), 5u);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_LBUTTONDOWN);
    EXPECT_EQ(MouseX(msg), 10);
    EXPECT_EQ(MouseY(msg), 20);
    EXPECT_FALSE(PeekMessage(msg, true)) << "a condition runs its action once";
}

TEST(HeadlessInput, QueueKeyStateCursorAndFocus)
{
    headless::Reset();
    Message msg;
    // An empty queue still fills the message in, with WM_NULL.
    EXPECT_FALSE(PeekMessage(msg, false));
    EXPECT_EQ(msg.message, WM_NULL);

    headless::MouseMove(1, 1);
    headless::MouseMove(5, 6);  // coalesced into one move
    headless::MouseDown(300, 400, VK_RBUTTON);
    headless::MouseWheel(300, 400, -120);
    headless::Close();

    ASSERT_TRUE(PeekMessage(msg, false));
    ASSERT_TRUE(PeekMessage(msg, false)) << "a peek without removal leaves it queued";
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    EXPECT_EQ(MouseX(msg), 5);
    ASSERT_TRUE(PeekMessage(msg, true));
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_RBUTTONDOWN);
    // Nothing since the queuing has moved the clock, so the message's time equals the present one.
    EXPECT_EQ(msg.time, headless::Clock());
    // With a message queued the wait returns it and takes it off the queue, as the WM_CLOSE that
    // follows shows.
    ASSERT_TRUE(WaitMessage(msg));
    EXPECT_EQ(msg.message, WM_MOUSEWHEEL);
    EXPECT_EQ(WheelDelta(msg), -120);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_CLOSE);

    // Key state follows the scripted calls and not the queue: the button still counts as down
    // after its message was taken. Below, it is up before WM_RBUTTONUP is read.
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), int16_t(0x8000));
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    // Key codes outside 0 to 255 read as not pressed.
    EXPECT_EQ(GetAsyncKeyState(-1), 0);
    EXPECT_EQ(GetAsyncKeyState(256), 0);
    int32_t x = 0, y = 0;
    GetCursorPos(x, y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 400);
    headless::MouseUp(300, 400, VK_RBUTTON);
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 0);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_RBUTTONUP);

    EXPECT_TRUE(IsWindowActive());
    // Losing the focus queues two messages in this order; a wParam of 0 in the second means
    // deactivated.
    headless::SetWindowActive(false);
    EXPECT_FALSE(IsWindowActive());
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_KILLFOCUS);
    ASSERT_TRUE(PeekMessage(msg, true));
    EXPECT_EQ(msg.message, WM_ACTIVATEAPP);
    EXPECT_EQ(msg.wParam, 0u);
}

TEST(HeadlessFrames, CapturesACopyHashesAndWritesPng)
{
    headless::Reset();
    // The display size is kept apart from the size of a presented frame, which is 3 by 2 below.
    EXPECT_TRUE(CreateDisplay(799, 600, true, "title"));
    EXPECT_EQ(headless::DisplayWidth(), 799);
    // 5-6-5 pixels: red, green and blue, then white, black and a middle grey.
    std::vector<uint16_t> pixels{0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x8410};
    Present(pixels.data(), 3, 2);
    uint64_t hash = headless::LastFrameHash();
    pixels[0] = 0;  // the capture is a copy
    EXPECT_EQ(headless::LastFramePixel(0, 0), 0xF800);
    EXPECT_EQ(headless::LastFramePixel(2, 1), 0x8410);
    EXPECT_EQ(headless::LastFramePixel(3, 0), 0) << "outside the frame";
    EXPECT_EQ(headless::FrameWidth(), 3);
    EXPECT_EQ(headless::FrameHeight(), 2);
    // The same frame with its first pixel now black must hash differently; it is also the frame
    // the later checks and the PNG see.
    Present(pixels.data(), 3, 2);
    EXPECT_NE(headless::LastFrameHash(), hash);

    // Without capture the frames are counted and the clock moves, the readers
    // keep the last frame captured; Reset turns capture on again.
    headless::SetFrameCapture(false);
    const uint64_t count = headless::FrameCount();
    const uint32_t clock = headless::Clock();
    // Differs from the captured frame in both width and colour, so a capture made by mistake would
    // show.
    const std::vector<uint16_t> wide(8, 0x1234);
    Present(wide.data(), 4, 2);
    EXPECT_EQ(headless::FrameCount(), count + 1);
    EXPECT_GT(headless::Clock(), clock);
    EXPECT_EQ(headless::FrameWidth(), 3);
    EXPECT_EQ(headless::LastFramePixel(0, 0), 0);
    EXPECT_EQ(headless::LastFramePixel(2, 1), 0x8410);
    headless::SetFrameCapture(true);

    TempDataDir dir;
    ASSERT_TRUE(headless::WriteLastFramePng("frame.png"));
    std::ifstream file("frame.png", std::ios::binary);
    std::string png(std::istreambuf_iterator<char>(file), {});
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

    // Decode it back to RGB bytes with ImageMagick when it is installed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no convert to decode the PNG";
    ASSERT_EQ(std::system("convert frame.png -depth 8 rgb:frame.rgb"), 0);
    std::ifstream rgbFile("frame.rgb", std::ios::binary);
    std::string rgb(std::istreambuf_iterator<char>(rgbFile), {});
    // The explicit length keeps the zero bytes. Channels widen by repeating their top bits: in
    // 0x8410 red is 16, giving 128 + 4 = 0x84, and green is 32, giving 128 + 2 = 0x82.
    const std::string expected("\x00\x00\x00" "\x00\xFF\x00" "\x00\x00\xFF"
                               "\xFF\xFF\xFF" "\x00\x00\x00" "\x84\x82\x84", 18);
    EXPECT_EQ(rgb, expected);
}

TEST(HeadlessFrames, LargeFramePngDecodes)
{
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no convert to decode the PNG";
    headless::Reset();
    // A varied pattern, so that rows or blocks put in the wrong place would change the pixel
    // compared at the end.
    std::vector<uint16_t> pixels(800 * 600);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint16_t(i * 2654435761u >> 7);
    Present(pixels.data(), 800, 600);
    TempDataDir dir;
    ASSERT_TRUE(headless::WriteLastFramePng("big.png"));
    // Several stored blocks: the decoder must agree on size and content.
    ASSERT_EQ(std::system("convert big.png -depth 8 rgb:big.rgb"), 0);
    std::ifstream rgbFile("big.rgb", std::ios::binary);
    std::string rgb(std::istreambuf_iterator<char>(rgbFile), {});
    // 1,440,000 bytes, while a stored deflate block holds at most 65,535, so the image needs more
    // than twenty.
    ASSERT_EQ(rgb.size(), 800u * 600u * 3u);
    uint16_t p = pixels[123456];
    // Red alone is compared, widened from 5 to 8 bits as the writer does it. Pixel 123456 is
    // column 256 of row 154.
    EXPECT_EQ(uint8_t(rgb[123456 * 3]), uint8_t((p >> 11) << 3 | (p >> 11) >> 2));
}

TEST(HeadlessLog, MessageBoxesAndBeepsAreLoggedNotShown)
{
    headless::Reset();
    MessageBox("Script Error Read!!!", "錯誤"_b5);
    MessageBox("讀取失敗"_b5, "");
    Beep(2000, 500);
    // The log keeps the text without the caption, converted from Big5 to UTF-8.
    EXPECT_EQ(headless::MessageBoxLog(), (std::vector<std::string>{"Script Error Read!!!", "讀取失敗"}));
    ASSERT_EQ(headless::BeepLog().size(), 1u);
    EXPECT_EQ(headless::BeepLog()[0], std::make_pair(2000u, 500u));
}

}  // namespace
