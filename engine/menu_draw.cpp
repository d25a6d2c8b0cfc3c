// Drawing a screen: background, widgets in their states (scroll-bar thumbs at
// their offsets, toggles on or off with the hover overlay), labels, then the tip.
#include "engine/menu_screen.h"
#include "platform/platform.h"

namespace {

// The index of the sprite a widget shows in its state (-1: none for a state
// outside 0..3): a toggle below the disabled state shows its "on" sprite when
// on and its "off" sprite when off.
int32_t StateSpriteIndex(const MenuWidget& widget)
{
    if (widget.kind == kWidgetToggle && widget.state < kWidgetDisabled)
        return widget.value != 0 ? 2 : 0;
    return widget.state >= 0 && widget.state < int32_t(widget.stateSprites.size()) ? widget.state : -1;
}

}  // namespace

void CMenuScreen::Draw(const SurfaceInfo& dst)
{
    if (!m_bActive)
        return;
    DrawBackground(dst);
    DrawWidgets(dst);
    DrawLabels(dst);
    if (m_tipShown) {
        int32_t x = 0, y = 0;
        plat::GetCursorPos(x, y);
        m_tipText.SetPen(x, y);
        m_tipText.Draw(dst);
    }
}

void CMenuScreen::DrawBackground(const SurfaceInfo& dst)
{
    if (!m_bActive)
        return;
    if (const Sprite* background = FindImage(m_backgroundId))
        CSurface::DrawSprite(dst, m_originX + background->offsetX, m_originY + background->offsetY, background);
}

void CMenuScreen::DrawWidgets(const SurfaceInfo& dst)
{
    if (!m_bActive)
        return;
    for (const MenuWidget& widget : m_widgets) {
        const int32_t x = m_originX + widget.x;
        const int32_t y = m_originY + widget.y;
        const int32_t index = StateSpriteIndex(widget);
        if (const Sprite* sprite = index >= 0 ? FindImage(widget.stateSprites[size_t(index)]) : nullptr) {
            const int32_t thumb = widget.kind == kWidgetHorizontalBar || widget.kind == kWidgetVerticalBar
                                      ? GetThumbOffset(widget.name)
                                      : 0;
            const int32_t thumbX = widget.kind == kWidgetHorizontalBar ? thumb : 0;
            const int32_t thumbY = widget.kind == kWidgetVerticalBar ? thumb : 0;
            CSurface::DrawSprite(dst, x + sprite->offsetX + thumbX, y + sprite->offsetY + thumbY, sprite);
        }
        if (widget.kind == kWidgetToggle && widget.state == kWidgetHover) {
            if (const Sprite* overlay = FindImage(widget.stateSprites[1]))
                CSurface::DrawSprite(dst, x + overlay->offsetX, y + overlay->offsetY, overlay);
        }
    }
}

void CMenuScreen::DrawLabels(const SurfaceInfo& dst)
{
    if (!m_bActive)
        return;
    for (MenuLabel& label : m_labels) {
        if (!label.visible || label.id <= kLastHiddenLabelId)
            continue;
        const Sprite* anchor = FindImage(label.anchorSprite);
        label.textObject.SetPen(m_originX + (anchor ? anchor->offsetX : 0), m_originY + (anchor ? anchor->offsetY : 0));
        label.textObject.Draw(dst);
    }
}
