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

// Calls fn on every pixel of the rectangle clipped to the block.
template <class Fn>
void ForEachPixel(const SurfaceInfo& dst, int64_t left, int64_t top, int64_t right, int64_t bottom, Fn fn)
{
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, dst.width);
    bottom = std::min<int64_t>(bottom, dst.height);
    for (int64_t y = top; y < bottom; ++y) {
        uint16_t* row = dst.Row(uint32_t(y));
        for (int64_t x = left; x < right; ++x)
            row[x] = fn(row[x]);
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
    const uint32_t weight = std::min<uint32_t>(uint16_t(alpha), 15);
    const uint32_t C = SpreadPixel(colour);
    ForEachPixel(dst, left, top, right, bottom,
                 [&](uint16_t d) { return PackPixel(BlendSpread(SpreadPixel(d), C, weight)); });
}

void CSurface::DarkenPixels(const SurfaceInfo& dst)
{
    // P - ceil(P / 16) over the whole spread word, borrows between channels included.
    ForEachPixel(dst, 0, 0, dst.width, dst.height, [](uint16_t d) {
        const uint32_t P = SpreadPixel(d);
        return PackPixel((P - ((P + 15) >> 4)) & kSpreadMask);
    });
}

void CSurface::Darken(const SurfaceInfo& dst, uint32_t passes)
{
    for (uint32_t i = uint16_t(passes); i > 0; --i)
        DarkenPixels(dst);
}
