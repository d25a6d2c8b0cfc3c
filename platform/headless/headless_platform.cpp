// The headless backend: a virtual clock, scripted input, captured frames and
// logged message boxes, so whole screens run in tests without a window.
#include "platform/headless/headless.h"

#include <cstdio>
#include <fstream>

#include "base/big5.h"
#include "platform/headless/png_writer.h"
#include "platform/message_queue.h"

namespace plat {
namespace {

constexpr uint32_t kClockStart = 100000;

// One shape serves three lists: atFrame and afterTime compare the number in frame, while the when
// list calls the predicate. The field a list does not use stays 0 or null.
struct ScriptedAction {
    uint64_t frame = 0;
    std::function<bool()> when;
    std::function<void()> action;
};

// Everything the backend remembers sits in this one object, so Reset can restore the start state
// by assigning a fresh one. A new field needs a default value here to take part in that.
struct HeadlessState {
    uint32_t clock = kClockStart;
    uint64_t elapsedMs = 0;  // never wraps: the high-resolution counter
    uint32_t frameStep = 16;
    uint32_t readStep = 1;

    MessageQueue queue;
    bool keys[256] = {};
    int32_t cursorX = 0, cursorY = 0;
    bool active = true;

    std::vector<ScriptedAction> atFrame;
    std::vector<ScriptedAction> when;
    std::vector<std::function<void()>> everyFrame;
    std::vector<ScriptedAction> afterTime;  // `frame` holds the due elapsed time in ms

    int32_t displayWidth = 0, displayHeight = 0;
    bool cursorShown = true;
    uint64_t frameCount = 0;
    bool captureFrames = true;
    int32_t frameWidth = 0, frameHeight = 0;
    std::vector<uint16_t> lastFrame;

    std::vector<std::string> messageBoxes;
    std::vector<std::pair<uint32_t, uint32_t>> beeps;
};

HeadlessState g_state;

// Runs the due entries of `list` (taken out first, so actions may add more),
// keeping the others and whatever the actions added.
template <typename Due>
void RunDue(std::vector<ScriptedAction>& list, Due due)
{
    // After the move the list is cleared explicitly, because a moved-from vector has no promised
    // content. From here on it collects just what the running actions add.
    std::vector<ScriptedAction> pending = std::move(list);
    list.clear();
    std::vector<ScriptedAction> kept;
    for (ScriptedAction& entry : pending) {
        // Each test runs right before its action, so an earlier action can make a later entry due
        // in the same pass.
        if (due(entry))
            entry.action();
        else
            kept.push_back(std::move(entry));
    }
    // Waiting entries go ahead of new ones, which keeps the order of registration. With A due and
    // B waiting, an A that adds C leaves B, C; C is first tested in the next pass.
    kept.insert(kept.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(kept);
}

// Sleeping, clock reads, presented frames and idle waits all move time through here, so any of
// them can run actions set with After.
void Advance(uint32_t ms)
{
    g_state.clock += ms;
    // The clock skips 0 when it wraps, because PostMessage takes a time of 0 to mean not stamped
    // yet. From 0xFFFFFFF8, a step of 8 gives 1 instead of 0.
    if (g_state.clock == 0)
        g_state.clock = 1;
    g_state.elapsedMs += ms;
    // Due times are compared with elapsedMs, not the clock, so neither a wrap nor SetClock
    // disturbs them.
    if (!g_state.afterTime.empty())
        RunDue(g_state.afterTime, [](const ScriptedAction& e) { return e.frame <= g_state.elapsedMs; });
}

void RunScript(uint64_t frame)
{
    // The test is "at or before", so an action registered for a frame already past runs at the
    // next Present instead of being lost.
    RunDue(g_state.atFrame, [frame](const ScriptedAction& e) { return e.frame <= frame; });
    RunDue(g_state.when, [](const ScriptedAction& e) { return e.when(); });
    // The count is taken first so an action that adds another does not run it until the next
    // frame.
    size_t count = g_state.everyFrame.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy is called because the action may itself call EveryFrame, and the growing vector
        // would then move the function while it runs.
        auto action = g_state.everyFrame[i];
        action();
    }
}

void PostInput(uint32_t message, uint32_t wParam, int32_t lParam)
{
    PostMessage({message, wParam, lParam, g_state.clock});
}

bool ValidKey(int vk) { return vk >= 0 && vk < 256; }

void MouseButton(int32_t x, int32_t y, int button, bool down)
{
    // Cursor and key state change before the message is queued, so code that handles the message
    // and polls the state sees both agree. Buttons other than left and right change the key state
    // but post nothing.
    headless::SetCursor(x, y);
    headless::SetKeyDown(button, down);
    if (button == VK_LBUTTON)
        PostInput(down ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, MakeMouseLParam(x, y));
    else if (button == VK_RBUTTON)
        PostInput(down ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, MakeMouseLParam(x, y));
}

}  // namespace

// --- backend section ---------------------------------------------------------------

uint32_t GetTickCount()
{
    // Reading the time moves it, so a loop that spins until a tick count is reached ends as long
    // as the read step is not 0.
    Advance(g_state.readStep);
    return g_state.clock;
}

uint64_t QueryPerformanceCounter()
{
    Advance(g_state.readStep);
    // Counts are microseconds to match the frequency of 1000000, but move in whole milliseconds:
    // 16 ms elapsed reads as 16000.
    return g_state.elapsedMs * 1000;
}

uint64_t QueryPerformanceFrequency() { return 1000000; }

void Sleep(uint32_t ms) { Advance(ms); }

bool PeekMessage(Message& out, bool remove) { return g_state.queue.Take(out, remove); }

// Never blocks: with nothing queued a frame's time passes and WM_NULL returns.
bool WaitMessage(Message& out)
{
    if (g_state.queue.Take(out, true))
        return true;
    // A message posted by an action that falls due during this step stays queued for the next
    // call; this one still returns WM_NULL.
    Advance(g_state.frameStep);
    out = Message{WM_NULL, 0, 0, g_state.clock};
    return true;
}

void PostMessage(const Message& msg)
{
    Message stamped = msg;
    if (stamped.time == 0)
        stamped.time = g_state.clock;
    g_state.queue.Post(stamped);
}

// Just the high bit, "down now", is reported; there is no record of presses since the last call.
int16_t GetAsyncKeyState(int vk) { return ValidKey(vk) && g_state.keys[vk] ? int16_t(0x8000) : 0; }

void GetCursorPos(int32_t& x, int32_t& y)
{
    x = g_state.cursorX;
    y = g_state.cursorY;
}

bool IsWindowActive() { return g_state.active; }

bool CreateDisplay(int32_t width, int32_t height, bool, std::string_view)
{
    g_state.displayWidth = width;
    g_state.displayHeight = height;
    return true;
}

void DestroyDisplay()
{
    g_state.displayWidth = 0;
    g_state.displayHeight = 0;
}

void Present(const uint16_t* pixels, int32_t width, int32_t height)
{
    // The script runs before the capture, so an action for frame N still finds frame N-1 in
    // LastFrame. The first Present is frame 0.
    RunScript(g_state.frameCount);
    if (g_state.captureFrames && pixels && width > 0 && height > 0) {
        g_state.lastFrame.assign(pixels, pixels + size_t(width) * size_t(height));
        g_state.frameWidth = width;
        g_state.frameHeight = height;
    }
    // A call without pixels or with capture off still counts as a frame and takes its time, so
    // scripts keep moving.
    ++g_state.frameCount;
    Advance(g_state.frameStep);
}

bool FramesAreSeen() { return g_state.captureFrames; }

void ShowSystemCursor(bool show) { g_state.cursorShown = show; }

void RaiseWindow() {}

void MessageBox(std::string_view big5Text, std::string_view big5Caption)
{
    std::string text = big5::ToUtf8(big5Text);
    std::fprintf(stderr, "[message box] %s: %s\n", big5::ToUtf8(big5Caption).c_str(), text.c_str());
    // The text is moved into the log, so this has to follow the print. The caption goes to stderr
    // and is not logged.
    g_state.messageBoxes.push_back(std::move(text));
}

void Beep(uint32_t frequency, uint32_t durationMs) { g_state.beeps.emplace_back(frequency, durationMs); }

// --- test control ------------------------------------------------------------------

namespace headless {

// Clears the queue, pending scripts and logs along with the clock. The audio device keeps its own
// state and is untouched.
void Reset() { g_state = HeadlessState{}; }

void SetFrameStep(uint32_t ms) { g_state.frameStep = ms; }
void SetReadStep(uint32_t ms) { g_state.readStep = ms; }
void AdvanceClock(uint32_t ms) { Advance(ms); }
// Moves the tick clock alone: elapsedMs stays, and no action set with After runs because of it.
void SetClock(uint32_t ms) { g_state.clock = ms == 0 ? 1 : ms; }
uint32_t Clock() { return g_state.clock; }

void SetKeyDown(int vk, bool down)
{
    if (ValidKey(vk))
        g_state.keys[vk] = down;
}

void SetCursor(int32_t x, int32_t y)
{
    g_state.cursorX = x;
    g_state.cursorY = y;
}

void MouseMove(int32_t x, int32_t y)
{
    SetCursor(x, y);
    PostInput(WM_MOUSEMOVE, 0, MakeMouseLParam(x, y));
}

void MouseDown(int32_t x, int32_t y, int button) { MouseButton(x, y, button, true); }
void MouseUp(int32_t x, int32_t y, int button) { MouseButton(x, y, button, false); }

void MouseWheel(int32_t x, int32_t y, int32_t delta)
{
    SetCursor(x, y);
    // The signed delta travels in the high 16 bits: -120 becomes 0xFF88, so wParam is 0xFF880000.
    PostInput(WM_MOUSEWHEEL, uint32_t(uint16_t(delta)) << 16, MakeMouseLParam(x, y));
}

void KeyDown(int vk)
{
    SetKeyDown(vk, true);
    PostInput(WM_KEYDOWN, uint32_t(vk), 1);
}

void KeyUp(int vk)
{
    SetKeyDown(vk, false);
    PostInput(WM_KEYUP, uint32_t(vk), int32_t(0xC0000001u));
}

void Close() { PostInput(WM_CLOSE, 0, 0); }

void SetWindowActive(bool active)
{
    // Setting the state it already has posts no focus messages.
    if (active == g_state.active)
        return;
    g_state.active = active;
    g_state.queue.PostFocusChange(active, g_state.clock);
}

void AtFrame(uint64_t frame, std::function<void()> action)
{
    g_state.atFrame.push_back({frame, nullptr, std::move(action)});
}

void When(std::function<bool()> when, std::function<void()> action)
{
    g_state.when.push_back({0, std::move(when), std::move(action)});
}

void After(uint32_t ms, std::function<void()> action)
{
    // With 0 ms the action is due at once but still waits for the next step of the clock.
    g_state.afterTime.push_back({g_state.elapsedMs + ms, nullptr, std::move(action)});
}

void EveryFrame(std::function<void()> action) { g_state.everyFrame.push_back(std::move(action)); }

int32_t DisplayWidth() { return g_state.displayWidth; }
int32_t DisplayHeight() { return g_state.displayHeight; }
bool SystemCursorShown() { return g_state.cursorShown; }

void SetFrameCapture(bool on) { g_state.captureFrames = on; }

uint64_t FrameCount() { return g_state.frameCount; }
int32_t FrameWidth() { return g_state.frameWidth; }
int32_t FrameHeight() { return g_state.frameHeight; }
const std::vector<uint16_t>& LastFrame() { return g_state.lastFrame; }

uint16_t LastFramePixel(int32_t x, int32_t y)
{
    // Before the first capture both sizes are 0, so every point falls outside and reads as 0.
    if (x < 0 || y < 0 || x >= g_state.frameWidth || y >= g_state.frameHeight)
        return 0;
    return g_state.lastFrame[size_t(y) * size_t(g_state.frameWidth) + size_t(x)];
}

uint64_t LastFrameHash()
{
    // FNV-1a over the pixels, low byte first so the result does not depend on the machine's byte
    // order. The frame's size is not mixed in: the same pixels as 2x8 and 4x4 hash alike.
    uint64_t hash = 14695981039346656037ull;
    for (uint16_t pixel : g_state.lastFrame) {
        for (uint8_t byte : {uint8_t(pixel), uint8_t(pixel >> 8)}) {
            hash ^= byte;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

bool WriteLastFramePng(const std::string& path)
{
    std::vector<uint8_t> png = EncodePng(g_state.lastFrame, g_state.frameWidth, g_state.frameHeight);
    // EncodePng returns nothing for a zero size, so asking before any frame was captured fails
    // without creating a file.
    if (png.empty())
        return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // A failed open or write leaves the stream in a failed state, and flushing first brings out
    // errors still held back by buffering.
    return bool(file.flush());
}

const std::vector<std::string>& MessageBoxLog() { return g_state.messageBoxes; }
const std::vector<std::pair<uint32_t, uint32_t>>& BeepLog() { return g_state.beeps; }
void ClearMessageBoxAndBeepLogs()
{
    g_state.messageBoxes.clear();
    g_state.beeps.clear();
}

}  // namespace headless
}  // namespace plat
