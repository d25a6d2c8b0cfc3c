// A small painter for the sample data set's pictures: shapes, gradients and
// text (rendered from GNU Unifont) on a plain picture with transparency,
// turned into a sprite at the end.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "base/tag.h"
#include "content/sprite_writer.h"
#include "content/unifont_faces.h"
#include "engine/sprite.h"
#include "engine/surface.h"

namespace content {

struct Rgb {
    int32_t r = 0, g = 0, b = 0;
    constexpr uint16_t To565() const { return RGBTo565(uint32_t(r), uint32_t(g), uint32_t(b)); }
};

// Blends a toward b by t / 256.
Rgb Mix(Rgb a, Rgb b, int32_t t);

class Canvas {
public:
    // A picture of the size, every pixel transparent.
    Canvas(int32_t width, int32_t height);

    int32_t Width() const { return int32_t(m_picture.width); }
    int32_t Height() const { return int32_t(m_picture.height); }

    // Opaque paint; everything is clipped to the picture.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour);
    // From `top` colour at the top row to `bottom` colour at the last row.
    void VerticalGradient(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb topColour,
                          Rgb bottomColour);
    // A rectangle's border, `thickness` pixels wide, inside the rectangle.
    void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t thickness, Rgb colour);
    void Disc(int32_t cx, int32_t cy, int32_t radius, Rgb colour);
    // Every pixel of column x from height(x) down to `bottom` (a skyline).
    void FillBelow(const std::function<int32_t(int32_t)>& height, int32_t bottom, Rgb colour);
    // Paints `colour` over covered and transparent pixels alike at alpha / 32
    // (over transparent pixels it becomes an alpha pixel).
    void Tint(int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour, uint8_t alpha);
    // Another canvas on top, at (x, y), its transparency kept.
    void Paste(const Canvas& other, int32_t x, int32_t y);
    // Scales every pixel's opacity by level / 32 (a fade).
    void Fade(int32_t level);

    // UTF-8 text in Unifont scaled to `size` pixels high, with its top-left at
    // (x, y); anti-aliased edges blend into what is below.
    void Text(const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size, Rgb colour);
    // The same, centred on x.
    void CentredText(const UnifontGlyphs& font, int32_t x, int32_t y, std::string_view utf8, int32_t size,
                     Rgb colour);
    // Centred text with a one-pixel outline around it.
    void OutlinedText(const UnifontGlyphs& font, int32_t centreX, int32_t y, std::string_view utf8,
                      int32_t size, Rgb colour, Rgb outline);

    Sprite ToSprite(Tag id, int32_t offsetX = 0, int32_t offsetY = 0) const;

private:
    bool Inside(int32_t x, int32_t y) const;
    size_t At(int32_t x, int32_t y) const { return size_t(y) * m_picture.width + size_t(x); }
    // Blends colour into pixel (x, y) at alpha 0..32.
    void Blend(int32_t x, int32_t y, Rgb colour, uint32_t alpha);

    PlainPicture m_picture;
};

// The width of UTF-8 text in Unifont at `size` pixels.
int32_t TextWidth(const UnifontGlyphs& font, std::string_view utf8, int32_t size);

}  // namespace content
