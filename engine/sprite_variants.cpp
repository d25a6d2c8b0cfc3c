// Sprites drawn in tones and effects, and whole-block dimming and blending.
// Every sprite variant is a pixel operation for the one run walker; all
// arithmetic is on the spread form of a pixel (see engine/sprite.h).
#include <algorithm>

#include "engine/sprite.h"
#include "engine/sprite_walk.h"
#include "engine/surface.h"

namespace {

using sprite_walk::DrawRuns;
using sprite_walk::PixelOp;

// Red and blue g, green g + 17, with g a quarter of the channel sum.
constexpr uint16_t GreyTone(uint16_t s)
{
    const uint32_t g = ((uint32_t(s >> 11) + ((s >> 5) & 63u) + (s & 31u)) >> 2) & 31u;
    return uint16_t(g << 11 | (g + 17) << 5 | g);
}

// Clamps each overflowed channel of a spread sum to its maximum, then packs.
// Each channel's carry lands in the free bit above it (blue 5, red 16, green
// 27); the carry less itself shifted down to the channel's lowest bit fills
// the channel. Without branches the loops vectorise.
constexpr uint16_t PackSaturated(uint32_t sum)
{
    const uint32_t blueRed = sum & 0x00010020, green = sum & 0x08000000;
    return PackPixel((sum | (blueRed - (blueRed >> 5)) | (green - (green >> 6))) & kSpreadMask);
}

struct GreyOp : PixelOp {
    static constexpr bool kDrawsWideKinds = true;
    uint16_t Opaque(uint16_t, uint16_t s) const { return GreyTone(s); }
    uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) const { return Blend565(d, GreyTone(s), a); }
};

struct SilhouetteOp : PixelOp {
    uint16_t colour;
    uint16_t Opaque(uint16_t, uint16_t) const { return colour; }
    uint16_t Alpha(uint16_t, uint16_t, uint32_t) const { return colour; }
};

struct AdditiveOp : PixelOp {
    uint16_t Opaque(uint16_t d, uint16_t s) const { return PackSaturated(SpreadPixel(d) + SpreadPixel(s)); }
    uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) const
    {
        return PackSaturated(SpreadPixel(d) + (((SpreadPixel(s) * a) >> 5) & kSpreadMask));
    }
};

// The alpha path darkens the blended value without masking the product first;
// that is the picture's intended look.
struct DarkenedOp : PixelOp {
    static constexpr bool kDrawsWideKinds = true;
    uint32_t level;
    uint16_t Opaque(uint16_t, uint16_t s) const
    {
        const uint32_t S = SpreadPixel(s);
        return PackPixel((S - (((S * level) >> 5) & kSpreadMask)) & kSpreadMask);
    }
    uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) const
    {
        const uint32_t r = BlendSpread(SpreadPixel(d), SpreadPixel(s), a);
        return PackPixel((r - ((r * level) >> 5)) & kSpreadMask);
    }
};

// The weight is 1..30 (DrawSpriteAlpha draws the rest plainly or not at all).
struct OpacityOp : PixelOp {
    static constexpr bool kOpaqueIsMix = true;
    uint32_t weight;
    uint16_t Opaque(uint16_t d, uint16_t s) const { return Blend565(d, s, weight); }
    uint16_t Alpha(uint16_t d, uint16_t s, uint32_t a) const
    {
        const uint32_t D = SpreadPixel(d);
        return PackPixel(BlendSpread(D, BlendSpread(D, SpreadPixel(s), a), weight));
    }
};

// Blends the rows of a rectangle inside the block toward a spread colour.
ZOV_WIDE_VECTORS
void BlendRectToward(const SurfaceInfo& dst, uint32_t left, uint32_t top, size_t width, uint32_t height,
                     uint32_t colour, uint32_t weight)
{
    for (uint32_t y = top; y < top + height; ++y) {
        uint16_t* __restrict row = dst.Row(y) + left;
        for (size_t x = 0; x < width; ++x)
            row[x] = PackPixel(BlendSpread(SpreadPixel(row[x]), colour, weight));
    }
}

// One darkening pass on spread pixels: P - ceil(P / 16) over the whole spread
// word, borrows between channels included. A spread result packs and spreads
// back to itself, so passes chain on the spread form.
constexpr uint32_t DarkenSpread(uint32_t P) { return (P - ((P + 15) >> 4)) & kSpreadMask; }

// Darkens `total` pixels `count` (1 or more) times. Several passes run over a
// short piece at a time, spread into a buffer that stays in the first-level
// cache, so the pixels are read and written once whatever the passes.
ZOV_WIDE_VECTORS
void DarkenStretch(uint16_t* __restrict pixels, size_t total, uint32_t count)
{
    if (count == 1) {
        for (size_t i = 0; i < total; ++i)
            pixels[i] = PackPixel(DarkenSpread(SpreadPixel(pixels[i])));
        return;
    }
    constexpr size_t kPiece = 1024;
    alignas(64) uint32_t spread[kPiece];
    for (size_t start = 0; start < total; start += kPiece) {
        uint16_t* __restrict piece = pixels + start;
        const size_t n = std::min(kPiece, total - start);
        for (size_t i = 0; i < n; ++i)
            spread[i] = SpreadPixel(piece[i]);
        for (uint32_t pass = 0; pass < count; ++pass)
            for (size_t i = 0; i < n; ++i)
                spread[i] = DarkenSpread(spread[i]);
        for (size_t i = 0; i < n; ++i)
            piece[i] = PackPixel(spread[i]);
    }
}

}  // namespace

void CSurface::DrawSpriteGrey(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite)
{
    DrawRuns(dst, x, y, sprite, GreyOp{});
}

void CSurface::DrawSpriteSilhouette(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                                    uint16_t colour)
{
    DrawRuns(dst, x, y, sprite, SilhouetteOp{{}, colour});
}

void CSurface::DrawSpriteAdditive(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite)
{
    DrawRuns(dst, x, y, sprite, AdditiveOp{});
}

void CSurface::DrawSpriteDarkened(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                                  uint32_t level)
{
    DrawRuns(dst, x, y, sprite, DarkenedOp{{}, level});
}

void CSurface::DrawSpriteAlpha(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite,
                               uint32_t opacity)
{
    const uint16_t weight = uint16_t(opacity);
    if (weight == 0)
        return;
    if (weight >= 31)
        DrawSprite(dst, x, y, sprite);
    else
        DrawRuns(dst, x, y, sprite, OpacityOp{{}, weight});
}

void CSurface::DrawSpritePart(const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* sprite, Rect part)
{
    DrawRuns(dst, x, y, sprite, sprite_walk::CopyOp{}, &part);
}

void CSurface::FillRectBlend(const SurfaceInfo& dst, int32_t left, int32_t top, int32_t right, int32_t bottom,
                             uint16_t colour, uint32_t alpha)
{
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, dst.width);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, dst.height);
    if (x0 >= x1 || y0 >= y1 || WritesUnseen(dst))
        return;
    BlendRectToward(dst, uint32_t(x0), uint32_t(y0), size_t(x1 - x0), uint32_t(y1 - y0), SpreadPixel(colour),
                    std::min<uint32_t>(uint16_t(alpha), 15));
}

void CSurface::DarkenPixels(const SurfaceInfo& dst)
{
    Darken(dst, 1);
}

void CSurface::Darken(const SurfaceInfo& dst, uint32_t passes)
{
    const uint32_t count = uint16_t(passes);
    if (count == 0 || WritesUnseen(dst))
        return;
    // The block is a stretch of rows without gaps.
    DarkenStretch(dst.pixels, size_t(dst.width) * dst.height, count);
}
