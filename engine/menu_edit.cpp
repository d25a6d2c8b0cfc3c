// The text-entry boxes of a screen: one per kind-4 widget, placed over the
// widget's rectangle, moved with the origin, shown and hidden with the widget's
// state and the screen's active flag.
#include "engine/menu_screen.h"

// Takes the first box whose name is 0. Boxes fill from the front and are freed together, so a box
// already bound to this name is met before a free one and the call changes nothing. When all boxes
// are taken none is created, and FindEditBox returns null for the name.
void CMenuScreen::CreateEditBox(Tag name)
{
    const MenuWidget* widget = FindWidget(name);
    if (!widget)
        return;
    for (CMenuEditBox& box : m_editBoxes) {
        if (box.m_name == name)
            return;
        if (box.m_name != 0)
            continue;
        box.m_name = name;
        const Rect rect = GetWidgetRect(name);
        box.Create(rect, widget->editTextColour, widget->editBackgroundColour, rect.bottom - rect.top);
        return;
    }
}

void CMenuScreen::CreateEditBoxes()
{
    for (const MenuWidget& widget : m_widgets) {
        if (widget.kind != kWidgetEdit)
            continue;
        CreateEditBox(widget.name);
        CMenuEditBox* box = FindEditBox(widget.name);
        if (box && widget.state >= kWidgetDisabled) {
            box->ShowWindow(false);
            box->EnableWindow(false);
        }
    }
}

CMenuEditBox* CMenuScreen::FindEditBox(Tag name)
{
    for (CMenuEditBox& box : m_editBoxes) {
        // Name 0 marks a free box, so a lookup of 0 must not match one.
        if (box.m_name != 0 && box.m_name == name)
            return &box;
    }
    return nullptr;
}

void CMenuScreen::SetOrigin(int32_t x, int32_t y)
{
    m_originX = x;
    m_originY = y;
    // GetWidgetRect adds m_originX and m_originY, so the boxes can move only after both are set.
    for (CMenuEditBox& box : m_editBoxes) {
        if (box.m_name != 0)
            box.MoveWindow(GetWidgetRect(box.m_name));
    }
}

void CMenuScreen::SetActive(int32_t flag)
{
    m_bActive = flag;
    for (const MenuWidget& widget : m_widgets) {
        CMenuEditBox* box = FindEditBox(widget.name);
        if (!box)
            continue;
        box->ShowWindow(flag != 0);
        box->EnableWindow(flag != 0);
        // Runs per box in widget order, so the last box gets the last SetFocus.
        if (flag)
            box->SetFocus();
        else
            plat::FocusEditBox(0);
    }
}
