// The text-entry box of a kind-4 widget: a platform box placed over the
// widget's rectangle, plus the name of the widget it serves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/tag.h"
#include "engine/surface.h"
#include "platform/platform.h"

class CMenuEditBox {
public:
    CMenuEditBox() = default;
    ~CMenuEditBox() { DestroyWindow(); }
    CMenuEditBox(const CMenuEditBox&) = delete;
    CMenuEditBox& operator=(const CMenuEditBox&) = delete;

    // Makes the box over the rectangle, shown and enabled, with its colours
    // (COLORREFs) and a font of the given height. False when no box can be made.
    bool Create(const Rect& rect, uint32_t textColour, uint32_t backgroundColour, int32_t fontHeight);
    void DestroyWindow();
    bool HasWindow() const { return m_box != 0; }

    void MoveWindow(const Rect& rect);
    void ShowWindow(bool show);
    void EnableWindow(bool enable);
    void SetFocus();
    std::string GetWindowText() const;
    void SetWindowText(std::string_view big5Text);
    // At most that many characters (a Big5 pair is one); 0: the platform's byte cap alone.
    void LimitText(int32_t chars);
    plat::EditBoxHandle Handle() const { return m_box; }

    Tag m_name = 0;  // the widget served; 0: the slot is unused

private:
    plat::EditBoxHandle m_box = 0;
};

// Draws a box over a presented frame: its background, its text in the font
// of the table whose line height fits the box best, and a blinking caret
// while it has the focus. The text scrolls left to keep the caret in view.
void PaintEditBox(uint16_t* pixels, int32_t width, int32_t height, const plat::EditBoxView& box);
