// Screen input: the per-frame poll that turns the mouse into widget
// activations (push buttons fire on release, toggles on press, scroll bars on
// release and on each wheel step), the pixel-exact hit test, replayed
// activations and the hover tip.
#include <algorithm>

#include "engine/menu_screen.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kTipDelayMs = 1000;

bool IsBar(const MenuWidget& widget)
{
    return widget.kind == kWidgetHorizontalBar || widget.kind == kWidgetVerticalBar;
}

// A toggle's value flips between off (0) and on (1).
int32_t Flipped(int32_t value) { return value == 0 ? 1 : 0; }

// Left and top are inside, right and bottom outside: 10..20 holds 10 but not 20. The empty
// rectangle GetWidgetRect returns for a missing sprite therefore holds no point.
bool Contains(const Rect& r, int32_t x, int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

int32_t CMenuScreen::HitTestSprite(const Sprite* sprite, int32_t widgetX, int32_t widgetY, int32_t x, int32_t y)
{
    if (!sprite)
        return 0;
    // Screen point to sprite pixel, in 64 bits so that the subtractions cannot overflow. With
    // origin 100, widget x 20 and sprite offset 5, screen x 130 is sprite column 5.
    const int64_t localX = int64_t(x) - widgetX - m_originX - sprite->offsetX;
    const int64_t localY = int64_t(y) - widgetY - m_originY - sprite->offsetY;
    if (localX < 0 || localY < 0 || localX >= int64_t(sprite->width) || localY >= int64_t(sprite->height))
        return 0;
    // The silhouette of the sprite, clipped to the one pixel under the point.
    uint16_t pixel = 0;
    const SurfaceInfo probe{1, 1, &pixel};
    // Drawing at minus the local position brings the sprite pixel under the point to (0, 0), the
    // only pixel of the probe. The bounds check above keeps both casts in range.
    CSurface::DrawSpriteSilhouette(probe, int32_t(-localX), int32_t(-localY), sprite, 1);
    return pixel != 0 ? 1 : 0;
}

int32_t CMenuScreen::IsPointOnWidget(Tag name, int32_t x, int32_t y)
{
    const MenuWidget* widget = FindWidget(name);
    if (!widget || widget->state >= kWidgetDisabled)
        return 0;
    // The base sprite is tested whatever the state shows, so the hit area stays the same when the
    // picture changes.
    return HitTestSprite(FindImage(widget->baseSprite), widget->x, widget->y, x, y);
}

Tag CMenuScreen::WidgetAt(int32_t x, int32_t y)
{
    if (!plat::IsWindowActive())
        return 0;
    // Where widgets overlap, the first in list order wins.
    for (const MenuWidget& widget : m_widgets) {
        if (widget.state != kWidgetDisabled &&
            HitTestSprite(FindImage(widget.baseSprite), widget.x, widget.y, x, y))
            return widget.name;
    }
    return 0;
}

Tag CMenuScreen::Poll()
{
    if (!m_bActive)
        return 0;
    m_bOverWidget = 0;
    Tag hovered = 0;
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    if (plat::GetAsyncKeyState(plat::VK_LBUTTON) & 0x8000)
        m_buttons = 1;
    else if (plat::GetAsyncKeyState(plat::VK_RBUTTON) & 0x8000)
        m_buttons = 2;
    else
        m_buttons = 0;

    Tag fired = 0;
    // The loop ends with the first widget that fires, so one poll reports at most one activation
    // and later widgets are not stepped in that frame.
    for (size_t i = 0; i < m_widgets.size() && fired == 0; ++i) {
        MenuWidget& widget = m_widgets[i];
        if (widget.state == kWidgetDisabled)
            continue;
        ScrollBarStep(widget, x, y, fired);
        // While a bar is being dragged, no push button or toggle after it is stepped, so they do
        // not react when the pointer crosses them.
        if (m_draggedWidget != 0)
            continue;
        if (widget.kind == kWidgetPush)
            PushButtonStep(widget, x, y, hovered, fired);
        else if (widget.kind == kWidgetToggle)
            ToggleStep(widget, x, y, hovered, fired);
        else if (Contains(GetWidgetRect(widget.name), x, y))
            m_bOverWidget = 1;
    }
    UpdateTip(hovered);
    ApplyRules(fired);
    return fired;
}

bool CMenuScreen::HoverStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered)
{
    if (!IsPointOnWidget(widget.name, x, y)) {
        // Leaving the widget also cancels a press. Coming back with the button still down finds
        // the normal state, which neither fires on release nor starts a new press.
        widget.state = kWidgetNormal;
        return false;
    }
    hovered = widget.name;
    m_bOverWidget = 1;
    return true;
}

void CMenuScreen::PushButtonStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered, Tag& fired)
{
    if (!HoverStep(widget, x, y, hovered))
        return;
    if (m_buttons == 0) {
        // Fires only if the press began on this widget and the pointer has not been seen off it
        // since.
        if (widget.state == kWidgetPressed && m_pressedWidget == widget.name) {
            PlayEffect(widget.clickEffect);
            fired = widget.name;
            // The release has already made m_buttons 0. Restoring the pressed button (1 left, 2
            // right) lets it be read after the activation, and makes UpdateTip hide the tip in
            // this frame.
            m_buttons = m_pressButtons;
            m_pressedWidget = 0;
        }
        if (widget.state == kWidgetNormal)
            PlayEffect(widget.hoverEffect);
        widget.state = kWidgetHover;
        return;
    }
    m_tipShown = 0;
    // A press counts only from the hover state, which takes an earlier poll with no button down. A
    // button held while the pointer slides onto the widget therefore starts nothing.
    if (widget.state == kWidgetHover) {
        widget.state = kWidgetPressed;
        m_pressedWidget = widget.name;
        m_pressTick = plat::GetTickCount();
        m_pressButtons = m_buttons;
    }
}

void CMenuScreen::ToggleStep(MenuWidget& widget, int32_t x, int32_t y, Tag& hovered, Tag& fired)
{
    if (!HoverStep(widget, x, y, hovered))
        return;
    if (m_buttons == 0) {
        widget.state = kWidgetHover;
        return;
    }
    PlayEffect(widget.clickEffect);
    widget.value = Flipped(widget.value);
    // Blocks until release. Otherwise the next poll would still see the button down and flip the
    // value back.
    WaitForButtonsUp();
    m_tipShown = 0;
    fired = widget.name;
}

void CMenuScreen::ScrollBarStep(MenuWidget& widget, int32_t x, int32_t y, Tag& fired)
{
    // During a drag only the dragged bar is stepped; other bars keep their state even under the
    // pointer.
    if (!IsBar(widget) || (m_draggedWidget != 0 && m_draggedWidget != widget.name))
        return;
    const bool dragged = m_draggedWidget == widget.name;
    const bool on = IsPointOnWidget(widget.name, x, y) != 0;

    // The wheel message is only looked at; the frame's pump takes it.
    plat::Message msg;
    if ((dragged || on) && plat::PeekMessage(msg, false) && msg.message == plat::WM_MOUSEWHEEL) {
        const int32_t delta = plat::WheelDelta(msg);
        if (delta > 0 && widget.value > 0) {
            --widget.value;
            fired = widget.name;
        } else if (delta < 0 && widget.value + 1 < widget.range) {
            ++widget.value;
            fired = widget.name;
        }
    }

    // A dragged bar keeps following the pointer after it leaves the sprite; only releasing the
    // button ends the drag.
    if (!dragged && !on) {
        widget.state = kWidgetNormal;
        return;
    }
    if (m_buttons != 0) {
        m_draggedWidget = widget.name;
        // The first poll with the button down only grabs the bar and plays the click. The value
        // follows the pointer from the next poll on.
        if (widget.state == kWidgetPressed)
            ScrollValueFromPoint(widget, widget.kind == kWidgetHorizontalBar ? x : y);
        else
            PlayEffect(widget.clickEffect);
        widget.state = kWidgetPressed;
        return;
    }
    // Letting go fires once, even if the value did not change. Values passed through while
    // dragging do not fire.
    if (widget.state == kWidgetPressed) {
        m_draggedWidget = 0;
        fired = widget.name;
    }
    if (widget.state == kWidgetNormal)
        PlayEffect(widget.hoverEffect);
    widget.state = kWidgetHover;
}

// value = (len / 2 + (range - 1) * p) / len, in 64 bits: with the ranges of
// millions that money totals reach the product does not fit 32 bits.
void CMenuScreen::ScrollValueFromPoint(MenuWidget& widget, int32_t coordinate)
{
    if (widget.range < 2)
        return;
    const Rect rect = GetWidgetRect(widget.name);
    const bool horizontal = widget.kind == kWidgetHorizontalBar;
    const int64_t length = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    if (length <= 0)
        return;
    const int64_t p = int64_t(coordinate) - (horizontal ? rect.left : rect.top);
    // Adding half the length rounds to the nearest step. With range 11 and length 100, p = 34
    // gives 390 / 100 = 3 and p = 35 gives 400 / 100 = 4.
    const int64_t value = (length / 2 + int64_t(widget.range - 1) * p) / length;
    // A drag may run past either end: in the same bar p = 130 gives 13, held to 10. Clamping comes
    // before the cast so that the result fits 32 bits.
    widget.value = int32_t(std::clamp<int64_t>(value, 0, widget.range - 1));
}

// value x track / range, from the middle of the range on (value + 1) x track /
// range; in 64 bits for the same large ranges.
int32_t CMenuScreen::GetThumbOffset(Tag name)
{
    const MenuWidget* widget = FindWidget(name);
    const Sprite* base = widget ? FindImage(widget->baseSprite) : nullptr;
    if (!base || widget->range == 0)
        return 0;
    const Sprite* thumb = FindImage(widget->stateSprites[0]);
    int64_t track;
    if (widget->kind == kWidgetVerticalBar)
        track = int64_t(base->height) - (thumb ? int64_t(thumb->height) : 0);
    else
        track = int64_t(base->width) - (thumb ? int64_t(thumb->width) : 0);
    const int64_t v = widget->value, r = widget->range;
    // The switch at the middle lets the thumb touch both ends. With range 5 and track 100, values
    // 0 to 4 give 0, 20, 60, 80 and 100.
    return int32_t(v >= r / 2 ? (v + 1) * track / r : v * track / r);
}

// Replays an activation without the mouse. A toggle flips and ignores the value passed in; the
// other kinds handled here go through SetWidgetValue, which clamps it. The rules run afterwards,
// so they see the new value.
void CMenuScreen::PressWidget(Tag name, int32_t value)
{
    if (MenuWidget* widget = FindWidget(name)) {
        switch (widget->kind) {
        case kWidgetPush:
        case kWidgetHorizontalBar:
        case kWidgetVerticalBar:
            PlayEffect(widget->clickEffect);
            SetWidgetValue(name, value);
            break;
        case kWidgetToggle:
            PlayEffect(widget->clickEffect);
            widget->value = Flipped(widget->value);
            break;
        default: break;
        }
    }
    ApplyRules(name);
}

void CMenuScreen::UpdateTip(Tag hovered)
{
    const uint32_t now = plat::GetTickCount();
    if (hovered == 0 || m_buttons != 0) {
        // The delay counts from the last poll with nothing hovered or a button down, so moving
        // straight from one widget to another does not restart it.
        m_hoverTick = now;
        m_tipShown = 0;
        return;
    }
    const MenuWidget* widget = FindWidget(hovered);
    // Unsigned subtraction stays right when the tick counter wraps: now 5 and start 0xFFFFFFF0
    // give 21.
    if (now - m_hoverTick > kTipDelayMs && widget && widget->state < kWidgetDisabled && !widget->tip.empty()) {
        m_tipShown = 1;
        m_tipText.SetText(widget->tip);
    }
}

// Shows the tip at once, without the delay. UpdateTip still governs it in later polls: it hides
// the tip when nothing is hovered, and puts the unformatted text back once the delay has passed.
void CMenuScreen::FormatTip(Tag name, std::span<const FormatArg> args)
{
    const MenuWidget* widget = FindWidget(name);
    if (!widget || widget->tip.empty())
        return;
    m_tipText.SetText(SafeFormat(widget->tip, args));
    int32_t x = 0, y = 0;
    plat::GetCursorPos(x, y);
    m_tipText.SetPen(x, y);
    m_tipShown = 1;
}
