/*
 * Paints gradients, borders, skylines and text onto a Canvas through its Rect and Plot. Text goes
 * through three stages: the bytes are decoded to code points, the font renders a glyph at the
 * wanted size, and the glyph's runs are plotted while x moves right by the glyph's width.
 * Measuring and drawing share the decoder and the same advances, which keeps centred and outlined
 * text in place.
 */
#include "content/raster_paint.h"

#include <algorithm>
#include <vector>

namespace content {

namespace {

// Stands where a run's start column would be, so a run cannot start at column 255.
constexpr uint8_t kRowEnd = 0xFF;
constexpr uint16_t kNoRow = 0xFFFF;

// The code points of UTF-8 text (a malformed byte stands for itself).
std::vector<uint32_t> CodePoints(std::string_view utf8)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = uint8_t(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 bits for lengths 2, 3 and 4. The
        // bytes C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = cp << 6 | (uint8_t(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Plots every covered pixel of the glyph with its box's top-left at (x, y).
void PlotGlyph(Canvas& c, int32_t x, int32_t y, const Glyph& glyph, uint16_t colour)
{
    for (int32_t row = 0; row < glyph.rows; ++row) {
        size_t pos = glyph.rowOffsets[size_t(row)];
        if (pos == kNoRow)
            continue;
        // A run is a start column, a length and then that many coverage values; start and length
        // must both lie within the data before they are read.
        while (pos + 1 < glyph.runs.size() && glyph.runs[pos] != kRowEnd) {
            const int32_t start = glyph.runs[pos];
            const size_t length = glyph.runs[pos + 1];
            for (size_t k = 0; k < length && pos + 2 + k < glyph.runs.size(); ++k)
                c.Plot(x + start + int32_t(k), y + row, colour, glyph.runs[pos + 2 + k]);
            pos += 2 + length;
        }
    }
}

int32_t Channel(uint16_t c, int32_t shift, int32_t bits) { return ((c >> shift) & ((1 << bits) - 1)) << (8 - bits); }

}  // namespace

void VerticalGradient(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t topColour,
                      uint16_t bottomColour)
{
    // One less than the height, so that the last row lands on bottomColour; the minimum of 1
    // avoids a division by zero for a single row. A channel going from 0 to 248 over five rows
    // takes 0, 62, 124, 186, 248.
    const int32_t rows = std::max(bottom - top - 1, 1);
    const auto lerp = [&](int32_t shift, int32_t bits, int32_t y) {
        const int32_t a = Channel(topColour, shift, bits);
        return a + (Channel(bottomColour, shift, bits) - a) * (y - top) / rows;
    };
    for (int32_t y = top; y < bottom; ++y)
        c.Rect(left, y, right, y + 1, Rgb(lerp(11, 5, y), lerp(5, 6, y), lerp(0, 5, y)));
}

void Frame(Canvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness, uint16_t colour)
{
    c.Rect(left, top, right, top + thickness, colour);
    c.Rect(left, bottom - thickness, right, bottom, colour);
    c.Rect(left, top + thickness, left + thickness, bottom - thickness, colour);
    c.Rect(right - thickness, top + thickness, right, bottom - thickness, colour);
}

void FillBelow(Canvas& c, const std::function<int32_t(int32_t)>& height, int32_t bottom, uint16_t colour)
{
    for (int32_t x = 0; x < c.Width(); ++x)
        c.Rect(x, height(x), x + 1, bottom, colour);
}

int32_t TextWidth(const UnifontGlyphs& font, std::string_view utf8, int32_t size)
{
    int32_t width = 0;
    // Must advance as DrawText does, half the size for a character the font lacks, or centred text
    // shifts.
    for (uint32_t cp : CodePoints(utf8))
        width += font.Has(cp) ? font.Render(cp, size).width : size / 2;
    return width;
}

void DrawText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
              uint16_t colour)
{
    for (uint32_t cp : CodePoints(utf8)) {
        if (!font.Has(cp)) {
            x += size / 2;
            continue;
        }
        const Glyph glyph = font.Render(cp, size);
        PlotGlyph(c, x, y, glyph, colour);
        x += glyph.width;
    }
}

void CentredText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                 uint16_t colour)
{
    DrawText(c, font, x - TextWidth(font, utf8, size) / 2, y, utf8, size, colour);
}

void OutlinedText(Canvas& c, const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                  uint16_t colour, uint16_t outline)
{
    // The eight shifted copies go first, so the text in its own colour ends on top.
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                CentredText(c, font, x + dx, y + dy, utf8, size, outline);
    CentredText(c, font, x, y, utf8, size, colour);
}

}  // namespace content
