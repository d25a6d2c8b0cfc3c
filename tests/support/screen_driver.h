// Drives screens by widget name through the headless input script: each
// helper waits for the first frame on which the actions asked before it have
// ended and the widget is on the current screen
// (CMenuScreen::FindScreenWithWidget), then moves, presses, drags or wheels
// the mouse over a pixel of its hit shape on the frames that follow. The
// screen's own loop (pump, poll, draw, end of frame) does the rest. Actions
// are scripted until the headless script is reset (each test case starts with
// a reset script, see test_main.cpp).
#pragma once

#include <cstdint>

#include "base/tag.h"

class CMenuScreen;

namespace screen_driver {

// A point of the widget's hit shape, its centre when that hits; false when
// the screen has no enabled widget of that name or no pixel of it hits.
bool HitPoint(CMenuScreen& screen, Tag name, int32_t& x, int32_t& y);

// Hovers the widget, presses the button on the next frame and releases it a
// little more than a frame's time later (inside a toggle's wait for the release);
// the click ends on the frame after the release, so the screen's poll has seen it.
// button: 1 left, 2 right. `on`: the screen whose widget it is, when another
// screen up has a widget of that name too.
void ClickWidget(Tag name, int button = 1, CMenuScreen* on = nullptr);
// Presses on a scroll bar, moves to the point on the next frame, releases on the one after.
void DragWidget(Tag name, int32_t toX, int32_t toY);
// Turns the wheel over the widget: positive notches away from the user (towards
// lower values), one notch every second frame, each behind a mouse move so the
// screen's poll sees it before its frame pump takes it.
void ScrollWidget(Tag name, int32_t notches);
// Forgets the actions asked so far, for a reset headless script: the next
// action waits for nothing before it.
void Forget();

}  // namespace screen_driver
