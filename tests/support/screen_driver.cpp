#include "tests/support/screen_driver.h"

#include <functional>
#include <memory>

#include "engine/menu_screen.h"
#include "platform/headless/headless.h"

namespace screen_driver {
namespace {

namespace hl = plat::headless;
using Done = std::shared_ptr<bool>;

// How much longer than the frame it starts on a press lasts.
constexpr uint32_t kHoldMarginMs = 20;

// Set when the last action asked for has ended; the next one waits for it.
Done g_lastDone;

// Runs `action` with a hit point at the first frame on which the previous
// action has ended and the widget is up (on `on` when given, else on the
// current screen that has it); the action sets its flag when it ends.
void WhenWidgetUp(Tag name, std::function<void(int32_t, int32_t, Done)> action, CMenuScreen* on = nullptr)
{
    Done previous = g_lastDone;
    Done done = std::make_shared<bool>(false);
    g_lastDone = done;
    auto screenOf = [name, on] { return on ? on : CMenuScreen::FindScreenWithWidget(name); };
    hl::When(
        [name, previous, screenOf] {
            CMenuScreen* screen = screenOf();
            int32_t x, y;
            return (!previous || *previous) && screen && HitPoint(*screen, name, x, y);
        },
        [name, action, done, screenOf] {
            int32_t x = 0, y = 0;
            HitPoint(*screenOf(), name, x, y);
            action(x, y, done);
        });
}

void NextFrame(std::function<void()> action) { hl::AtFrame(hl::FrameCount() + 1, std::move(action)); }

void WheelNotches(int32_t x, int32_t y, int32_t left, int32_t step, Done done)
{
    if (left <= 0) {
        *done = true;
        return;
    }
    hl::MouseMove(x, y);
    hl::MouseWheel(x, y, step * 120);
    hl::AtFrame(hl::FrameCount() + 2, [=] { WheelNotches(x, y, left - 1, step, done); });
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

void Forget() { g_lastDone.reset(); }

void ClickWidget(Tag name, int button, CMenuScreen* on)
{
    WhenWidgetUp(
        name,
        [button](int32_t x, int32_t y, Done done) {
            hl::MouseMove(x, y);
            const uint32_t hoverTime = hl::Clock();
            NextFrame([=] {
                // Released once more than a frame's time has passed, so the poll
                // after this frame sees the button down whatever the frame step.
                const uint32_t hold = hl::Clock() - hoverTime + kHoldMarginMs;
                hl::MouseDown(x, y, button);
                hl::After(hold, [=] {
                    hl::MouseUp(x, y, button);
                    // Ended a frame later, so the screen's poll sees the button
                    // up over the widget before the next action moves the mouse.
                    NextFrame([done] { *done = true; });
                });
            });
        },
        on);
}

void DragWidget(Tag name, int32_t toX, int32_t toY)
{
    WhenWidgetUp(name, [=](int32_t x, int32_t y, Done done) {
        hl::MouseDown(x, y);
        NextFrame([=] {
            hl::MouseMove(toX, toY);
            NextFrame([=] {
                hl::MouseUp(toX, toY);
                // Ended a frame later, as a click: the screen's poll sees the
                // release where the drag ended (the bar fires there) before
                // the next action moves the mouse.
                NextFrame([done] { *done = true; });
            });
        });
    });
}

void ScrollWidget(Tag name, int32_t notches)
{
    WhenWidgetUp(name, [=](int32_t x, int32_t y, Done done) {
        WheelNotches(x, y, notches < 0 ? -notches : notches, notches < 0 ? -1 : 1, done);
    });
}

}  // namespace screen_driver
