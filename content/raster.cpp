/*
 * Draws antialiased shapes on a canvas of 565 colours and turns the result into a sprite. Polygon
 * and Ellipse describe themselves to Fill through two tests, Fill works out how much of each pixel
 * is covered, and Plot does the clipping and blending for every drawing method. Colour and
 * coverage lie in two arrays with the same index, and coverage is either kPixelClear, kPixelSolid
 * or a partial alpha of 1 to 31. ToSprite comes last and crops to what was painted.
 */
#include "content/raster.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/surface.h"

namespace content {

namespace {

constexpr int32_t kSamples = 4;  // per axis
// Half the diagonal of a unit pixel, rounded up from 0.70711: a straight edge at least this far
// from the centre cannot cut the pixel.
constexpr double kHalfDiagonal = 0.7072;

// Widens a 5-bit or 6-bit channel by shifting, so the low bits stay 0 and full white reads as 248,
// 252, 248.
int32_t Red(uint16_t c) { return (c >> 11) << 3; }
int32_t Green(uint16_t c) { return ((c >> 5) & 0x3F) << 2; }
int32_t Blue(uint16_t c) { return (c & 0x1F) << 3; }

}  // namespace

uint16_t Rgb(int32_t r, int32_t g, int32_t b)
{
    // Clamping comes before the casts, since a negative channel would turn into a huge unsigned
    // number.
    return RGBTo565(uint32_t(std::clamp(r, 0, 255)), uint32_t(std::clamp(g, 0, 255)), uint32_t(std::clamp(b, 0, 255)));
}

uint16_t Shade(uint16_t colour, int32_t percent)
{
    // Percentages above 100 brighten, and Rgb caps the channels at 255.
    return Rgb(Red(colour) * percent / 100, Green(colour) * percent / 100, Blue(colour) * percent / 100);
}

uint16_t Mix(uint16_t a, uint16_t b, int32_t t)
{
    return Blend565(a, b, uint32_t(std::clamp(t, 0, 32)));
}

uint16_t Hsv(int32_t hue, int32_t saturation, int32_t value)
{
    // The double remainder brings negative hues into range: -30 becomes 330, which is 5.5 in units
    // of 60 degrees.
    const double h = double(((hue % 360) + 360) % 360) / 60.0;
    const double s = saturation / 100.0;
    const double v = value / 100.0 * 255.0;
    const double c = v * s;
    // The second strongest channel, which climbs and falls between neighbouring sectors. Hue 90 at
    // full saturation and value has h = 1.5, so x is half of c and case 1 gives red 127, green
    // 255, blue 0.
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    const double m = v - c;
    double r = 0, g = 0, b = 0;
    switch (int32_t(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return Rgb(int32_t(r + m), int32_t(g + m), int32_t(b + m));
}

Canvas::Canvas(int32_t width, int32_t height)
    : m_width(width),
      m_height(height),
      m_colours(size_t(width) * size_t(height), 0),
      m_coverage(size_t(width) * size_t(height), kPixelClear)
{
}

void Canvas::Plot(int32_t x, int32_t y, uint16_t colour, int32_t alpha)
{
    // Callers rely on this clipping and pass positions off the canvas freely. Dropping alpha 0
    // also keeps a 0 from being stored as a partial coverage.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0)
        return;
    alpha = std::min(alpha, 32);
    const size_t at = size_t(y) * size_t(m_width) + size_t(x);
    uint8_t& coverage = m_coverage[at];
    uint16_t& pixel = m_colours[at];
    // A clear pixel's stored colour means nothing, so the new colour replaces it instead of being
    // blended with it.
    if (coverage == kPixelClear) {
        pixel = colour;
        coverage = alpha == 32 ? kPixelSolid : uint8_t(alpha);
        return;
    }
    const int32_t below = coverage == kPixelSolid ? 32 : coverage;
    // The new paint lies over the old, which shows through only by what alpha leaves open. Alpha
    // 16 over coverage 16 gives 16 + 16 * 16 / 32 = 24, and the new colour's weight is 16 * 32 /
    // 24 = 21 of 32.
    const int32_t total = alpha + below * (32 - alpha) / 32;
    pixel = Blend565(pixel, colour, uint32_t(alpha * 32 / std::max(total, 1)));
    coverage = total >= 32 ? kPixelSolid : uint8_t(total);
}

// Pixels the shape covers wholly or misses wholly (`classify` of the pixel's
// centre: 1 inside, 0 outside, else partly) take one test; only pixels on its
// edge are sampled.
template <class Classify, class Inside>
void Canvas::Fill(double left, double top, double right, double bottom, Classify classify, Inside inside,
                  uint16_t colour, int32_t alpha)
{
    // The box is cut to the canvas before the loops, so a shape partly or wholly outside costs no
    // needless tests.
    const int32_t x0 = std::max(0, int32_t(std::floor(left)));
    const int32_t y0 = std::max(0, int32_t(std::floor(top)));
    const int32_t x1 = std::min(m_width - 1, int32_t(std::ceil(right)));
    const int32_t y1 = std::min(m_height - 1, int32_t(std::ceil(bottom)));
    for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t whole = classify(Vec{x + 0.5, y + 0.5});
            if (whole == 0)
                continue;
            // A wholly covered pixel counts as all 16 samples hit.
            int32_t hits = kSamples * kSamples;
            if (whole != 1) {
                hits = 0;
                for (int32_t sy = 0; sy < kSamples; ++sy)
                    for (int32_t sx = 0; sx < kSamples; ++sx)
                        hits += inside(Vec{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples});
            }
            // Doubling brings the 16 hits to the scale of 32, and adding 16 rounds to nearest. At
            // alpha 32, 8 hits give 16; at alpha 4, a single hit gives 24 / 32 = 0 and Plot drops
            // it.
            Plot(x, y, colour, (hits * 2 * alpha + 16) / 32);
        }
    }
}

// Needs at least one corner, as p[0] is read at once. The corners may run either way round but
// must form a convex shape, because a point counts as inside only when it is inside every edge.
void Canvas::Polygon(std::initializer_list<Vec> corners, uint16_t colour, int32_t alpha)
{
    const std::vector<Vec> p(corners);
    double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    double area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        left = std::min(left, p[i].x);
        right = std::max(right, p[i].x);
        top = std::min(top, p[i].y);
        bottom = std::max(bottom, p[i].y);
        const Vec& q = p[(i + 1) % p.size()];
        // Sums twice the signed area; only its sign is used, to tell which way round the corners
        // run.
        area += p[i].x * q.y - q.x * p[i].y;
    }
    // Each edge's start and inward unit normal; a point's signed distance
    // inside the polygon is the least of its distances inside the edges.
    const double sense = area < 0 ? -1.0 : 1.0;
    struct Edge {
        Vec from, normal;
    };
    std::vector<Edge> edges;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec d = p[(i + 1) % p.size()] - p[i];
        const double length = std::hypot(d.x, d.y);
        // A repeated corner makes an edge of length 0, which is skipped to avoid dividing by zero.
        // For the square (0,0), (4,0), (4,4), (0,4) the first edge gets the normal (0, 1),
        // pointing into the square.
        if (length > 0)
            edges.push_back({p[i], Vec{-d.y, d.x} * (sense / length)});
    }
    const auto depth = [&](Vec s) {
        double least = 1e9;
        for (const Edge& e : edges)
            least = std::min(least, (s.x - e.from.x) * e.normal.x + (s.y - e.from.y) * e.normal.y);
        return least;
    };
    const auto classify = [&](Vec s) {
        const double d = depth(s);
        // Beyond half a diagonal on either side no edge can cross the pixel; 2 sends the rest to
        // sampling.
        return d >= kHalfDiagonal ? 1 : (d <= -kHalfDiagonal ? 0 : 2);
    };
    Fill(left, top, right, bottom, classify, [&](Vec s) { return depth(s) >= 0; }, colour, alpha);
}

void Canvas::Ellipse(Vec centre, double rx, double ry, uint16_t colour, int32_t alpha)
{
    // Inside the ellipse shrunk by a pixel's half diagonal, or outside it grown by one.
    const auto within = [&](Vec s, double grow) {
        // The floor keeps the division defined when a radius is 0.
        const double dx = (s.x - centre.x) / std::max(rx + grow, 1e-3);
        const double dy = (s.y - centre.y) / std::max(ry + grow, 1e-3);
        return dx * dx + dy * dy <= 1.0;
    };
    const auto classify = [&](Vec s) {
        // Both radii must exceed the half diagonal, or the shrunken ellipse would have no size;
        // thinner ellipses are left to sampling.
        if (rx > kHalfDiagonal && ry > kHalfDiagonal && within(s, -kHalfDiagonal))
            return 1;
        return within(s, kHalfDiagonal) ? 2 : 0;
    };
    Fill(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry, classify, [&](Vec s) { return within(s, 0); },
         colour, alpha);
}

// Right and bottom are exclusive: 0 to 4 paints four columns, and a right edge not beyond the left
// paints nothing.
void Canvas::Rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour, int32_t alpha)
{
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            Plot(x, y, colour, alpha);
}

void Canvas::Paste(const Canvas& other, int32_t x, int32_t y)
{
    for (int32_t sy = 0; sy < other.m_height; ++sy) {
        for (int32_t sx = 0; sx < other.m_width; ++sx) {
            const size_t at = size_t(sy) * size_t(other.m_width) + size_t(sx);
            const uint8_t coverage = other.m_coverage[at];
            // Stored coverage goes back to an alpha of 1 to 32, so partly covered pixels blend
            // with what is already here.
            if (coverage != kPixelClear)
                Plot(x + sx, y + sy, other.m_colours[at], coverage == kPixelSolid ? 32 : coverage);
        }
    }
}

void Canvas::Fade(int32_t level)
{
    for (uint8_t& coverage : m_coverage) {
        if (coverage == kPixelClear)
            continue;
        // Scales coverage by level / 32 and leaves colours alone. Level 16 turns a solid pixel
        // into 16, while a coverage of 1 rounds down to clear and a later Fade cannot bring it
        // back.
        const int32_t alpha = (coverage == kPixelSolid ? 32 : coverage) * level / 32;
        coverage = alpha <= 0 ? kPixelClear : alpha >= 32 ? kPixelSolid : uint8_t(alpha);
    }
}

Canvas Canvas::Halved() const
{
    // Integer division drops the last column or row of an odd size.
    Canvas half(m_width / 2, m_height / 2);
    for (int32_t y = 0; y < half.m_height; ++y) {
        for (int32_t x = 0; x < half.m_width; ++x) {
            int32_t weight = 0, r = 0, g = 0, b = 0;
            for (int32_t dy = 0; dy < 2; ++dy) {
                for (int32_t dx = 0; dx < 2; ++dx) {
                    const size_t at = size_t(2 * y + dy) * size_t(m_width) + size_t(2 * x + dx);
                    const uint8_t coverage = m_coverage[at];
                    const int32_t alpha = coverage == kPixelClear ? 0 : coverage == kPixelSolid ? 32 : coverage;
                    weight += alpha;
                    // Colours are weighted by alpha so that clear pixels do not darken the
                    // average. One solid pixel with red 248 beside three clear ones keeps red 248
                    // and gets coverage (32 + 2) / 4 = 8.
                    r += Red(m_colours[at]) * alpha;
                    g += Green(m_colours[at]) * alpha;
                    b += Blue(m_colours[at]) * alpha;
                }
            }
            if (weight > 0)
                half.Plot(x, y, Rgb(r / weight, g / weight, b / weight), (weight + 2) / 4);
        }
    }
    return half;
}

Sprite Canvas::ToSprite(Tag id, int32_t offsetX, int32_t offsetY) const
{
    // The bounds start inside out, so a canvas with nothing painted leaves right at or below left
    // and yields an empty sprite. Right and bottom end one past the last painted pixel.
    int32_t left = m_width, top = m_height, right = 0, bottom = 0;
    for (int32_t y = 0; y < m_height; ++y) {
        for (int32_t x = 0; x < m_width; ++x) {
            if (m_coverage[size_t(y) * size_t(m_width) + size_t(x)] == kPixelClear)
                continue;
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, y);
            bottom = std::max(bottom, y + 1);
        }
    }
    if (right <= left)
        return EncodeSprite(PlainPicture{}, 0, id, offsetX, offsetY);
    PlainPicture picture;
    picture.width = uint32_t(right - left);
    picture.height = uint32_t(bottom - top);
    for (int32_t y = top; y < bottom; ++y) {
        const size_t row = size_t(y) * size_t(m_width);
        picture.colours.insert(picture.colours.end(), m_colours.begin() + ptrdiff_t(row + size_t(left)),
                               m_colours.begin() + ptrdiff_t(row + size_t(right)));
        picture.coverage.insert(picture.coverage.end(), m_coverage.begin() + ptrdiff_t(row + size_t(left)),
                                m_coverage.begin() + ptrdiff_t(row + size_t(right)));
    }
    // Adding the cropped margin keeps the picture where it was drawn: with offsetX -20 and the
    // first painted column 10, the sprite's offset is -10.
    return EncodeSprite(picture, 0, id, offsetX + left, offsetY + top);
}

}  // namespace content
