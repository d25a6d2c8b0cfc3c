// The sprite drawing variants and the block dimming and blending, against
// per-channel reference rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/sprite.h"
#include "engine/surface.h"
#include "tests/engine/sprite_fixtures.h"

using namespace sprite_test;

namespace {

constexpr uint32_t kDstWidth = 14, kDstHeight = 9;
constexpr uint32_t kSpriteWidth = 9, kSpriteHeight = 6;

using DrawCall = std::function<void(const SurfaceInfo&, int32_t, int32_t, const Sprite*)>;

uint16_t GreyReference(uint16_t s)
{
    const Channels c = Split(s);
    const int32_t g = ((c.r + c.g + c.b) >> 2) & 31;
    return Join({g, g + 17, g});
}

uint16_t AddSaturated(uint16_t d, Channels add)
{
    const Channels c = Split(d);
    return Join({std::min(c.r + add.r, 31), std::min(c.g + add.g, 63), std::min(c.b + add.b, 31)});
}

Channels Weighted(uint16_t s, int32_t a)
{
    const Channels c = Split(s);
    return {c.r * a / 32, c.g * a / 32, c.b * a / 32};
}

// Each channel less level / 32 of it; the alpha path takes red and green
// down by the rounded-up share, blue by the rounded-down one.
uint16_t DarkenReference(uint16_t s, int32_t level, bool roundUpRedGreen)
{
    const Channels c = Split(s);
    const int32_t up = roundUpRedGreen ? 31 : 0;
    return Join({c.r - (c.r * level + up) / 32, c.g - (c.g * level + up) / 32, c.b - c.b * level / 32});
}

struct Variant {
    std::string name;
    DrawCall draw;
    OpaqueRule opaque;
    AlphaRule alpha;
    bool drawsWideKinds;
};

std::vector<Variant> Variants()
{
    std::vector<Variant> variants = {
        {"grey", CSurface::DrawSpriteGrey, [](uint16_t, uint16_t s) { return GreyReference(s); },
         [](uint16_t d, uint16_t s, int32_t a) { return MixReference(d, GreyReference(s), a); }, true},
        {"silhouette",
         [](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
             CSurface::DrawSpriteSilhouette(dst, x, y, s, 0x4567);
         },
         [](uint16_t, uint16_t) { return uint16_t(0x4567); },
         [](uint16_t, uint16_t, int32_t) { return uint16_t(0x4567); }, false},
        {"additive", CSurface::DrawSpriteAdditive, [](uint16_t d, uint16_t s) { return AddSaturated(d, Split(s)); },
         [](uint16_t d, uint16_t s, int32_t a) { return AddSaturated(d, Weighted(s, a)); }, false},
        {"part", [](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
             CSurface::DrawSpritePart(dst, x, y, s, Rect{0, 0, int32_t(s->width), int32_t(s->height)});
         },
         CopyReference, MixReference, true},
    };
    for (int32_t level : {0, 12, 15, 32}) {
        variants.push_back(
            {"darkened " + std::to_string(level),
             [level](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
                 CSurface::DrawSpriteDarkened(dst, x, y, s, uint32_t(level));
             },
             [level](uint16_t, uint16_t s) { return DarkenReference(s, level, false); },
             [level](uint16_t d, uint16_t s, int32_t a) { return DarkenReference(MixReference(d, s, a), level, true); },
             true});
    }
    for (int32_t opacity : {1, 16, 22, 30}) {
        variants.push_back(
            {"opacity " + std::to_string(opacity),
             [opacity](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
                 CSurface::DrawSpriteAlpha(dst, x, y, s, uint32_t(opacity));
             },
             [opacity](uint16_t d, uint16_t s) { return MixReference(d, s, opacity); },
             [opacity](uint16_t d, uint16_t s, int32_t a) { return MixReference(d, MixReference(d, s, a), opacity); },
             false});
    }
    return variants;
}

}  // namespace

// Every variant at every placement over a small block, in the narrow and the
// wide pixel layout (variants that do not draw the wide layout leave it alone).
TEST(SpriteVariants, MatchTheReferenceAtEveryPlacement)
{
    for (const Variant& v : Variants()) {
        for (uint16_t kind : {1, 4}) {
            const Sprite sprite = MakeTestSprite(kSpriteWidth, kSpriteHeight, kind, 11);
            const PlainPicture picture = DecodeSprite(sprite);
            const bool draws = kind < 3 || v.drawsWideKinds;
            for (int32_t y = -int32_t(kSpriteHeight); y <= int32_t(kDstHeight); ++y) {
                for (int32_t x = -int32_t(kSpriteWidth); x <= int32_t(kDstWidth); ++x) {
                    Block drawn(kDstWidth, kDstHeight, uint32_t(x * 31 + y)), expected = drawn;
                    v.draw(drawn.info, x, y, &sprite);
                    if (draws)
                        ReferenceDraw(expected, x, y, picture, v.opaque, v.alpha);
                    ASSERT_EQ(drawn.pixels, expected.pixels) << v.name << " kind " << kind << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(SpriteVariants, PixelRulesAtTheirEdges)
{
    struct Case {
        const char* what;
        DrawCall draw;
        uint16_t d, s;
        uint16_t alpha;  // kPixelSolid: an opaque pixel
        uint16_t expected;
    };
    const Case cases[] = {
        {"grey of black", CSurface::DrawSpriteGrey, 0x1234, 0x0000, kPixelSolid, 0x0220},
        {"grey of white", CSurface::DrawSpriteGrey, 0x1234, 0xFFFF, kPixelSolid, Join({31, 48, 31})},
        {"additive white on white", CSurface::DrawSpriteAdditive, 0xFFFF, 0xFFFF, kPixelSolid, 0xFFFF},
        {"additive blue on blue 1", CSurface::DrawSpriteAdditive, Join({9, 40, 1}), 0x001F, kPixelSolid,
         Join({9, 40, 31})},
        {"additive alpha white on white", CSurface::DrawSpriteAdditive, 0xFFFF, 0xFFFF, 20, 0xFFFF},
        {"silhouette of alpha 0",
         [](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
             CSurface::DrawSpriteSilhouette(dst, x, y, s, 0xBEEF);
         },
         0x1234, 0x5678, 0, 0xBEEF},
        {"opacity 16 is an even mix",
         [](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
             CSurface::DrawSpriteAlpha(dst, x, y, s, 16);
         },
         0x0000, Join({30, 62, 30}), kPixelSolid, Join({15, 31, 15})},
    };
    for (const Case& c : cases) {
        PlainPicture picture{1, 1, {c.s}, {uint8_t(c.alpha)}};
        const Sprite sprite = EncodeSprite(picture, 0);
        Block drawn(1, 1);
        drawn.pixels[0] = c.d;
        c.draw(drawn.info, 0, 0, &sprite);
        EXPECT_EQ(drawn.pixels[0], c.expected) << c.what;
    }
}

TEST(DrawSpriteAlpha, OpacityZeroDrawsNothingAndFromThirtyOneItDrawsOpaque)
{
    for (uint16_t kind : {0, 3}) {
        const Sprite sprite = MakeTestSprite(kSpriteWidth, kSpriteHeight, kind);
        Block plain(kDstWidth, kDstHeight), untouched = plain;
        CSurface::DrawSprite(plain.info, 2, 1, &sprite);
        for (uint32_t opacity : {31u, 32u, 200u, 0x1001Fu}) {
            Block drawn = untouched;
            CSurface::DrawSpriteAlpha(drawn.info, 2, 1, &sprite, opacity);
            EXPECT_EQ(drawn.pixels, plain.pixels) << "kind " << kind << " opacity " << opacity;
        }
        for (uint32_t opacity : {0u, 0x10000u}) {
            Block drawn = untouched;
            CSurface::DrawSpriteAlpha(drawn.info, 2, 1, &sprite, opacity);
            EXPECT_EQ(drawn.pixels, untouched.pixels) << "kind " << kind << " opacity " << opacity;
        }
    }
}

TEST(DrawSpritePart, DrawsOnlyThePartWhereTheWholeDrawWould)
{
    const Rect parts[] = {{0, 0, 0, 6}, {2, 1, 7, 4}, {-5, -5, 4, 100}, {3, 0, 9, 6}, {0, 0, 9, 6}};
    for (uint16_t kind : {0, 3}) {
        const Sprite sprite = MakeTestSprite(kSpriteWidth, kSpriteHeight, kind, 4);
        const PlainPicture picture = DecodeSprite(sprite);
        for (const Rect& part : parts) {
            for (int32_t x : {-4, 0, 3, 10}) {
                for (int32_t y : {-3, 0, 5}) {
                    Block drawn(kDstWidth, kDstHeight), expected = drawn;
                    CSurface::DrawSpritePart(drawn.info, x, y, &sprite, part);
                    ReferenceDraw(expected, x, y, picture, CopyReference, MixReference, part);
                    ASSERT_EQ(drawn.pixels, expected.pixels)
                        << "part " << part.left << "," << part.top << "," << part.right << "," << part.bottom
                        << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(FillRectBlend, BlendsTheClippedRectangleAtMostFifteenThirtySeconds)
{
    struct Case {
        Rect rect;
        uint32_t alpha;
        int32_t applied;
    };
    const Case cases[] = {
        {{1, 1, 4, 3}, 15, 15},   {{1, 1, 4, 3}, 32, 15},   {{1, 1, 4, 3}, 0x10005, 5},
        {{-3, -2, 2, 9}, 7, 7},   {{4, 3, 50, 50}, 15, 15}, {{2, 2, 2, 5}, 15, 0},
        {{3, 1, 1, 4}, 15, 0},    {{9, 9, 12, 12}, 15, 0},  {{1, 1, 4, 3}, 0, 0},
    };
    for (const Case& c : cases) {
        Block drawn(6, 4), expected = drawn;
        CSurface::FillRectBlend(drawn.info, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom, 0xF81F, c.alpha);
        for (int32_t y = std::max(c.rect.top, 0); y < std::min(c.rect.bottom, 4); ++y)
            for (int32_t x = std::max(c.rect.left, 0); x < std::min(c.rect.right, 6); ++x)
                expected.pixels[size_t(y) * 6 + size_t(x)] =
                    MixReference(expected.pixels[size_t(y) * 6 + size_t(x)], 0xF81F, c.applied);
        EXPECT_EQ(drawn.pixels, expected.pixels) << c.rect.left << "," << c.rect.top << " alpha " << c.alpha;
    }
}

TEST(Darken, TakesASixteenthPerPassAndCountsPassesInSixteenBits)
{
    Block block(5, 3);
    block.pixels[0] = 0xFFFF;
    block.pixels[1] = 0x0000;
    const Block original = block;

    CSurface::Darken(block.info, 0);
    EXPECT_EQ(block.pixels, original.pixels);
    CSurface::Darken(block.info, 0x10000);
    EXPECT_EQ(block.pixels, original.pixels);

    CSurface::Darken(block.info, 1);
    EXPECT_EQ(block.pixels[0], Join({29, 59, 29}));
    EXPECT_EQ(block.pixels[1], 0x0000);
    Block once = original;
    CSurface::DarkenPixels(once.info);
    EXPECT_EQ(block.pixels, once.pixels);
    for (size_t i = 2; i < block.pixels.size(); ++i) {
        const Channels before = Split(original.pixels[i]), after = Split(block.pixels[i]);
        EXPECT_LE(after.r, before.r);
        EXPECT_LE(after.g, before.g);
        EXPECT_LE(after.b, before.b);
    }

    Block twice = original;
    CSurface::Darken(twice.info, 0x10002);
    CSurface::DarkenPixels(once.info);
    EXPECT_EQ(twice.pixels, once.pixels);
}

// Whole-block dimming and blending over blocks whose rows are not a multiple
// of any vector width, and rectangles of every clipping, keep their pixels.
TEST(WholeBlock, DarkenAndBlendFillKeepTheirDigests)
{
    struct Size {
        uint32_t width, height;
    };
    uint64_t darkened = sprite_test::PixelDigest({});
    for (const Size size : {Size{1, 1}, Size{7, 3}, Size{33, 5}, Size{803, 11}}) {
        for (uint32_t passes : {1u, 2u, 8u, 12u, 40u}) {
            Block block(size.width, size.height, passes);
            CSurface::Darken(block.info, passes);
            darkened = sprite_test::PixelDigest(block.pixels, darkened);
        }
    }
    EXPECT_EQ(darkened, 0x6f3ed8d973fcb5afull);

    const Rect rects[] = {{0, 0, 803, 11}, {-5, -3, 2, 4}, {3, 2, 40, 9},  {797, 5, 900, 20},
                          {5, 1, 6, 2},    {10, 0, 90, 11}, {400, -2, 403, 30}, {8, 8, 3, 3}};
    uint64_t blended = sprite_test::PixelDigest({});
    for (uint32_t alpha : {0u, 1u, 7u, 15u, 31u}) {
        Block block(803, 11, alpha + 3);
        for (const Rect& r : rects)
            CSurface::FillRectBlend(block.info, r.left, r.top, r.right, r.bottom, uint16_t(0x1234 * (alpha + 1)), alpha);
        blended = sprite_test::PixelDigest(block.pixels, blended);
    }
    EXPECT_EQ(blended, 0x7266a64aafaaf6c7ull);
}
