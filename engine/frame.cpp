/*
 * Supplies the per-frame steps shared by modal loops and the timed waits built on them.
 * PumpFrameMessage offers one message to the window handler and then to the chat; EndFrame draws
 * chat and cursor into the screen surface, presents it and takes the cursor out again. TimedWait
 * and WaitOrKey repeat the two until time runs out, a key goes down or g_quitFlag is set.
 */
#include "engine/frame.h"

#include <algorithm>
#include <vector>

#include "engine/chat.h"
#include "engine/options.h"
#include "engine/surface.h"

uint32_t g_quitFlag = 0;
WindowMessageHandler g_windowMessageHandler = nullptr;
SystemSettings g_settings;
Tag g_inputController = 0;
CAnimPlayer g_cursor;
Animation g_cursorAnimation;

plat::Message PumpFrameMessage(CMainDlg* parent)
{
    plat::Message msg;
    bool taken;
    // Without a parent the call does not block, so timed waits go on counting while the window is
    // inactive.
    if (parent != nullptr && !plat::IsWindowActive())
        taken = plat::WaitMessage(msg);
    else
        taken = plat::PeekMessage(msg, true);
    if (!taken)
        msg = plat::Message{};
    else if (g_windowMessageHandler != nullptr)
        g_windowMessageHandler(msg);
    g_chat.HandleMessage(msg);
    return msg;
}

namespace {

bool IsButtonDown(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

Tag ChooseCursorAction()
{
    if (g_inputController == "自己"_tag || g_inputController == 0)
        return IsButtonDown(plat::VK_LBUTTON) || IsButtonDown(plat::VK_RBUTTON) ? "CR01"_tag : "CR00"_tag;
    if (g_inputController == "電腦"_tag || g_inputController == "玩家"_tag)
        return "AUTO"_tag;
    return 0;  // names no action: the cursor shows the first action of its direction
}

}  // namespace

void EndFrame()
{
    const SurfaceInfo screen = g_surface.Info();
    // Drawn before the pixels are saved, so the chat stays in the buffer and the restore removes
    // the cursor alone.
    g_chat.Draw(screen);

    int32_t mouseX = 0, mouseY = 0;
    plat::GetCursorPos(mouseX, mouseY);
    g_cursor.SetAction(ChooseCursorAction());
    const Sprite* sprite = g_cursor.GetSprite();

    // The pixels under the cursor, saved and put back through the same clipped
    // rectangle so the cursor leaves nothing behind at any screen edge.
    std::vector<uint16_t> saved;
    Rect under{};
    if (sprite != nullptr) {
        int32_t offsetX = 0, offsetY = 0;
        g_cursor.GetOffset(offsetX, offsetY);
        const int32_t x = mouseX + offsetX;
        const int32_t y = mouseY + offsetY;
        // A 32-wide cursor at x 630 on a 640-wide screen gives 630 to 640, ten columns; one wholly
        // off the screen gives an empty rectangle, and nothing is saved or restored.
        under = Rect{std::max(x, 0), std::max(y, 0), std::min<int32_t>(x + int32_t(sprite->width), int32_t(screen.width)),
                     std::min<int32_t>(y + int32_t(sprite->height), int32_t(screen.height))};
        if (under.left < under.right && under.top < under.bottom) {
            saved.resize(size_t(under.right - under.left) * size_t(under.bottom - under.top));
            const SurfaceInfo block{uint32_t(under.right - under.left), uint32_t(under.bottom - under.top), saved.data()};
            CSurface::Blt(block, 0, 0, screen, under, false);
        }
        CSurface::DrawSprite(screen, x, y, sprite);
    }

    g_surface.Present();

    if (!saved.empty()) {
        const SurfaceInfo block{uint32_t(under.right - under.left), uint32_t(under.bottom - under.top), saved.data()};
        CSurface::Blt(screen, under.left, under.top, block, kWholeRect, false);
    }
}

int32_t IsAnyKeyDown()
{
    for (int vk = 0; vk < 256; ++vk)
        if (plat::GetAsyncKeyState(vk) & 0x8000)
            return 1;
    return 0;
}

namespace {

void RunWaitFrame()
{
    PumpFrameMessage(nullptr);
    EndFrame();
}

}  // namespace

void TimedWait(uint32_t durationMs)
{
    if (durationMs != 0) {
        // A key still held from the previous wait costs one frame, so holding it runs quickly
        // through messages that are each still shown.
        if (IsAnyKeyDown()) {
            RunWaitFrame();
            return;
        }
        const uint32_t start = plat::GetTickCount();
        // Unsigned subtraction survives the tick counter's wrap: start 0xFFFFFFF0 and now 0x10
        // give 32 ms.
        while (!g_quitFlag && plat::GetTickCount() - start < durationMs) {
            if (IsAnyKeyDown())
                return;
            RunWaitFrame();
        }
        return;
    }
    // Tested before the first frame, so a key already down returns with no frame run.
    while (!g_quitFlag && !IsAnyKeyDown())
        RunWaitFrame();
}

void WaitOrKey(uint32_t baseMs)
{
    const int32_t speed = std::clamp(g_settings.messageSpeed, 0, 3);
    if (speed == 3) {
        TimedWait(0);
        return;
    }
    // Speed is 0 to 2 here: a base of 1000 waits 3000, 2000 or 1000 ms.
    const uint32_t wait = uint32_t(3 - speed) * baseMs;
    if (wait == 0) {
        // No time to wait: at once, or one frame when a key is already down
        // (TimedWait(0) would wait for a key).
        if (IsAnyKeyDown())
            RunWaitFrame();
        return;
    }
    TimedWait(wait);
}
