// The real backend on SDL2: one window showing the RGB565 back buffer scaled
// to the window, SDL events turned into the window messages the game takes,
// the real-time key and mouse state, and the monotonic clock.
#include <SDL.h>
#include <dlfcn.h>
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
    bool software = false;        // SDL's software renderer: the texture holds 32-bit pixels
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
    g_sdl.texture = SDL_CreateTexture(g_sdl.renderer, g_sdl.software ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
    g_sdl.textureWidth = g_sdl.texture ? width : 0;
    g_sdl.textureHeight = g_sdl.texture ? height : 0;
    return g_sdl.texture != nullptr;
}

// The frame into the texture. The software renderer scales the window's own
// 32-bit format fastest, so there each RGB565 pixel is widened here, every
// channel to c * 255 / its maximum rounded down (the colours Mesa's GL showed,
// but for one step of green in a few, where its texture filter rounds).
bool FillTexture(const uint16_t* pixels, int32_t width, int32_t height)
{
    if (!g_sdl.software)
        return SDL_UpdateTexture(g_sdl.texture, nullptr, pixels, width * 2) == 0;
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g_sdl.texture, nullptr, &locked, &pitch) != 0)
        return false;
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* __restrict in = pixels + size_t(y) * size_t(width);
        uint32_t* __restrict out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + size_t(y) * size_t(pitch));
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            const uint32_t r = p >> 11, g = (p >> 5) & 63u, b = p & 31u;
            out[x] = (r * 255 / 31) << 16 | (g * 255 / 63) << 8 | (b * 255 / 31);
        }
    }
    SDL_UnlockTexture(g_sdl.texture);
    return true;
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

// True when the renderer draws through an OpenGL that rasterises on the
// processor (Mesa's llvmpipe, softpipe or swrast: no graphics card, or an X
// server without one, as Xvfb). SDL counts such a renderer as accelerated.
bool RastersOnProcessor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0 ||
        !SDL_GL_GetCurrentContext())
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name)
        return false;
    const char* text = reinterpret_cast<const char*>(name);
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(text, rasteriser))
            return true;
    return false;
}

// True when SDL draws on an X server that offers no direct rendering (no DRI
// of either version, no vendor GLX, as Xvfb): its OpenGL could only rasterise
// on the processor. Asked on a connection of its own, before any GL driver is
// loaded (once loaded, the driver's libraries stay in memory).
bool XServerWithoutDirectRendering()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        return false;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!x11)
        return false;
    using OpenDisplay = void* (*)(const char*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    using CloseDisplay = int (*)(void*);
    const auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    const auto query = reinterpret_cast<QueryExtension>(dlsym(x11, "XQueryExtension"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    bool without = false;
    if (void* display = openDisplay && query && closeDisplay ? openDisplay(nullptr) : nullptr) {
        without = true;
        for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
            int opcode = 0, event = 0, error = 0;
            if (query(display, extension, &opcode, &event, &error))
                without = false;
        }
        closeDisplay(display);
    }
    dlclose(x11);
    return without;
}

// The window and its renderer: the accelerated renderer where a graphics card
// serves it; otherwise SDL's software renderer into the window's own surface
// (drawing through a processor-rasterised OpenGL costs several times the
// processor time, and its driver holds tens of megabytes). A renderer named in
// SDL_RENDER_DRIVER is taken as it is.
bool CreateWindowAndRenderer(const char* title, int position, int width, int height, uint32_t flags)
{
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    bool software = !chosen && XServerWithoutDirectRendering();
    for (;;) {
        if (software)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        g_sdl.window = SDL_CreateWindow(title, position, position, width, height, flags);
        if (!g_sdl.window)
            return false;
        g_sdl.renderer = SDL_CreateRenderer(g_sdl.window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
        if (!g_sdl.renderer || software || chosen || !RastersOnProcessor(g_sdl.renderer)) {
            SDL_RendererInfo info;
            g_sdl.software = g_sdl.renderer && SDL_GetRendererInfo(g_sdl.renderer, &info) == 0 &&
                             (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            return g_sdl.renderer != nullptr;
        }
        // A GL that turned out to rasterise on the processor: a new window
        // without OpenGL and the software renderer.
        SDL_DestroyRenderer(g_sdl.renderer);
        SDL_DestroyWindow(g_sdl.window);
        g_sdl.renderer = nullptr;
        g_sdl.window = nullptr;
        software = true;
    }
}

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
    if (!CreateWindowAndRenderer(title.c_str(), position, width, height, flags) ||
        SDL_RenderSetLogicalSize(g_sdl.renderer, width, height) != 0) {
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
    if (EnsureTexture(width, height) && FillTexture(pixels, width, height)) {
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

bool FramesAreSeen() { return true; }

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
