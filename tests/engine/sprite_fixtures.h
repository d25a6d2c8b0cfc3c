// Test pictures, pixel blocks and a naive per-pixel reference for sprite drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/sprite_writer.h"
#include "engine/sprite.h"
#include "engine/surface.h"

namespace sprite_test {

// A small deterministic generator for test pictures.
class TestRandom {
public:
    explicit TestRandom(uint32_t seed) : m_state(seed) {}
    uint32_t Next(uint32_t bound)
    {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 8) % bound;
    }

private:
    uint32_t m_state;
};

// FNV-1a over pixels, continuing from `hash`: a digest of drawn frames that
// pins every pixel of a routine whose result has no simple reference.
inline uint64_t PixelDigest(const uint16_t* pixels, size_t count, uint64_t hash = 0xCBF29CE484222325ull)
{
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ (pixels[i] & 0xFFu)) * 0x100000001B3ull;
        hash = (hash ^ (pixels[i] >> 8)) * 0x100000001B3ull;
    }
    return hash;
}
inline uint64_t PixelDigest(const std::vector<uint16_t>& pixels, uint64_t hash = 0xCBF29CE484222325ull)
{
    return PixelDigest(pixels.data(), pixels.size(), hash);
}

// A pixel block with its description, filled with a pattern.
struct Block {
    std::vector<uint16_t> pixels;
    SurfaceInfo info;

    Block(uint32_t width, uint32_t height, uint32_t seed = 7) : pixels(size_t(width) * height)
    {
        TestRandom random(seed);
        for (uint16_t& p : pixels)
            p = uint16_t(random.Next(0x10000));
        info = SurfaceInfo{width, height, pixels.data()};
    }
    Block(const Block& other) : pixels(other.pixels), info{other.info.width, other.info.height, pixels.data()} {}
    Block& operator=(const Block&) = delete;
};

// A picture with every kind of coverage: row 0 wholly solid, row 1 without
// runs, the others stretches of clear, solid and alpha pixels (alpha 0, 16,
// 32 and others) of varied lengths, runs of both kinds touching.
inline PlainPicture MakeTestPicture(uint32_t width, uint32_t height, uint32_t seed)
{
    TestRandom random(seed);
    PlainPicture picture{width, height, std::vector<uint16_t>(size_t(width) * height),
                         std::vector<uint8_t>(size_t(width) * height)};
    const uint8_t alphas[] = {0, 16, 32, 5, 27};
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t coverage = kPixelSolid;
        for (uint32_t x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            picture.colours[i] = uint16_t(random.Next(0x10000));
            if (y >= 2 && random.Next(3) == 0) {
                const uint32_t pick = random.Next(7);
                coverage = pick == 0 ? kPixelClear : pick == 1 ? kPixelSolid : alphas[pick - 2];
            }
            picture.coverage[i] = y == 1 ? kPixelClear : y == 0 ? kPixelSolid : coverage;
        }
    }
    return picture;
}

// The test picture encoded; its run-less row 1 points at row 0's end mark, a
// row whose first word ends it.
inline Sprite MakeTestSprite(uint32_t width, uint32_t height, uint16_t kind, uint32_t seed = 1)
{
    Sprite sprite = EncodeSprite(MakeTestPicture(width, height, seed), kind);
    sprite.lineTable[1] = sprite.lineTable[0] + 2 + width * OpaquePixelWords(kind);
    return sprite;
}

// Per-pixel decoding of a well-formed sprite, written independently of the
// drawing code.
inline PlainPicture DecodeSprite(const Sprite& sprite)
{
    PlainPicture out{sprite.width, sprite.height,
                     std::vector<uint16_t>(size_t(sprite.width) * sprite.height),
                     std::vector<uint8_t>(size_t(sprite.width) * sprite.height, kPixelClear)};
    const bool wide = sprite.kind >= 3;
    for (uint32_t y = 0; y < sprite.height; ++y) {
        if (sprite.lineTable[y] == 0xFFFFFFFF)
            continue;
        size_t at = sprite.lineTable[y];
        while (sprite.data[at] != 0xFFFF) {
            const uint32_t x0 = sprite.data[at];
            const uint32_t length = (sprite.data[at + 1] & 0x7FFF) + 1u;
            const bool alpha = sprite.data[at + 1] & 0x8000;
            at += 2;
            for (uint32_t i = 0; i < length; ++i) {
                const size_t o = size_t(y) * sprite.width + x0 + i;
                if (alpha) {
                    out.colours[o] = sprite.data[at];
                    out.coverage[o] = uint8_t(sprite.data[at + 1]);
                    at += wide ? 3 : 2;
                } else {
                    out.colours[o] = sprite.data[at + (wide ? 1 : 0)];
                    out.coverage[o] = kPixelSolid;
                    at += wide ? 2 : 1;
                }
            }
        }
    }
    return out;
}

// --- per-channel arithmetic, the plain way ------------------------------------

struct Channels {
    int32_t r, g, b;
};
inline Channels Split(uint16_t p) { return {p >> 11, (p >> 5) & 63, p & 31}; }
inline uint16_t Join(Channels c) { return uint16_t(c.r << 11 | c.g << 5 | c.b); }

inline int32_t FloorDiv32(int32_t v) { return v >= 0 ? v / 32 : -((-v + 31) / 32); }

// d + (s - d) * a / 32 per channel, rounded down.
inline uint16_t MixReference(uint16_t d, uint16_t s, int32_t a)
{
    const Channels cd = Split(d), cs = Split(s);
    return Join({cd.r + FloorDiv32((cs.r - cd.r) * a), cd.g + FloorDiv32((cs.g - cd.g) * a),
                 cd.b + FloorDiv32((cs.b - cd.b) * a)});
}

using OpaqueRule = std::function<uint16_t(uint16_t d, uint16_t s)>;
using AlphaRule = std::function<uint16_t(uint16_t d, uint16_t s, int32_t a)>;

inline uint16_t CopyReference(uint16_t, uint16_t s) { return s; }

// Draws a decoded picture pixel by pixel: sprite pixel (sx, sy) lands on
// (x + sx, y + sy) when that is inside the block and (sx, sy) inside part.
inline void ReferenceDraw(Block& dst, int32_t x, int32_t y, const PlainPicture& picture,
                          const OpaqueRule& opaque, const AlphaRule& alpha, Rect part = {0, 0, 1 << 30, 1 << 30})
{
    for (int32_t sy = 0; sy < int32_t(picture.height); ++sy) {
        for (int32_t sx = 0; sx < int32_t(picture.width); ++sx) {
            const int32_t dx = x + sx, dy = y + sy;
            if (dx < 0 || dy < 0 || dx >= int32_t(dst.info.width) || dy >= int32_t(dst.info.height))
                continue;
            if (sx < part.left || sy < part.top || sx >= part.right || sy >= part.bottom)
                continue;
            const size_t i = size_t(sy) * picture.width + size_t(sx);
            uint16_t& d = dst.pixels[size_t(dy) * dst.info.width + size_t(dx)];
            if (picture.coverage[i] == kPixelSolid)
                d = opaque(d, picture.colours[i]);
            else if (picture.coverage[i] != kPixelClear)
                d = alpha(d, picture.colours[i], picture.coverage[i]);
        }
    }
}

}  // namespace sprite_test
