// Small font faces for the font and mark-up tests, and a per-pixel reference
// that draws a glyph from its coverage bitmap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "content/font_writer.h"
#include "engine/font.h"
#include "engine/surface.h"
#include "platform/platform.h"
#include "sprite_fixtures.h"

namespace font_test {

struct TestGlyph {
    uint16_t width;
    uint16_t rows;
    std::vector<uint8_t> coverage;  // width x rows, 0..32
};

// A glyph whose pixels cycle through full, partial and no coverage, so that
// misplaced or clipped runs show.
inline TestGlyph MakeTestGlyph(uint16_t width, uint16_t rows, uint32_t seed)
{
    TestGlyph glyph{width, rows, std::vector<uint8_t>(size_t(width) * rows)};
    const uint8_t values[] = {32, 0, 17, 32, 5, 0, 32, 26};
    for (size_t i = 0; i < glyph.coverage.size(); ++i)
        glyph.coverage[i] = values[(i * 7 + seed) % 8];
    return glyph;
}

// A face with its glyphs kept as coverage bitmaps for the reference.
struct TestFace {
    FontFace face;
    std::map<uint16_t, TestGlyph> glyphs;

    TestFace(int32_t half, int32_t full, int32_t lineHeight) : face(MakeFontFace("TEST"_tag, half, full, lineHeight)) {}

    void Add(uint16_t key, TestGlyph glyph)
    {
        AddGlyph(face, key, EncodeGlyph(glyph.width, glyph.rows, glyph.coverage));
        glyphs[key] = std::move(glyph);
    }

    // Writes the face and loads it into the font.
    void LoadInto(CBitmapFont& font, const std::string& path) const
    {
        ASSERT_TRUE(plat::WriteFileReplace(path, FontFaceBytes(face)));
        ASSERT_EQ(font.LoadFace(path), "中文"_tag);
    }
};

// The key of a two-byte character given as Big5 bytes.
inline uint16_t KeyOf(std::string_view big5) { return CharKey(uint8_t(big5[0]), uint8_t(big5[1])); }

inline const std::string kWu = "武"_b5;          // a two-byte character with a glyph
inline const std::string kJiang = "將"_b5;       // a two-byte character without one
inline const std::string kFullSpace = "\xA1\x40";  // the full-width space

// Face A: half-width advance 5, full-width 8, line height 10. Glyphs: A (3 wide),
// B (4), C (2), a (3), b (2), c (4), space (7), W (101), 武 (6) and the
// full-width space (9); 4 rows each, W 2.
inline TestFace MakeFaceA()
{
    TestFace f(5, 8, 10);
    f.Add('A', MakeTestGlyph(3, 4, 1));
    f.Add('B', MakeTestGlyph(4, 4, 2));
    f.Add('C', MakeTestGlyph(2, 4, 3));
    f.Add('a', MakeTestGlyph(3, 4, 4));
    f.Add('b', MakeTestGlyph(2, 4, 5));
    f.Add('c', MakeTestGlyph(4, 4, 6));
    f.Add(' ', MakeTestGlyph(7, 4, 7));
    f.Add('W', MakeTestGlyph(101, 2, 0));
    f.Add(KeyOf(kWu), MakeTestGlyph(6, 4, 0));
    f.Add(KeyOf(kFullSpace), MakeTestGlyph(9, 4, 1));
    return f;
}

// Face B: half 6, full 12, line height 14; A (5 wide, 6 rows) only.
inline TestFace MakeFaceB()
{
    TestFace f(6, 12, 14);
    f.Add('A', MakeTestGlyph(5, 6, 3));
    return f;
}

// Draws the glyph pixel by pixel at (x, y), clipped to the block.
inline void ReferenceGlyph(sprite_test::Block& dst, int32_t x, int32_t y, const TestGlyph& glyph, uint32_t colour)
{
    const uint16_t c = ColorRefTo565(colour);
    for (int32_t gy = 0; gy < glyph.rows; ++gy) {
        for (int32_t gx = 0; gx < glyph.width; ++gx) {
            const int32_t dx = x + gx, dy = y + gy;
            const uint8_t coverage = glyph.coverage[size_t(gy) * glyph.width + size_t(gx)];
            if (coverage == 0 || dx < 0 || dy < 0 || dx >= int32_t(dst.info.width) || dy >= int32_t(dst.info.height))
                continue;
            uint16_t& d = dst.pixels[size_t(dy) * dst.info.width + size_t(dx)];
            d = sprite_test::MixReference(d, c, coverage);
        }
    }
}

}  // namespace font_test
