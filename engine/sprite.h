// Run-length-encoded RGB565 pictures, picture collections and the alpha blend.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "base/tag.h"

// Run data of one row, from the row's line-table entry on:
//   x0 (kRunEnd ends the row), header (bits 0..14 length - 1, kAlphaRun marks
//   an alpha run), then length pixels in the layout of the sprite's kind:
//     kinds 0..2:   opaque: colour            alpha: colour, alpha 0..32
//     kinds 3 up:   opaque: unused, colour    alpha: colour, alpha 0..32, unused
// Runs of a row come in increasing x0; pixels no run covers are transparent.
// Every run lies within the sprite's width (CSurface::ReadSprite refuses any
// other), which the drawing routines rely on.
inline constexpr uint32_t kEmptyRow = 0xFFFFFFFF;  // line-table entry of a row without runs
inline constexpr uint16_t kRunEnd = 0xFFFF;
inline constexpr uint16_t kAlphaRun = 0x8000;
inline constexpr uint16_t kRunLengthMask = 0x7FFF;
inline constexpr uint16_t kFirstWideKind = 3;

constexpr bool IsWideKind(uint16_t kind) { return kind >= kFirstWideKind; }
constexpr uint32_t OpaquePixelWords(uint16_t kind) { return IsWideKind(kind) ? 2 : 1; }
constexpr uint32_t AlphaPixelWords(uint16_t kind) { return IsWideKind(kind) ? 3 : 2; }

struct Sprite {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t kind = 0;
    std::vector<uint32_t> lineTable;  // height entries: word index of the row's first run, or kEmptyRow
    uint32_t dataWords = 0;           // data.size(); streamed animation frames: the frame's place in the file
    std::vector<uint16_t> data;       // the run data; empty: the sprite draws nothing
    Tag id = 0;
    int32_t offsetX = 0;              // draw offsets: callers that place a picture by its anchor add them
    int32_t offsetY = 0;
};

// A picture collection: sprites looked up by id. Filled whole by a load
// (CSurface::LoadImageSet / ReadImageSet) or by Assign; emptied by
// CSurface::FreeImageSet.
class CImageSet {
public:
    int32_t GetSize() const { return int32_t(m_sprites.size()); }
    bool IsEmpty() const { return m_sprites.empty(); }
    Sprite& operator[](int32_t i) { return m_sprites[size_t(i)]; }
    const Sprite& operator[](int32_t i) const { return m_sprites[size_t(i)]; }
    auto begin() { return m_sprites.begin(); }
    auto end() { return m_sprites.end(); }
    auto begin() const { return m_sprites.begin(); }
    auto end() const { return m_sprites.end(); }

    // Replaces the sprites; the old ones are freed. An empty list leaves no array.
    void Assign(std::vector<Sprite>&& sprites)
    {
        m_sprites = std::move(sprites);
        if (m_sprites.empty())
            m_sprites.shrink_to_fit();
    }

private:
    std::vector<Sprite> m_sprites;
};

// --- the alpha blend, on the spread form of a pixel --------------------------
// A pixel p spreads to (p | p << 16) & kSpreadMask: green in bits 21..26, red in
// 11..15, blue in 0..4, with free bits between them so that one multiplication
// weighs all three channels. All arithmetic is unsigned 32-bit and wraps.

inline constexpr uint32_t kSpreadMask = 0x07E0F81F;

// Marks a whole-frame pixel loop to be built for wider vectors as well, the
// version taken when the program starts on a processor that has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZOV_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define ZOV_WIDE_VECTORS
#endif

constexpr uint32_t SpreadPixel(uint16_t p) { return (p | uint32_t(p) << 16) & kSpreadMask; }
constexpr uint16_t PackPixel(uint32_t v) { return uint16_t(v | v >> 16); }

// D + (S - D) * a / 32 on spread values; a 0..32 (32 gives S, 0 gives D).
constexpr uint32_t BlendSpread(uint32_t d, uint32_t s, uint32_t a)
{
    return (d + (((s - d) * a) >> 5)) & kSpreadMask;
}

// Blends colour s into pixel d with alpha a (0..32).
constexpr uint16_t Blend565(uint16_t d, uint16_t s, uint32_t a)
{
    return PackPixel(BlendSpread(SpreadPixel(d), SpreadPixel(s), a));
}
