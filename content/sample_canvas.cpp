/*
 * Paints shapes and text into a picture that keeps a colour and a coverage value per pixel, then
 * encodes it as a sprite. Drawing ends in Blend, which clips to the picture and decides how new
 * paint meets what is there; Fade instead changes the coverage directly. A pixel is clear, solid
 * or partly covered with a value below 32, and arithmetic on coverage must first turn the solid
 * mark into 32. Text is decoded to code points, rendered glyph by glyph and walked run by run into
 * Blend.
 */
#include "content/sample_canvas.h"

#include <algorithm>
#include <vector>

namespace content {

namespace {

constexpr uint32_t kOpaque = 32;
constexpr uint8_t kRowEnd = 0xFF;

// The code points of UTF-8 text (a malformed byte stands for itself).
std::vector<uint32_t> CodePoints(std::string_view utf8)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t lead = uint8_t(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The shifted mask strips the length marker from the lead byte. E5 8A 9B gives 5, then
        // 0x14A, then 0x529B.
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = cp << 6 | (uint8_t(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

// Calls paint(x, y, coverage) for every covered pixel of the glyph.
template <class Paint>
void WalkGlyph(const Glyph& glyph, Paint paint)
{
    for (int32_t y = 0; y < glyph.rows; ++y) {
        size_t pos = glyph.rowOffsets[size_t(y)];
        if (pos == 0xFFFF)
            continue;
        // Runs follow one another as start, length and coverage values until the end mark, which
        // takes the place of a start.
        while (pos + 1 < glyph.runs.size() && glyph.runs[pos] != kRowEnd) {
            const int32_t start = glyph.runs[pos];
            const size_t length = glyph.runs[pos + 1];
            for (size_t k = 0; k < length && pos + 2 + k < glyph.runs.size(); ++k)
                paint(start + int32_t(k), y, glyph.runs[pos + 2 + k]);
            pos += 2 + length;
        }
    }
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, int32_t t)
{
    // The differences are signed, so a channel can fall as well as rise: 200 to 100 at t = 128
    // gives 150. At t = 256 the result is exactly b.
    return {a.r + (b.r - a.r) * t / 256, a.g + (b.g - a.g) * t / 256, a.b + (b.b - a.b) * t / 256};
}

Canvas::Canvas(int32_t width, int32_t height)
{
    // Clamped before the cast, as a negative size would become a huge unsigned one.
    m_picture.width = uint32_t(std::max(width, 0));
    m_picture.height = uint32_t(std::max(height, 0));
    m_picture.colours.assign(size_t(m_picture.width) * m_picture.height, 0);
    m_picture.coverage.assign(m_picture.colours.size(), kPixelClear);
}

bool Canvas::Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }

void Canvas::Blend(int32_t x, int32_t y, Rgb colour, uint32_t alpha)
{
    // Alpha 0 must stop here: on a clear pixel the code below would still overwrite the colour and
    // the coverage.
    if (!Inside(x, y) || alpha == 0)
        return;
    const size_t at = At(x, y);
    uint8_t& coverage = m_picture.coverage[at];
    uint16_t& pixel = m_picture.colours[at];
    const uint16_t paint = colour.To565();
    if (alpha >= kOpaque) {
        pixel = paint;
        coverage = kPixelSolid;
    } else if (coverage == kPixelClear) {
        // A clear pixel has no visible colour to mix with, so it takes the paint undiluted and the
        // alpha becomes its coverage.
        pixel = paint;
        coverage = uint8_t(alpha);
    } else {
        pixel = Blend565(pixel, paint, alpha);
        // A solid pixel stays solid. Otherwise the paint covers its share of what was still open:
        // 16 over 16 gives 16 + 16 * 16 / 32 = 24.
        if (coverage != kPixelSolid)
            coverage = uint8_t(std::min<uint32_t>(kOpaque - 1, coverage + alpha * (kOpaque - coverage) / kOpaque));
    }
}

void Canvas::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour)
{
    for (int32_t y = std::max(top, 0); y < std::min(bottom, Height()); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, Width()); ++x)
            Blend(x, y, colour, kOpaque);
}

void Canvas::VerticalGradient(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb topColour,
                              Rgb bottomColour)
{
    const int32_t rows = std::max(bottom - top - 1, 1);
    // The mixing step reaches 256 on the last row: five rows use 0, 64, 128, 192 and 256.
    for (int32_t y = top; y < bottom; ++y)
        Fill(left, y, right, y + 1, Mix(topColour, bottomColour, (y - top) * 256 / rows));
}

void Canvas::Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness, Rgb colour)
{
    Fill(left, top, right, top + thickness, colour);
    Fill(left, bottom - thickness, right, bottom, colour);
    // The sides run the full height and paint the corners a second time, which changes nothing
    // because Fill is opaque.
    Fill(left, top, left + thickness, bottom, colour);
    Fill(right - thickness, top, right, bottom, colour);
}

void Canvas::Disc(int32_t cx, int32_t cy, int32_t radius, Rgb colour)
{
    // Edge pixels by 4 x 4 samples.
    for (int32_t y = cy - radius - 1; y <= cy + radius; ++y) {
        for (int32_t x = cx - radius - 1; x <= cx + radius; ++x) {
            uint32_t inside = 0;
            for (int32_t sy = 0; sy < 4; ++sy) {
                for (int32_t sx = 0; sx < 4; ++sx) {
                    // Distances are in eighths of a pixel, so the samples sit at 1, 3, 5 and 7 and
                    // the radius squared is scaled by 64. The centre is the top-left corner of
                    // pixel (cx, cy), not its middle.
                    const int32_t dx = (x - cx) * 8 + sx * 2 + 1;
                    const int32_t dy = (y - cy) * 8 + sy * 2 + 1;
                    inside += dx * dx + dy * dy <= radius * radius * 64;
                }
            }
            // Sixteen samples times 2 make the full 32. With radius 1, pixel (cx, cy) has 13
            // samples inside and gets alpha 26.
            Blend(x, y, colour, inside * 2);
        }
    }
}

void Canvas::FillBelow(const std::function<int32_t(int32_t)>& height, int32_t bottom, Rgb colour)
{
    // A height at or below `bottom` leaves the column unpainted, and one above the picture is
    // clipped by Fill.
    for (int32_t x = 0; x < Width(); ++x)
        Fill(x, height(x), x + 1, bottom, colour);
}

void Canvas::Tint(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour, uint8_t alpha)
{
    for (int32_t y = std::max(top, 0); y < std::min(bottom, Height()); ++y)
        for (int32_t x = std::max(left, 0); x < std::min(right, Width()); ++x)
            Blend(x, y, colour, alpha);
}

void Canvas::Paste(const Canvas& other, int32_t x, int32_t y)
{
    for (int32_t sy = 0; sy < other.Height(); ++sy) {
        for (int32_t sx = 0; sx < other.Width(); ++sx) {
            const size_t from = other.At(sx, sy);
            const uint8_t coverage = other.m_picture.coverage[from];
            if (coverage == kPixelClear)
                continue;
            const uint16_t p = other.m_picture.colours[from];
            // Brings the RGB565 channels back to the 8-bit scale that Rgb holds; a full 5-bit
            // channel of 31 becomes 248.
            const Rgb colour{(p >> 11) << 3, ((p >> 5) & 0x3F) << 2, (p & 0x1F) << 3};
            // Blend clips, so x and y may be negative or let the other canvas hang over an edge.
            Blend(x + sx, y + sy, colour, coverage == kPixelSolid ? kOpaque : coverage);
        }
    }
}

void Canvas::Fade(int32_t level)
{
    for (uint8_t& coverage : m_picture.coverage) {
        if (coverage == kPixelClear)
            continue;
        // Level 32 keeps the coverage, 16 halves it. A faint pixel can round down to nothing, as 1
        // * 16 / 32 = 0, and is then marked clear.
        const uint32_t alpha = (coverage == kPixelSolid ? kOpaque : coverage) * uint32_t(level) / kOpaque;
        coverage = alpha == 0 ? kPixelClear : alpha >= kOpaque ? kPixelSolid : uint8_t(alpha);
    }
}

int32_t TextWidth(const UnifontGlyphs& font, std::string_view utf8, int32_t size)
{
    int32_t width = 0;
    // Uses the same advances as Canvas::Text, including half the size for a missing character; the
    // two must change together.
    for (uint32_t cp : CodePoints(utf8))
        width += font.Has(cp) ? font.Render(cp, size).width : size / 2;
    return width;
}

void Canvas::Text(const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size, Rgb colour)
{
    for (uint32_t cp : CodePoints(utf8)) {
        if (!font.Has(cp)) {
            x += size / 2;
            continue;
        }
        const Glyph glyph = font.Render(cp, size);
        // The glyph's coverage serves directly as Blend's alpha, so soft edges mix with the
        // background and parts outside the picture are dropped.
        WalkGlyph(glyph, [&](int32_t gx, int32_t gy, uint8_t coverage) { Blend(x + gx, y + gy, colour, coverage); });
        x += glyph.width;
    }
}

void Canvas::CentredText(const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                         Rgb colour)
{
    Text(font, x - TextWidth(font, utf8, size) / 2, y, utf8, size, colour);
}

void Canvas::OutlinedText(const UnifontGlyphs& font, int32_t centreX, int32_t y, std::string_view utf8,
                          int32_t size, Rgb colour, Rgb outline)
{
    // Draws the eight neighbouring positions first; the text itself comes last so that the outline
    // cannot cover it.
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            if (dx != 0 || dy != 0)
                CentredText(font, centreX + dx, y + dy, utf8, size, outline);
    CentredText(font, centreX, y, utf8, size, colour);
}

Sprite Canvas::ToSprite(Tag id, int32_t offsetX, int32_t offsetY) const
{
    // Encodes from the picture without changing it, so the canvas can be painted further and
    // encoded again.
    return EncodeSprite(m_picture, 0, id, offsetX, offsetY);
}

}  // namespace content
