// Control of the headless backend, for tests and whole-program runs without a
// window: a virtual clock, scripted input, captured frames, a message-box log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// Back to a fresh state: clock at its start value, empty queue and script,
// no keys down, cursor at (0, 0), no frames captured.
void Reset();

// The virtual clock, u32 milliseconds from 100000, never 0 (a wrap skips it).
// It moves by FrameStep on every Present (and every WaitMessage that finds
// the queue empty), by ReadStep on every GetTickCount or
// QueryPerformanceCounter read (so busy waits end), and by Sleep's argument.
// Defaults: 16 ms and 1 ms. QueryPerformanceCounter counts microseconds of
// the same clock, without wrapping.
void SetFrameStep(uint32_t ms);
void SetReadStep(uint32_t ms);
void AdvanceClock(uint32_t ms);
void SetClock(uint32_t ms);
uint32_t Clock();

// Input state (real-time poll) and queued messages.
void SetKeyDown(int vk, bool down);
void SetCursor(int32_t x, int32_t y);
// Mouse helpers: move the cursor and queue the matching message, with the
// button state for the real-time poll. button: the virtual key, 1 left,
// 2 right (4 middle sets the state only: the game has no message for it).
void MouseMove(int32_t x, int32_t y);
void MouseDown(int32_t x, int32_t y, int button = 1);
void MouseUp(int32_t x, int32_t y, int button = 1);
void MouseWheel(int32_t x, int32_t y, int32_t delta);
// Key helpers: set the key state and queue WM_KEYDOWN / WM_KEYUP.
void KeyDown(int vk);
void KeyUp(int vk);
void Close();  // queues WM_CLOSE
// The window is active until this says otherwise; a change queues the focus messages.
void SetWindowActive(bool active);

// Script: actions run at the start of the Present that presents frame `frame`
// (frames count from 0; a frame already past runs at the next Present), or at
// the first Present where `when` is true (each action runs once). Actions may
// add script entries; those run from the next Present on.
void AtFrame(uint64_t frame, std::function<void()> action);
void When(std::function<bool()> when, std::function<void()> action);
// Runs `action` once the virtual clock has moved on by `ms` from now, checked
// at every step of the clock, so that it can happen inside a busy wait (a
// button released while the game waits for the release).
void After(uint32_t ms, std::function<void()> action);
// Runs `action` on every Present (after the scripted ones).
void EveryFrame(std::function<void()> action);

// The display CreateDisplay asked for (0 x 0 before it), and whether the
// system cursor is shown.
int32_t DisplayWidth();
int32_t DisplayHeight();
bool SystemCursorShown();

// Whether Present keeps a copy of the frame for the readers below (on after
// Reset). A run that reads no frames back turns it off and saves a copy of
// the whole frame on every Present; the count, the clock and the script go on
// as before, and the readers keep the last frame captured. Without capture
// plat::FramesAreSeen() is false: the engine's drawing routines then leave
// the back buffer's pixels as they are.
void SetFrameCapture(bool on);

// Frames presented so far, and the last one.
uint64_t FrameCount();
int32_t FrameWidth();
int32_t FrameHeight();
const std::vector<uint16_t>& LastFrame();
uint16_t LastFramePixel(int32_t x, int32_t y);
uint64_t LastFrameHash();  // FNV-1a over the pixels
bool WriteLastFramePng(const std::string& path);

// Message boxes shown (their text in UTF-8), and beeps (frequency, length).
const std::vector<std::string>& MessageBoxLog();
const std::vector<std::pair<uint32_t, uint32_t>>& BeepLog();
void ClearMessageBoxAndBeepLogs();

}  // namespace plat::headless
