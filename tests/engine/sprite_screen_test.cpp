// A whole screen of mixed sprites, layouts and drawing variants, compared
// with the frame the drawing routines have always produced (a stored hash), so
// that no reworking of the run walker changes one drawn pixel; and runs of
// every length against the pixel-by-pixel rules, where spans are painted
// several pixels at a time.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "tests/engine/sprite_fixtures.h"

using namespace sprite_test;

namespace {

// Stretches of clear, solid and alpha pixels; alphas anywhere in 0..32, and
// now and then one far above it (the blend wraps in 32 bits for those).
PlainPicture MixedPicture(uint32_t width, uint32_t height, uint32_t seed)
{
    TestRandom random(seed);
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height),
                         std::vector<uint8_t>(size_t(width) * height)};
    for (uint32_t y = 0; y < height; ++y) {
        uint32_t kind = random.Next(3);
        for (uint32_t x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            picture.colours[i] = uint16_t(random.Next(0x10000));
            if (random.Next(6) == 0)
                kind = random.Next(3);
            const uint32_t wild = random.Next(40);
            picture.coverage[i] = kind == 0   ? kPixelClear
                                  : kind == 1 ? kPixelSolid
                                  : wild == 0 ? uint8_t(33 + random.Next(0xFD - 33))
                                              : uint8_t(random.Next(33));
        }
    }
    return picture;
}

// A 66000-pixel-wide sprite: its run at 65000 ends past 65535 in 16 bits and
// is never drawn; the run before it is.
Sprite WrappingSprite(uint16_t kind)
{
    PlainPicture picture{66000, 2, std::vector<uint16_t>(66000 * 2, 0x7BEF), std::vector<uint8_t>(66000 * 2, kPixelClear)};
    for (uint32_t x = 64400; x < 64900; ++x)
        picture.coverage[x] = picture.coverage[66000 + x] = uint8_t(x % 33);
    for (uint32_t x = 65000; x < 66000; ++x)
        picture.coverage[x] = picture.coverage[66000 + x] = kPixelSolid;
    return EncodeSprite(picture, kind);
}

std::vector<Sprite> MixedSprites()
{
    struct Size {
        uint32_t width, height;
    };
    const Size sizes[] = {{1, 1}, {3, 5}, {32, 32}, {32, 32}, {17, 9}, {64, 48}, {250, 200}, {900, 3}, {40, 700}};
    std::vector<Sprite> sprites;
    uint32_t seed = 100;
    for (uint16_t kind : {0, 1, 2, 3, 7}) {
        for (const Size& size : sizes)
            sprites.push_back(EncodeSprite(MixedPicture(size.width, size.height, ++seed), kind));
        sprites.push_back(MakeTestSprite(21, 13, kind, ++seed));
    }
    sprites.push_back(WrappingSprite(0));
    sprites.push_back(WrappingSprite(4));
    return sprites;
}

using Draw = std::function<void(const SurfaceInfo&, int32_t, int32_t, const Sprite*)>;

// Every drawing routine with a spread of its arguments, edges included.
std::vector<Draw> Draws()
{
    std::vector<Draw> draws = {CSurface::DrawSprite, CSurface::DrawSpriteGrey, CSurface::DrawSpriteAdditive};
    for (uint16_t colour : {0x0000, 0xF81F})
        draws.push_back([colour](const SurfaceInfo& d, int32_t x, int32_t y, const Sprite* s) {
            CSurface::DrawSpriteSilhouette(d, x, y, s, colour);
        });
    for (uint32_t level : {0u, 5u, 12u, 31u, 32u, 40u, 0x10003u})
        draws.push_back([level](const SurfaceInfo& d, int32_t x, int32_t y, const Sprite* s) {
            CSurface::DrawSpriteDarkened(d, x, y, s, level);
        });
    for (uint32_t opacity : {0u, 1u, 7u, 16u, 22u, 30u, 31u, 0x10011u})
        draws.push_back([opacity](const SurfaceInfo& d, int32_t x, int32_t y, const Sprite* s) {
            CSurface::DrawSpriteAlpha(d, x, y, s, opacity);
        });
    for (Rect part : {Rect{0, 0, 1 << 20, 1 << 20}, Rect{2, 1, 9, 30}, Rect{-5, 3, 16, 4}, Rect{5, 0, 3, 10},
                      Rect{10, 10, 200, 150}, Rect{64420, 0, 65100, 2}})
        draws.push_back([part](const SurfaceInfo& d, int32_t x, int32_t y, const Sprite* s) {
            CSurface::DrawSpritePart(d, x, y, s, part);
        });
    return draws;
}

// Draws count random sprites through random routines at random places, from
// wholly off the left and top to wholly off the right and bottom.
uint64_t DrawFrame(uint32_t width, uint32_t height, uint32_t count, uint32_t seed)
{
    const std::vector<Sprite> sprites = MixedSprites();
    const std::vector<Draw> draws = Draws();
    Block screen(width, height, seed);
    TestRandom random(seed);
    for (uint32_t i = 0; i < count; ++i) {
        const Sprite& sprite = sprites[random.Next(uint32_t(sprites.size()))];
        const Draw& draw = draws[random.Next(uint32_t(draws.size()))];
        int32_t x, y;
        if (sprite.width > 65535) {
            x = -int32_t(64400 + random.Next(800));
            y = int32_t(random.Next(height + 2)) - 1;
        } else {
            x = int32_t(random.Next(width + sprite.width + 4)) - int32_t(sprite.width) - 2;
            y = int32_t(random.Next(height + sprite.height + 4)) - int32_t(sprite.height) - 2;
        }
        draw(screen.info, x, y, &sprite);
    }
    uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a over the pixels, low byte first
    for (uint16_t p : screen.pixels) {
        hash = (hash ^ (p & 0xFF)) * 0x100000001B3ull;
        hash = (hash ^ (p >> 8)) * 0x100000001B3ull;
    }
    return hash;
}

}  // namespace

TEST(SpriteScreen, MixedSpritesAndVariantsDrawTheRecordedFrames)
{
    EXPECT_EQ(DrawFrame(800, 600, 3000, 1), 0x692C82A2A61D375Eull);
    EXPECT_EQ(DrawFrame(37, 23, 3000, 2), 0x10D0FA48958FCC01ull);
}

// Opaque and alpha runs of every length up to past the longest short-span
// move, drawn whole and cut at the left edge, with an alpha above 32 (which
// carries between channels) nowhere, first, in the middle and last; plainly
// and at an opacity, whose opaque spans are mixed several pixels at a time.
TEST(SpriteScreen, RunsOfEveryLengthDrawAsPixelByPixel)
{
    struct Way {
        const char* name;
        Draw draw;
        OpaqueRule opaque;
        AlphaRule alpha;
    };
    const Way ways[] = {
        {"plain", CSurface::DrawSprite, CopyReference,
         [](uint16_t d, uint16_t s, int32_t a) { return Blend565(d, s, uint32_t(a)); }},
        {"opacity 19",
         [](const SurfaceInfo& dst, int32_t x, int32_t y, const Sprite* s) {
             CSurface::DrawSpriteAlpha(dst, x, y, s, 19);
         },
         [](uint16_t d, uint16_t s) { return Blend565(d, s, 19); },
         [](uint16_t d, uint16_t s, int32_t a) { return Blend565(d, Blend565(d, s, uint32_t(a)), 19); }},
    };
    for (const Way& way : ways) {
        for (uint32_t length = 1; length <= 70; ++length) {
            for (int32_t wild : {-1, 0, int32_t(length / 2), int32_t(length) - 1}) {
                const uint32_t width = 2 * length + 1;
                PlainPicture picture = MixedPicture(width, 1, length);
                for (uint32_t x = 0; x < width; ++x)
                    picture.coverage[x] =
                        x < length ? kPixelSolid : x == length ? kPixelClear : uint8_t((x * 7) % 33);
                if (wild >= 0)
                    picture.coverage[length + 1 + uint32_t(wild)] = 0xC0;
                const Sprite sprite = EncodeSprite(picture, 0);
                for (int32_t x : {0, 2, -3}) {
                    Block drawn(width + 4, 1, length), expected = drawn;
                    way.draw(drawn.info, x, 0, &sprite);
                    ReferenceDraw(expected, x, 0, picture, way.opaque, way.alpha);
                    ASSERT_EQ(drawn.pixels, expected.pixels)
                        << way.name << " length " << length << " wild " << wild << " at " << x;
                }
            }
        }
    }
}
