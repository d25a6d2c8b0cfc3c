// The plain sprite draw and the encoder, against a per-pixel reference.
#include <gtest/gtest.h>

#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "tests/engine/sprite_fixtures.h"

using namespace sprite_test;

namespace {

constexpr uint32_t kDstWidth = 16, kDstHeight = 10;
constexpr uint32_t kSpriteWidth = 11, kSpriteHeight = 7;

// Colours under clear pixels are left out of the comparison: the sprite's runs do not carry them,
// while MakeTestPicture gives them random values. The loop stops at the shorter vector, so a size
// mismatch is reported without reading past an end.
void ExpectSamePicture(const PlainPicture& a, const PlainPicture& b)
{
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.coverage, b.coverage);
    for (size_t i = 0; i < a.colours.size() && i < b.colours.size(); ++i) {
        if (a.coverage[i] != kPixelClear) {
            ASSERT_EQ(a.colours[i], b.colours[i]) << "pixel " << i;
        }
    }
}

}  // namespace

TEST(SpriteEncoder, DecodesBackToThePictureInEveryLayout)
{
    // Kinds below 3 use the narrow pixel layout and kinds from 3 up the wide one, so 7 checks that
    // the wide form is not tied to 3 alone.
    for (uint16_t kind : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(kind);
        const PlainPicture picture = MakeTestPicture(23, 9, 5);
        const Sprite sprite = EncodeSprite(picture, kind, "PICT"_tag, -3, 4);
        EXPECT_EQ(sprite.kind, kind);
        EXPECT_EQ(sprite.id, "PICT"_tag);
        EXPECT_EQ(sprite.offsetX, -3);
        EXPECT_EQ(sprite.offsetY, 4);
        EXPECT_EQ(sprite.dataWords, sprite.data.size());
        EXPECT_EQ(sprite.lineTable[1], kEmptyRow);
        ExpectSamePicture(DecodeSprite(sprite), picture);
    }
}

TEST(SpriteEncoder, SplitsRunsLongerThanTheHeaderHolds)
{
    PlainPicture picture{40000, 1, std::vector<uint16_t>(40000, 0x1234), std::vector<uint8_t>(40000, kPixelSolid)};
    const Sprite sprite = EncodeSprite(picture, 0);
    // x0, header, 32768 pixels; x0, header, 7232 pixels; end mark.
    ASSERT_EQ(sprite.data.size(), 2 + 32768 + 2 + 7232 + 1u);
    // The header's low 15 bits hold the length minus one, so 0x7FFF means 32768 solid pixels. The
    // second run's x0 follows them at word 2 + 32768, and its value is 32768 because the two runs
    // touch.
    EXPECT_EQ(sprite.data[1], 0x7FFF);
    EXPECT_EQ(sprite.data[2 + 32768], 32768);
    ExpectSamePicture(DecodeSprite(sprite), picture);
}

// Every placement of the sprite over a small block, from wholly left of and
// above it to wholly right of and below it, so that each edge cuts every run
// at every column.
TEST(DrawSprite, MatchesTheReferenceAtEveryPlacementInEveryLayout)
{
    for (uint16_t kind : {0, 2, 3, 9}) {
        const Sprite sprite = MakeTestSprite(kSpriteWidth, kSpriteHeight, kind);
        const PlainPicture picture = DecodeSprite(sprite);
        for (int32_t y = -int32_t(kSpriteHeight) - 1; y <= int32_t(kDstHeight) + 1; ++y) {
            for (int32_t x = -int32_t(kSpriteWidth) - 1; x <= int32_t(kDstWidth) + 1; ++x) {
                // The copy owns its pixels and points its info at them, so both blocks start from
                // the same pattern but are drawn separately. Comparing whole blocks also catches
                // pixels changed outside the sprite.
                Block drawn(kDstWidth, kDstHeight), expected = drawn;
                CSurface::DrawSprite(drawn.info, x, y, &sprite);
                ReferenceDraw(expected, x, y, picture, CopyReference, MixReference);
                ASSERT_EQ(drawn.pixels, expected.pixels) << "kind " << kind << " at " << x << "," << y;
            }
        }
    }
}

TEST(DrawSprite, BlendsAlphaPixelsOnTheSpreadForm)
{
    struct Case {
        uint16_t d, s;
        uint32_t a;
        uint16_t expected;
    };
    // The last case by channel: red 3 + 17 * 16 / 32 = 11.5 gives 11, green 60 - 59 * 16 / 32 =
    // 30.5 gives 30, and blue 30 - 28 * 16 / 32 is exactly 16.
    const Case cases[] = {
        {0x1234, 0xFEDC, 0, 0x1234},
        {0x1234, 0xFEDC, 32, 0xFEDC},
        {0x0000, 0xFFFF, 16, Join({15, 31, 15})},
        {0xFFFF, 0x0000, 16, Join({15, 31, 15})},  // halves round down either way
        {Join({3, 60, 30}), Join({20, 1, 2}), 16, Join({11, 30, 16})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Blend565(c.d, c.s, c.a), c.expected) << std::hex << c.d << " " << c.s << " " << c.a;
        EXPECT_EQ(MixReference(c.d, c.s, int32_t(c.a)), c.expected);
    }
    // The spread form equals the per-channel mix for every alpha.
    TestRandom random(3);
    for (uint32_t i = 0; i < 20000; ++i) {
        const uint16_t d = uint16_t(random.Next(0x10000)), s = uint16_t(random.Next(0x10000));
        // The bound is exclusive, so alpha covers 0 to 32 with both ends included.
        const uint32_t a = random.Next(33);
        ASSERT_EQ(Blend565(d, s, a), MixReference(d, s, int32_t(a))) << d << " " << s << " " << a;
    }
}

TEST(DrawSprite, DrawsNothingWithoutASpriteOrItsData)
{
    Block drawn(kDstWidth, kDstHeight), untouched = drawn;
    Sprite empty = MakeTestSprite(kSpriteWidth, kSpriteHeight, 0);
    // Only the words go; the size and line table still describe rows, so drawing must stop before
    // it follows them.
    empty.data.clear();
    CSurface::DrawSprite(drawn.info, 0, 0, &empty);
    CSurface::DrawSprite(drawn.info, 0, 0, nullptr);
    EXPECT_EQ(drawn.pixels, untouched.pixels);
}

TEST(DrawSprite, CutsAWideLayoutAlphaRunAtTheLeftEdgeOnWholePixels)
{
    // One alpha run of three pixels of kind 3: colour, alpha, unused word each.
    Sprite sprite;
    sprite.width = 3;
    sprite.height = 1;
    sprite.kind = 3;
    sprite.lineTable = {0};
    // At x = -1 the first pixel is cut, so reading must resume three words later, at 0x2222. Alpha
    // 32 replaces the background entirely, so a skip of the wrong length shows as a different
    // colour.
    sprite.data = {0, kAlphaRun | 2, 0x1111, 32, 0xEEEE, 0x2222, 32, 0xEEEE, 0x3333, 32, 0xEEEE, kRunEnd};
    sprite.dataWords = uint32_t(sprite.data.size());
    Block drawn(4, 1);
    CSurface::DrawSprite(drawn.info, -1, 0, &sprite);
    EXPECT_EQ(drawn.pixels[0], 0x2222);
    EXPECT_EQ(drawn.pixels[1], 0x3333);
}
