// The platform layer: the services the game takes from the operating system,
// in the shape the game uses them. Two backends implement the backend section:
// platform/sdl (the real window, input and audio) and platform/headless (virtual
// clock, scripted input, captured frames) which every test links instead.
// Files and the single-instance lock are shared by both (platform/*.cpp).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// ---------------------------------------------------------------------------
// Window messages, in the Win32 shape the game uses.

enum : uint32_t {
    WM_NULL = 0x0000,
    WM_PAINT = 0x000F,
    WM_CLOSE = 0x0010,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_ACTIVATEAPP = 0x001C,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,  // wParam: one byte of Big5 text (a pair arrives as two messages)
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020A,  // wParam high word: signed delta, 120 a notch (positive away from the user)
};

// Virtual-key codes used by the game (Windows numbering).
enum : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_SNAPSHOT = 0x2C,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

struct Message {
    uint32_t message = WM_NULL;
    uint32_t wParam = 0;
    int32_t lParam = 0;  // mouse messages: x in the low word, y in the high word (client coordinates)
    uint32_t time = 0;
};

inline int32_t MouseX(const Message& m) { return int16_t(uint32_t(m.lParam) & 0xFFFF); }
inline int32_t MouseY(const Message& m) { return int16_t(uint32_t(m.lParam) >> 16); }
inline int32_t WheelDelta(const Message& m) { return int16_t(m.wParam >> 16); }
inline int32_t MakeMouseLParam(int32_t x, int32_t y) { return int32_t((uint32_t(uint16_t(x))) | (uint32_t(uint16_t(y)) << 16)); }

// ---------------------------------------------------------------------------
// Backend section (implemented by platform/sdl and platform/headless).

// Clock: milliseconds, u32, wraps, never 0, not reset per launch.
uint32_t GetTickCount();
// High-resolution counter and its frequency (counts per second).
uint64_t QueryPerformanceCounter();
uint64_t QueryPerformanceFrequency();
// A short sleep for busy waits (headless: advances the virtual clock).
void Sleep(uint32_t ms);

// Message queue. PeekMessage takes the oldest message (removing it when remove
// is set) and returns false (out cleared) when none waits. WaitMessage blocks
// until one arrives (used while the window is inactive) and takes it; false
// only when there is no display to wait on. Headless it never blocks: an
// empty queue gives WM_NULL after a frame step of the virtual clock. A mouse
// move queued right behind another replaces it.
bool PeekMessage(Message& out, bool remove);
bool WaitMessage(Message& out);
// Adds a message to the queue (the platform's own events, and tests).
void PostMessage(const Message& msg);

// Real-time input. Refreshes the device state without taking queued messages.
// Returns 0x8000 when the key or button is down, else 0. vk 0..255.
int16_t GetAsyncKeyState(int vk);
// Cursor in back-buffer coordinates (window scaling undone).
void GetCursorPos(int32_t& x, int32_t& y);
bool IsWindowActive();

// Display: one window showing an RGB565 back buffer.
// fullScreen: full-screen desktop scaled; otherwise windowed (scaled).
bool CreateDisplay(int32_t width, int32_t height, bool fullScreen, std::string_view big5Title);
void DestroyDisplay();
// Presents width x height RGB565 pixels (top-down rows). The SDL backend
// presents at most about 60 frames a second (vsync and a sleeping limiter) and
// serves pending operating-system events here, so a close is never lost; the
// headless backend presents at once and moves its clock by one frame step.
void Present(const uint16_t* pixels, int32_t width, int32_t height);
// Whether presented frames are seen: always in the SDL backend; in the
// headless one while it captures frames for tests to read back.
bool FramesAreSeen();
void ShowSystemCursor(bool show);
void RaiseWindow();

// Modal in the real backend, which also writes it to standard error; logged
// and never blocking headless. Big5 text.
void MessageBox(std::string_view big5Text, std::string_view big5Caption);

// A beep of the given frequency and length (console tone or terminal bell).
void Beep(uint32_t frequency, uint32_t durationMs);

// ---------------------------------------------------------------------------
// Audio device: voices of PCM data, each played once or looping at its own
// volume. The SDL backend mixes them on its audio thread; the headless one
// records the calls and plays each voice for its length on the virtual clock.

// The format of a voice's PCM data, as in a wave file's format chunk.
struct WaveFormat {
    uint16_t formatTag = 0;  // 1: PCM
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
};

using VoiceId = uint32_t;  // 0: no voice

// Status bits of a voice.
enum : uint32_t {
    VOICE_PLAYING = 0x1,
    VOICE_LOOPING = 0x4,
};

// Volumes are hundredths of a decibel, -10000 (silent) to 0 (full):
// gain = 10^(volume / 2000).
constexpr int32_t kVolumeMin = -10000;
constexpr int32_t kVolumeMax = 0;

// Opens the default device; false when there is none.
bool OpenAudioDevice();
// Stops and destroys every voice and closes the device.
void CloseAudioDevice();
bool IsAudioDeviceOpen();
// A stopped voice at full volume holding a copy of pcm (played at its own
// rate, so it takes no more memory than pcm); 0 without a device, with no
// whole sample frame, or with a format other than 8- or 16-bit PCM of one or
// two channels at 100 to 200000 Hz.
VoiceId CreateVoice(const WaveFormat& format, std::span<const uint8_t> pcm);
void DestroyVoice(VoiceId voice);
// Plays from the current position; looping wraps to the start at the end.
void PlayVoice(VoiceId voice, bool loop);
void StopVoice(VoiceId voice);
// Position in bytes of the voice's own PCM data.
void SetVoicePosition(VoiceId voice, uint32_t bytes);
uint32_t GetVoicePosition(VoiceId voice);
void SetVoiceVolume(VoiceId voice, int32_t volume);
// VOICE_PLAYING (with VOICE_LOOPING) while it plays; 0 stopped or unknown.
uint32_t GetVoiceStatus(VoiceId voice);

// ---------------------------------------------------------------------------
// Text-entry box: a one-line box for typed text placed over the back buffer
// (the stand-in for the rich-edit control of text-entry widgets). Typed text
// arrives as UTF-8 and is kept as Big5; Backspace, Delete, Left, Right, Home
// and End edit it by whole characters; it holds at most kEditBoxMaxBytes, so
// a chat line with its sender's name stays inside one network message. A box
// takes typing only while it is shown, enabled and focused; one box at most
// has the focus. Boxes are drawn over the presented frame by the painter the
// engine registers (the real backend; the headless one presents without them).
// The box table is shared (platform/edit_box.cpp); each backend feeds it.

inline constexpr size_t kEditBoxMaxBytes = 255;

using EditBoxHandle = int32_t;  // 0: no box

struct EditBoxView {
    int32_t x = 0, y = 0, width = 0, height = 0;  // back-buffer rectangle
    uint32_t textColour = 0;        // COLORREF
    uint32_t backgroundColour = 0;  // COLORREF
    int32_t fontHeight = 0;         // pixels; 0 leaves the choice to the painter
    bool shown = false;
    bool enabled = false;
    bool focused = false;
    std::string_view text;  // Big5
    size_t caret = 0;       // byte position, on a character boundary
};

// Draws one shown box into a frame of width x height RGB565 pixels.
using EditBoxPainter = void (*)(uint16_t* pixels, int32_t width, int32_t height, const EditBoxView& box);

// A new box: shown, enabled, not focused, empty, with no size. 0 when none can be made.
EditBoxHandle CreateEditBox();
// Destroys the box (its focus goes back to the main window). 0 or unknown: nothing.
void DestroyEditBox(EditBoxHandle box);
void SetEditBoxRect(EditBoxHandle box, int32_t x, int32_t y, int32_t width, int32_t height);
void SetEditBoxColours(EditBoxHandle box, uint32_t textColour, uint32_t backgroundColour);
void SetEditBoxFontHeight(EditBoxHandle box, int32_t height);
void ShowEditBox(EditBoxHandle box, bool show);
void EnableEditBox(EditBoxHandle box, bool enable);
// Gives the box the keyboard focus; 0 gives it back to the main window.
void FocusEditBox(EditBoxHandle box);
EditBoxHandle FocusedEditBox();
// Limits the box to at most maxChars characters (a Big5 pair is one) within
// the byte cap; 0 leaves only the byte cap. Text already in the box is cut.
void SetEditBoxLimit(EditBoxHandle box, size_t maxChars);
// Replaces the text (cut to the cap on a character boundary, stopping at a
// line break); the caret goes to its end.
void SetEditBoxText(EditBoxHandle box, std::string_view big5Text);
std::string GetEditBoxText(EditBoxHandle box);
// The box's state; false for 0 or an unknown box. The text view lives until the box changes.
bool GetEditBoxView(EditBoxHandle box, EditBoxView& out);
void SetEditBoxPainter(EditBoxPainter painter);

// ---------------------------------------------------------------------------
// Shared section (platform/*.cpp).

// The machine's name as the network screens show it: the host name, cut to
// its first 15 bytes; "" when it cannot be read.
std::string GetComputerName();

// Single instance: the named lock, released by the kernel when the process dies.
// Returns false when another process holds it.
// (An exclusive flock on "zov-<name>-<uid>.lock" in $XDG_RUNTIME_DIR or /tmp;
// when no lock file can be made at all the program runs unguarded: true.)
bool AcquireInstanceLock(std::string_view name);
void ReleaseInstanceLock();

// Game paths are relative, with backslashes (a Big5 trail byte 0x5C is no
// separator; '/' also separates), matched without regard to ASCII case below
// the working directory (the game's data root); where several names match,
// the exact one wins, else the first in byte order. A path that is empty,
// absolute or has a ".." component is refused: every call below fails on it.
// The existing file or folder a game path names, if any (relative path).
std::optional<std::filesystem::path> ResolveExisting(std::string_view gamePath);
// The path to write a game path to: an existing file's real name, else the
// path as named under the existing (case-insensitively matched) folders.
// Empty when the game path is refused.
std::filesystem::path ResolveForWrite(std::string_view gamePath);

// Whether the game path names a regular file.
bool FileExists(std::string_view gamePath);
// Reads the whole file; false (out untouched) when it does not open.
bool ReadFile(std::string_view gamePath, std::vector<uint8_t>& out);
// Replaces the file through a temporary file in the same folder, flushed to
// disk, and a rename: a failure never destroys the previous copy. Missing
// folders are not created.
bool WriteFileReplace(std::string_view gamePath, std::span<const uint8_t> data);
// Appends, creating the file (as named) when missing.
bool AppendFile(std::string_view gamePath, std::span<const uint8_t> data);
bool RemoveFile(std::string_view gamePath);
// A file's last change in local time (month 1..12); false when it is missing.
struct LocalFileTime {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t hour = 0;
    int32_t minute = 0;
};
bool GetFileLocalTime(std::string_view gamePath, LocalFileTime& out);

// A file opened for reading with a position (streamed animation frames).
class ReadStream {
public:
    ReadStream() = default;
    ~ReadStream();
    ReadStream(ReadStream&& other) noexcept;
    ReadStream& operator=(ReadStream&& other) noexcept;
    ReadStream(const ReadStream&) = delete;
    ReadStream& operator=(const ReadStream&) = delete;

    bool Open(std::string_view gamePath);
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    // Reads up to count bytes; returns how many were read.
    size_t Read(void* out, size_t count);
    bool Seek(uint64_t pos);
    uint64_t Tell() const;
    uint64_t Size() const;

private:
    std::FILE* m_file = nullptr;
};

}  // namespace plat
