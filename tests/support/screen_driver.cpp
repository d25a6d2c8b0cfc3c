#include "tests/support/screen_driver.h"

#include <functional>

#include "engine/menu_screen.h"
#include "platform/headless/headless.h"

namespace screen_driver {
namespace {

namespace hl = plat::headless;

// How much longer than the frame it starts on a press lasts.
constexpr uint32_t kHoldMarginMs = 20;

// Runs `action` with a hit point at the first frame on which the widget is up.
void WhenWidgetUp(Tag name, std::function<void(int32_t, int32_t)> action)
{
    hl::When(
        [name] {
            CMenuScreen* screen = CMenuScreen::FindScreenWithWidget(name);
            int32_t x, y;
            return screen && HitPoint(*screen, name, x, y);
        },
        [name, action] {
            int32_t x = 0, y = 0;
            HitPoint(*CMenuScreen::FindScreenWithWidget(name), name, x, y);
            action(x, y);
        });
}

void NextFrame(std::function<void()> action) { hl::AtFrame(hl::FrameCount() + 1, std::move(action)); }

void WheelNotches(int32_t x, int32_t y, int32_t left, int32_t step)
{
    if (left <= 0)
        return;
    hl::MouseMove(x, y);
    hl::MouseWheel(x, y, step * 120);
    hl::AtFrame(hl::FrameCount() + 2, [=] { WheelNotches(x, y, left - 1, step); });
}

}  // namespace

bool HitPoint(CMenuScreen& screen, Tag name, int32_t& x, int32_t& y)
{
    const Rect rect = screen.GetWidgetRect(name);
    x = (rect.left + rect.right) / 2;
    y = (rect.top + rect.bottom) / 2;
    if (screen.IsPointOnWidget(name, x, y))
        return true;
    for (y = rect.top; y < rect.bottom; ++y) {
        for (x = rect.left; x < rect.right; ++x) {
            if (screen.IsPointOnWidget(name, x, y))
                return true;
        }
    }
    return false;
}

void ClickWidget(Tag name, int button)
{
    WhenWidgetUp(name, [button](int32_t x, int32_t y) {
        hl::MouseMove(x, y);
        const uint32_t hoverTime = hl::Clock();
        NextFrame([=] {
            // Released once more than a frame's time has passed, so the poll
            // after this frame sees the button down whatever the frame step.
            const uint32_t hold = hl::Clock() - hoverTime + kHoldMarginMs;
            hl::MouseDown(x, y, button);
            hl::After(hold, [=] { hl::MouseUp(x, y, button); });
        });
    });
}

void DragWidget(Tag name, int32_t toX, int32_t toY)
{
    WhenWidgetUp(name, [=](int32_t x, int32_t y) {
        hl::MouseDown(x, y);
        NextFrame([=] {
            hl::MouseMove(toX, toY);
            NextFrame([=] { hl::MouseUp(toX, toY); });
        });
    });
}

void ScrollWidget(Tag name, int32_t notches)
{
    WhenWidgetUp(name, [=](int32_t x, int32_t y) {
        WheelNotches(x, y, notches < 0 ? -notches : notches, notches < 0 ? -1 : 1);
    });
}

}  // namespace screen_driver
