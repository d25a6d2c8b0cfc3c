// The real backend on SDL2: one window showing the RGB565 back buffer scaled
// to the window, SDL events turned into the window messages the game takes,
// the real-time key and mouse state, and the monotonic clock.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/big5.h"
#include "platform/message_queue.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_edit_box.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_message_box.h"

#if defined(__SANITIZE_ADDRESS__)
#define ZOV_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZOV_LEAK_CHECKS 1
#endif
#endif
#ifdef ZOV_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace plat {
namespace {

// The system libraries behind SDL's video (the session bus, the GL driver)
// keep allocations past SDL_Quit; the leak checker of sanitizer builds is
// told to ignore what they allocate while the display is set up and drawn.
struct IgnoreSystemLeaks {
#ifdef ZOV_LEAK_CHECKS
    IgnoreSystemLeaks() { __lsan_disable(); }
    ~IgnoreSystemLeaks() { __lsan_enable(); }
#else
    IgnoreSystemLeaks() {}  // user-provided: no unused-variable warning
#endif
};

struct SdlState {
    bool videoUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int32_t textureWidth = 0, textureHeight = 0;
    int32_t displayWidth = 0, displayHeight = 0;

    MessageQueue queue;
    bool active = true;
    bool closePosted = false;  // a window close was queued: the SDL_QUIT behind it adds nothing

    bool keys[256] = {};
    uint32_t lastRefresh = 0;  // tick of the last device-state refresh

    bool vsync = false;           // the renderer says it waits for the vertical blank
    uint64_t nextPresentNs = 0;   // the earliest time of the next present
    bool logFrames = false;       // ZOV_FRAME_LOG=1: presents a second on standard error
    uint32_t framesCounted = 0;
    uint64_t countStartNs = 0;
};

SdlState g_sdl;

uint64_t MonotonicNanoseconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

// --- coordinates ---------------------------------------------------------------------

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Keeps a back-buffer position on the display, so the cursor stays on the picture.
void ClampToDisplay(int32_t& x, int32_t& y)
{
    if (g_sdl.displayWidth > 0)
        x = Clamp(x, 0, g_sdl.displayWidth - 1);
    if (g_sdl.displayHeight > 0)
        y = Clamp(y, 0, g_sdl.displayHeight - 1);
}

// The mouse in back-buffer coordinates: window scaling and letterbox undone.
void MouseInBuffer(int32_t& x, int32_t& y)
{
    int32_t wx, wy;
    SDL_GetMouseState(&wx, &wy);
    float lx = float(wx), ly = float(wy);
    if (g_sdl.renderer)
        SDL_RenderWindowToLogical(g_sdl.renderer, wx, wy, &lx, &ly);
    x = int32_t(lx);
    y = int32_t(ly);
    ClampToDisplay(x, y);
}

// Mouse button and motion events arrive in back-buffer coordinates already
// (the renderer converts them); the rest asks the mouse state.
int32_t EventLParam(int32_t x, int32_t y)
{
    ClampToDisplay(x, y);
    return MakeMouseLParam(x, y);
}

int32_t CursorLParam()
{
    int32_t x, y;
    MouseInBuffer(x, y);
    return MakeMouseLParam(x, y);
}

// --- events to messages ----------------------------------------------------------------

void Post(uint32_t message, uint32_t wParam, int32_t lParam) { PostMessage({message, wParam, lParam, 0}); }

void PostClose()
{
    if (!g_sdl.closePosted)
        Post(WM_CLOSE, 0, 0);
    g_sdl.closePosted = true;
}

void SetActive(bool active)
{
    if (active == g_sdl.active)
        return;
    g_sdl.active = active;
    g_sdl.queue.PostFocusChange(active, GetTickCount());
}

void TranslateWindowEvent(const SDL_WindowEvent& e)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE: PostClose(); break;
    case SDL_WINDOWEVENT_EXPOSED: Post(WM_PAINT, 0, 0); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(false); break;
    default: break;
    }
}

void TranslateKey(const SDL_KeyboardEvent& e)
{
    int vk = sdl::KeyToVk(e.keysym.sym);
    if (vk == 0)
        return;
    if (e.type == SDL_KEYDOWN)
        Post(WM_KEYDOWN, uint32_t(vk), e.repeat ? 0x40000001 : 1);
    else
        Post(WM_KEYUP, uint32_t(vk), int32_t(0xC0000001u));
}

void TranslateButton(const SDL_MouseButtonEvent& e)
{
    bool down = e.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message;
    if (e.button == SDL_BUTTON_LEFT)
        message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    else if (e.button == SDL_BUTTON_RIGHT)
        message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    else
        return;
    Post(message, 0, EventLParam(e.x, e.y));
}

void TranslateWheel(const SDL_MouseWheelEvent& e)
{
    int32_t notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
    if (notches == 0)
        return;
    Post(WM_MOUSEWHEEL, uint32_t(uint16_t(int16_t(notches * 120))) << 16, CursorLParam());
}

void Translate(const SDL_Event& e)
{
    sdl::EditBoxEvent(e);
    switch (e.type) {
    case SDL_QUIT: PostClose(); break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: TranslateKey(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(e.button); break;
    case SDL_MOUSEMOTION: Post(WM_MOUSEMOVE, 0, EventLParam(e.motion.x, e.motion.y)); break;
    case SDL_MOUSEWHEEL: TranslateWheel(e.wheel); break;
    default: break;
    }
}

// Moves every pending SDL event into our queue (none is lost).
void DrainEvents()
{
    if (!g_sdl.videoUp)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Translate(e);
}

// Reads the keyboard and mouse buttons afresh, at most once a millisecond
// (a poll of all 256 keys costs one refresh). Queued messages stay queued.
void RefreshDeviceState()
{
    if (!g_sdl.videoUp)
        return;
    uint32_t now = GetTickCount();
    if (now == g_sdl.lastRefresh)
        return;
    g_sdl.lastRefresh = now;
    DrainEvents();
    std::memset(g_sdl.keys, 0, sizeof g_sdl.keys);
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode]) {
            int vk = sdl::KeyToVk(SDL_GetKeyFromScancode(SDL_Scancode(scancode)));
            if (vk != 0)
                g_sdl.keys[vk] = true;
        }
    }
    uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    g_sdl.keys[VK_LBUTTON] = buttons & SDL_BUTTON(SDL_BUTTON_LEFT);
    g_sdl.keys[VK_RBUTTON] = buttons & SDL_BUTTON(SDL_BUTTON_RIGHT);
    g_sdl.keys[VK_MBUTTON] = buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE);
}

bool EnsureTexture(int32_t width, int32_t height)
{
    if (g_sdl.texture && g_sdl.textureWidth == width && g_sdl.textureHeight == height)
        return true;
    if (g_sdl.texture)
        SDL_DestroyTexture(g_sdl.texture);
    g_sdl.texture = SDL_CreateTexture(g_sdl.renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, width, height);
    g_sdl.textureWidth = g_sdl.texture ? width : 0;
    g_sdl.textureHeight = g_sdl.texture ? height : 0;
    return g_sdl.texture != nullptr;
}

// Frames are presented at most about 60 times a second, so motions counted in
// frames run at their intended speed and an idle screen leaves the processor
// alone. The limiter sleeps; it also holds where the renderer reports vsync
// but returns at once (some drivers, Xvfb). With vsync its slot is a little
// shorter than a 60 Hz refresh, so it never makes a present miss a blank.
constexpr uint64_t kFramePeriodNs = 1000000000ull / 60;
constexpr uint64_t kVsyncFramePeriodNs = 1000000000ull / 64;

void SleepNanoseconds(uint64_t ns)
{
    timespec ts{time_t(ns / 1000000000ull), long(ns % 1000000000ull)};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

void PaceFrame()
{
    const uint64_t period = g_sdl.vsync ? kVsyncFramePeriodNs : kFramePeriodNs;
    uint64_t now = MonotonicNanoseconds();
    if (now < g_sdl.nextPresentNs) {
        SleepNanoseconds(g_sdl.nextPresentNs - now);
        now = g_sdl.nextPresentNs;
    }
    // Counted from this frame's slot, or from now when it came late: a slow
    // stretch is never made up for by presenting faster afterwards, and with
    // vsync the next slot always ends before the next blank.
    g_sdl.nextPresentNs = now + period;
}

// With ZOV_FRAME_LOG=1, the number of frames presented in each second.
void CountFrame()
{
    if (!g_sdl.logFrames)
        return;
    const uint64_t now = MonotonicNanoseconds();
    if (g_sdl.countStartNs == 0)
        g_sdl.countStartNs = now;
    ++g_sdl.framesCounted;
    if (now - g_sdl.countStartNs >= 1000000000ull) {
        std::fprintf(stderr, "zov: %u frames presented in %llu ms\n", g_sdl.framesCounted,
                     (unsigned long long)((now - g_sdl.countStartNs) / 1000000));
        g_sdl.framesCounted = 0;
        g_sdl.countStartNs = now;
    }
}

bool EnvIs(const char* name, const char* value)
{
    const char* set = std::getenv(name);
    return set && std::strcmp(set, value) == 0;
}

bool WindowedRequested() { return EnvIs("ZOV_FULLSCREEN", "0"); }

}  // namespace

// --- clock ---------------------------------------------------------------------------

uint32_t GetTickCount()
{
    uint32_t ms = uint32_t(MonotonicNanoseconds() / 1000000);
    return ms == 0 ? 1 : ms;
}

uint64_t QueryPerformanceCounter() { return MonotonicNanoseconds(); }

uint64_t QueryPerformanceFrequency() { return 1000000000; }

void Sleep(uint32_t ms) { SleepNanoseconds(uint64_t(ms) * 1000000); }

// --- messages --------------------------------------------------------------------------

bool PeekMessage(Message& out, bool remove)
{
    DrainEvents();
    return g_sdl.queue.Take(out, remove);
}

bool WaitMessage(Message& out)
{
    DrainEvents();
    while (!g_sdl.queue.Take(out, true)) {
        SDL_Event e;
        if (!g_sdl.videoUp || !SDL_WaitEvent(&e))
            return false;
        Translate(e);
    }
    return true;
}

void PostMessage(const Message& msg)
{
    Message stamped = msg;
    if (stamped.time == 0)
        stamped.time = GetTickCount();
    g_sdl.queue.Post(stamped);
}

// --- real-time input -----------------------------------------------------------------------

int16_t GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk >= 256)
        return 0;
    RefreshDeviceState();
    return g_sdl.keys[vk] ? int16_t(0x8000) : 0;
}

void GetCursorPos(int32_t& x, int32_t& y)
{
    x = y = 0;
    if (!g_sdl.videoUp)
        return;
    SDL_PumpEvents();
    MouseInBuffer(x, y);
}

bool IsWindowActive() { return g_sdl.active; }

// --- display ---------------------------------------------------------------------------

bool CreateDisplay(int32_t width, int32_t height, bool fullScreen, std::string_view big5Title)
{
    DestroyDisplay();
    IgnoreSystemLeaks ignoreSystemLeaks;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    g_sdl.videoUp = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // A full-screen window starts at the display's origin: without a window
    // manager nothing else would move it there.
    bool full = fullScreen && !WindowedRequested();
    uint32_t flags = SDL_WINDOW_SHOWN | (full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int position = full ? 0 : SDL_WINDOWPOS_CENTERED;
    std::string title = big5::ToUtf8(big5Title);
    g_sdl.window = SDL_CreateWindow(title.c_str(), position, position, width, height, flags);
    if (g_sdl.window)
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, 0);
    if (!g_sdl.renderer || SDL_RenderSetLogicalSize(g_sdl.renderer, width, height) != 0) {
        std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
        DestroyDisplay();
        return false;
    }
    SDL_RendererInfo info;
    g_sdl.vsync = SDL_GetRendererInfo(g_sdl.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    g_sdl.nextPresentNs = 0;
    g_sdl.logFrames = EnvIs("ZOV_FRAME_LOG", "1");
    g_sdl.framesCounted = 0;
    g_sdl.countStartNs = 0;
    g_sdl.displayWidth = width;
    g_sdl.displayHeight = height;
    g_sdl.active = true;
    g_sdl.closePosted = false;
    return true;
}

void DestroyDisplay()
{
    if (g_sdl.texture)
        SDL_DestroyTexture(g_sdl.texture);
    if (g_sdl.renderer)
        SDL_DestroyRenderer(g_sdl.renderer);
    if (g_sdl.window)
        SDL_DestroyWindow(g_sdl.window);
    if (g_sdl.videoUp)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last subsystem gone: SDL's own services (the session bus) close too.
    if (g_sdl.videoUp && SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
    g_sdl.texture = nullptr;
    g_sdl.renderer = nullptr;
    g_sdl.window = nullptr;
    g_sdl.videoUp = false;
    g_sdl.textureWidth = g_sdl.textureHeight = 0;
    g_sdl.displayWidth = g_sdl.displayHeight = 0;
}

// Shows the part of the buffer the display covers (a buffer may be wider than
// the display asked for), then serves pending events.
void Present(const uint16_t* pixels, int32_t width, int32_t height)
{
    if (!g_sdl.renderer || !pixels || width <= 0 || height <= 0)
        return;
    pixels = sdl::ComposeEditBoxes(pixels, width, height);
    IgnoreSystemLeaks ignoreSystemLeaks;
    sdl::SyncTextInput(g_sdl.renderer);  // the input method is a system library too
    if (EnsureTexture(width, height) && SDL_UpdateTexture(g_sdl.texture, nullptr, pixels, width * 2) == 0) {
        SDL_Rect shown{0, 0, std::min(width, g_sdl.displayWidth), std::min(height, g_sdl.displayHeight)};
        SDL_SetRenderDrawColor(g_sdl.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g_sdl.renderer);
        SDL_RenderCopy(g_sdl.renderer, g_sdl.texture, &shown, &shown);
        PaceFrame();
        SDL_RenderPresent(g_sdl.renderer);
        CountFrame();
    }
    DrainEvents();
}

void ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void RaiseWindow()
{
    if (g_sdl.window)
        SDL_RaiseWindow(g_sdl.window);
}

void MessageBox(std::string_view big5Text, std::string_view big5Caption)
{
    std::string text = big5::ToUtf8(big5Text);
    std::string caption = big5::ToUtf8(big5Caption);
    // Also on standard error: a player who started the program from a
    // terminal keeps the text, and it is seen where no box can open.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    if (!sdl::ShowUnifontMessageBox(caption, text, g_sdl.window))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), g_sdl.window);
}

// No console tone here: the terminal bell, for as long as the tone would last.
void Beep(uint32_t, uint32_t durationMs)
{
    std::fputc('\a', stderr);
    std::fflush(stderr);
    Sleep(durationMs);
}

}  // namespace plat
