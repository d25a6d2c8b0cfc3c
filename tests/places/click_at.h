// Clicks at fixed points of a sample layout, a few frames apart, for screens
// that poll more than one panel a pass or fire on the frame the next widget
// is hovered: each press and release is seen where it happens.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/headless/headless.h"

namespace places_test {

struct ClickPoint {
    int32_t x, y;
    int button = 1;  // 1 left, 2 right
};

// Starts `delay` frames from now; ten frames a click.
inline void ClickAt(std::initializer_list<ClickPoint> points, uint64_t delay = 4)
{
    namespace hl = plat::headless;
    uint64_t frame = hl::FrameCount() + delay;
    for (ClickPoint p : points) {
        hl::AtFrame(frame, [p] { hl::MouseMove(p.x, p.y); });
        // The release comes by the clock, as a hand's would, also while a
        // screen waits for the buttons to be up without drawing.
        hl::AtFrame(frame + 3, [p] {
            hl::MouseDown(p.x, p.y, p.button);
            hl::After(60, [p] { hl::MouseUp(p.x, p.y, p.button); });
        });
        frame += 10;
    }
}

}  // namespace places_test
