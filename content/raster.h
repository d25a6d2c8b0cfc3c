// A small software canvas for drawing the sample data set's pictures: convex
// polygons, ellipses and rectangles with anti-aliased edges (4 x 4 samples a
// pixel), composited over what is already drawn, then cropped and encoded as
// a sprite.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/tag.h"
#include "content/sprite_writer.h"
#include "engine/sprite.h"

namespace content {

struct Vec {
    double x = 0;
    double y = 0;
};

inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
// The point raised by z pixels.
inline Vec Up(Vec p, double z) { return {p.x, p.y - z}; }

// 8-bit channels to RGB565, and simple colour arithmetic on RGB565.
uint16_t Rgb(int32_t r, int32_t g, int32_t b);
// Each channel times percent / 100, clamped.
uint16_t Shade(uint16_t colour, int32_t percent);
// t / 32 of the way from a to b.
uint16_t Mix(uint16_t a, uint16_t b, int32_t t);
// A colour of hue 0..359 at saturation and value 0..100.
uint16_t Hsv(int32_t hue, int32_t saturation, int32_t value);

class Canvas {
public:
    Canvas(int32_t width, int32_t height);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

    // Composites a colour over pixel (x, y) at alpha 0..32.
    void Plot(int32_t x, int32_t y, uint16_t colour, int32_t alpha = 32);
    // Fills the pixels whose samples fall inside; `alpha` scales the coverage.
    void Polygon(std::initializer_list<Vec> corners, uint16_t colour, int32_t alpha = 32);  // convex
    void Ellipse(Vec centre, double rx, double ry, uint16_t colour, int32_t alpha = 32);
    void Rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour, int32_t alpha = 32);
    // Another canvas composited over this one with its top-left at (x, y).
    void Paste(const Canvas& other, int32_t x, int32_t y);
    // Scales every pixel's opacity by level / 32 (a fade).
    void Fade(int32_t level);
    // The canvas at half its size: each pixel the mean of a 2 x 2 block, its
    // colour weighted by the block's opacities.
    Canvas Halved() const;

    // The drawn part as a sprite: cropped to the covered pixels; `offsetX`,
    // `offsetY` are the draw offsets of the canvas's own top-left corner.
    Sprite ToSprite(Tag id, int32_t offsetX = 0, int32_t offsetY = 0) const;

private:
    template <class Classify, class Inside>
    void Fill(double left, double top, double right, double bottom, Classify classify, Inside inside, uint16_t colour,
              int32_t alpha);

    int32_t m_width;
    int32_t m_height;
    std::vector<uint16_t> m_colours;
    std::vector<uint8_t> m_coverage;
};

}  // namespace content
