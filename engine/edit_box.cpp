// The text-entry box of a widget over the platform's box, and the painter
// that draws boxes over the presented frame with the program's fonts.
#include "engine/edit_box.h"

#include <algorithm>
#include <vector>

#include "engine/font.h"

// Any earlier box is destroyed first, so Create may be called again on the same object. On failure
// m_box stays 0.
bool CMenuEditBox::Create(const Rect& rect, uint32_t textColour, uint32_t backgroundColour, int32_t fontHeight)
{
    DestroyWindow();
    plat::SetEditBoxPainter(PaintEditBox);
    m_box = plat::CreateEditBox();
    if (m_box == 0)
        return false;
    MoveWindow(rect);
    plat::SetEditBoxColours(m_box, textColour, backgroundColour);
    // DrawBoxText takes a height of 0 to mean the height of the box itself.
    plat::SetEditBoxFontHeight(m_box, std::max(fontHeight, 0));
    return true;
}

void CMenuEditBox::DestroyWindow()
{
    plat::DestroyEditBox(m_box);
    m_box = 0;
}

void CMenuEditBox::MoveWindow(const Rect& rect)
{
    // The platform takes a size, not edges: left 10 and right 110 give a width of 100.
    plat::SetEditBoxRect(m_box, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CMenuEditBox::ShowWindow(bool show) { plat::ShowEditBox(m_box, show); }
void CMenuEditBox::EnableWindow(bool enable) { plat::EnableEditBox(m_box, enable); }
void CMenuEditBox::SetFocus() { plat::FocusEditBox(m_box); }
std::string CMenuEditBox::GetWindowText() const { return plat::GetEditBoxText(m_box); }
void CMenuEditBox::SetWindowText(std::string_view big5Text) { plat::SetEditBoxText(m_box, big5Text); }
// A negative limit would turn into a huge size_t, so it becomes 0.
void CMenuEditBox::LimitText(int32_t chars) { plat::SetEditBoxLimit(m_box, size_t(std::max(chars, 0))); }

namespace {

constexpr uint32_t kCaretBlinkMs = 500;

// The font whose line height is the largest that fits the height, else the smallest one.
const CBitmapFont* FontForHeight(int32_t height)
{
    const CBitmapFont* best = nullptr;
    int32_t bestHeight = 0;
    for (const FontEntry& entry : g_fonts) {
        const FontFace* face = entry.font.CurrentFace();
        if (!face)
            continue;
        const int32_t h = face->lineHeight;
        const bool fits = h <= height, bestFits = best && bestHeight <= height;
        // With line heights 12, 16 and 24, a height of 20 picks 16, the largest that fits. A
        // height of 10 fits none and picks 12. The result is null only when no entry has a face.
        if (!best || (fits && (!bestFits || h > bestHeight)) || (!fits && !bestFits && h < bestHeight)) {
            best = &entry.font;
            bestHeight = h;
        }
    }
    return best;
}

// Draws the text and the caret into the visible part of a box, held as its own
// block; (left, top) is where the box's top-left corner lies in the block.
void DrawBoxText(const SurfaceInfo& block, int32_t left, int32_t top, const plat::EditBoxView& box)
{
    const CBitmapFont* font = FontForHeight(box.fontHeight > 0 ? box.fontHeight : box.height);
    const FontFace* face = font ? font->CurrentFace() : nullptr;
    const int32_t lineHeight = face ? face->lineHeight : box.height;
    const int32_t caretX = font ? font->MeasureText(box.text, 0, int32_t(box.caret)).right : 0;
    // Scrolls the text left once the caret would pass the right edge, keeping 2 pixels for it. In
    // a box 100 wide with the caret at 130, the text shifts by 130 - 98 = 32 and the caret stands
    // at 98.
    const int32_t textX = left - std::max(0, caretX - (box.width - 2));
    const int32_t textY = top + (box.height - lineHeight) / 2;
    if (font)
        font->DrawString(block, textX, textY, box.text, box.textColour, 0);
    // The caret shows during even half seconds of the tick count, and only in a box that is
    // focused and enabled.
    if (!box.focused || !box.enabled || (plat::GetTickCount() / kCaretBlinkMs) % 2 != 0)
        return;
    const int32_t x = textX + caretX;
    // The block holds just the visible part of the box, so the caret can lie outside it; the
    // column is tested here and the rows are clamped below.
    if (x < 0 || x >= int32_t(block.width))
        return;
    const uint16_t ink = ColorRefTo565(box.textColour);
    for (int32_t y = std::max(textY, 0); y < std::min(textY + lineHeight, int32_t(block.height)); ++y)
        block.Row(uint32_t(y))[x] = ink;
}

}  // namespace

// Composes the box in a block of its own and copies only that block to the frame, so scrolled text
// ends at the box's edges.
void PaintEditBox(uint16_t* pixels, int32_t width, int32_t height, const plat::EditBoxView& box)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    // A box at x -10 with width 100 is clipped to 0 to 90. DrawBoxText then gets left -10, so the
    // text keeps its place relative to the whole box.
    const Rect clip{std::max(box.x, 0), std::max(box.y, 0), std::min(box.x + box.width, width),
                    std::min(box.y + box.height, height)};
    // Entirely off the frame. Returning here also keeps the unsigned sizes below from wrapping.
    if (clip.left >= clip.right || clip.top >= clip.bottom)
        return;
    const uint32_t blockWidth = uint32_t(clip.right - clip.left), blockHeight = uint32_t(clip.bottom - clip.top);
    // Starts filled with the background colour, so the copy covers whatever the frame held there.
    std::vector<uint16_t> pixelsOfBlock(size_t(blockWidth) * blockHeight, ColorRefTo565(box.backgroundColour));
    const SurfaceInfo block{blockWidth, blockHeight, pixelsOfBlock.data()};
    DrawBoxText(block, box.x - clip.left, box.y - clip.top, box);
    const SurfaceInfo frame{uint32_t(width), uint32_t(height), pixels};
    for (uint32_t row = 0; row < blockHeight; ++row)
        std::copy_n(block.Row(row), blockWidth, frame.Row(uint32_t(clip.top) + row) + clip.left);
}
