// The input step every screen loop shares: one frame's input of a screen,
// taken by the control kind of whoever acts now.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "base/tag.h"

class CMenuScreen;

// "自己" (and 0, the front-end screens that belong to no player): the local
// mouse through CMenuScreen::Poll; in a network game an activated widget is
// also sent to the other machines with the screen's value and key.
// "玩家": a widget relayed from the network under the screen key is replayed
// as a click (CMenuScreen::PressWidget) with the relayed widget value, which
// is also written to `relayedValue` when given (the widget may not keep it).
// "電腦" and any other kind: nothing; the screen's own code chooses.
// Returns the widget activated this frame, or 0.
Tag TakeScreenInput(CMenuScreen& screen, Tag controlKind, int32_t screenKey, int32_t screenValue,
                    int32_t* relayedValue = nullptr);

// What crosses the network besides activated widgets.
enum class ScreenRelay {
    Widgets,                    // activated widgets only, with the caller's screen value
    WidgetsAndRightPress,       // also a right press beside any widget; the screen value
                                // is the screen's button state (CMenuScreen::m_buttons)
    WidgetsAndPressButton,      // activated widgets, the screen value being the mouse button
                                // that pressed them (m_buttons), which the replay restores
};
// The same step for screens that tell the mouse buttons apart: the button
// crosses with the widget and a remote player's button state is put into the
// screen's m_buttons before his widget is replayed. WidgetsAndRightPress also
// relays a right press without a widget (screens that close on one).
// With the button relays, a local widget named in `dropBeforeSend` is neither
// returned nor sent (a venue drops the moves only the acting player may make).
Tag TakeScreenInput(CMenuScreen& screen, Tag controlKind, int32_t screenKey, ScreenRelay relay,
                    std::initializer_list<Tag> dropBeforeSend = {});
