// The pieces every modal screen loop is made of: one window message a frame,
// the end of frame (chat overlay, cursor, present), the any-key test and the
// timed waits.
#pragma once

#include <cstdint>

#include "base/tag.h"
#include "engine/animation.h"
#include "platform/platform.h"

class CMainDlg;

// Set when the window is closed; every loop tests it and leaves.
extern uint32_t g_quitFlag;
// The main window's own handling of a message taken by PumpFrameMessage
// (closing, painting), installed by the program at start-up; none: nothing.
using WindowMessageHandler = void (*)(const plat::Message& msg);
extern WindowMessageHandler g_windowMessageHandler;
// Who gives input now: "自己", "電腦", "玩家", 0, or a scene's Tag such as "隱藏".
extern Tag g_inputController;
// The mouse cursor's playback cursor and its animation ("rla\CUSR.rla").
extern CAnimPlayer g_cursor;
extern Animation g_cursorAnimation;

// Takes one window message (waiting for one while `parent` is given and the
// window is inactive), dispatches it to g_windowMessageHandler, and hands it
// to the chat overlay, also when none was taken (message number 0).
plat::Message PumpFrameMessage(CMainDlg* parent);

// The end of every frame: chat overlay, mouse cursor, present; the pixels
// under the cursor are put back so the cursor never stays in the buffer.
void EndFrame();

// 1 when any virtual key 0..255 (mouse buttons included) is down.
int32_t IsAnyKeyDown();

// A timed wait of `durationMs`, cut by any key; 0 waits until a key is down.
// A key already down when it starts ends it after one frame.
void TimedWait(uint32_t durationMs);
// The wait of a readable message: (3 - message speed) x base, the speed taken
// from the options and clamped to 0..3; at speed 3 until a key. A base of 0
// below speed 3 returns at once (one frame when a key is down).
void WaitOrKey(uint32_t baseMs);
