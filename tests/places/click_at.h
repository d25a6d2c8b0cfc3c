// Clicks at fixed points of a sample layout, a few frames apart, for screens
// that poll more than one panel a pass or fire on the frame the next widget
// is hovered: each press and release is seen where it happens.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/headless/headless.h"

namespace places_test {

// Starts `delay` frames from now; ten frames a click.
inline void ClickAt(std::initializer_list<std::pair<int32_t, int32_t>> points, uint64_t delay = 4)
{
    namespace hl = plat::headless;
    uint64_t frame = hl::FrameCount() + delay;
    for (auto [x, y] : points) {
        hl::AtFrame(frame, [x, y] { hl::MouseMove(x, y); });
        hl::AtFrame(frame + 3, [x, y] { hl::MouseDown(x, y, 1); });
        hl::AtFrame(frame + 6, [x, y] { hl::MouseUp(x, y, 1); });
        frame += 10;
    }
}

}  // namespace places_test
