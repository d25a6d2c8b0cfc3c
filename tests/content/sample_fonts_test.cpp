/*
 * Checks the glyphs built from Unifont and the sample cursor and fonts. The first test builds a
 * face in memory from the hex file, looks up the codes it must cover and renders one character at
 * another size. The second goes through the disk: it writes the samples into a temporary data
 * folder and reads them back with the engine's own animation player and bitmap font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/big5.h"
#include "content/sample_fonts.h"
#include "content/unifont_faces.h"
#include "engine/font.h"
#include "engine/surface.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"

TEST(UnifontFaces, CoverAsciiAndEveryBig5Character)
{
    UnifontGlyphs unifont;
    ASSERT_TRUE(unifont.Load(kUnifontHexFile)) << "the unifont package is needed";
    const FontFace face = BuildUnifontFace(unifont, 16, "c002"_tag);
    // Printable ASCII without the space, 0x21 to 0x7E, at half the width of a Big5 character.
    for (uint16_t c = 0x21; c < 0x7F; ++c) {
        ASSERT_NE(face.Find(c), nullptr) << c;
        EXPECT_EQ(face.Find(c)->width, 8);
    }
    // Every two-byte code but those that code page 950 maps to the Private Use
    // Area (C6A1..C8FE), which have no shape to draw.
    size_t big5 = 0;
    for (size_t i = 0; i < big5::kTableSize; ++i) {
        const uint16_t code = big5::kTable[i].big5;
        const uint32_t codePoint = big5::kTable[i].codePoint;
        if (code < 0x8000 || (codePoint >= 0xE000 && codePoint <= 0xF8FF))
            continue;
        ++big5;
        const Glyph* glyph = face.Find(CharKey(uint8_t(code >> 8), uint8_t(code)));
        ASSERT_NE(glyph, nullptr) << std::hex << code;
        EXPECT_EQ(glyph->rows, 16);
        // Full width, also where Unifont draws the shape half width (○, ╳):
        // columns of Big5 text line up by counting bytes.
        EXPECT_EQ(glyph->width, 16) << std::hex << code;
    }
    // Guards the loop above, which would pass without checking anything if the table were empty or
    // the filter skipped too much.
    EXPECT_GT(big5, 13000u);
    EXPECT_EQ(face.Find(CharKey(0xAA, 0x5A))->width, 16);  // 武
    EXPECT_EQ(face.lineHeight, 18);

    // Scaled, a character keeps its proportions and gains partial coverage.
    const Glyph glyph = unifont.Render(0x6B66, 12);  // 武
    EXPECT_EQ(glyph.width, 12);
    EXPECT_EQ(glyph.rows, 12);
    bool partial = false;
    // A byte strictly between 0 and 32 counts as partial coverage; one is enough.
    for (uint8_t b : glyph.runs)
        partial |= b > 0 && b < 32;
    EXPECT_TRUE(partial);
}

TEST(SampleFonts, TheWrittenCursorAndFacesLoad)
{
    TempDataDir dir;
    plat::headless::Reset();
    ASSERT_TRUE(content::WriteSampleCursorAndFonts(dir.Path()));

    // The same file must load both whole and streamed, and each pass frees its animation before
    // the next.
    for (bool streamed : {false, true}) {
        CAnimPlayer player;
        Animation cursor;
        ASSERT_EQ(player.Load(content::kCursorAnimationPath, cursor, streamed), 1);
        player.Attach(&cursor);
        for (Tag action : {"CR00"_tag, "CR01"_tag, "AUTO"_tag}) {
            player.SetAction(action);
            EXPECT_NE(player.GetSprite(), nullptr) << TagToString(action);
        }
        CSurface::FreeAnimation(cursor);
    }

    std::vector<uint16_t> pixels(200 * 40, 0);
    const SurfaceInfo block{200, 40, pixels.data()};
    for (const content::SampleFont& sample : content::kSampleFonts) {
        CBitmapFont font;
        ASSERT_EQ(font.LoadFace(sample.facePath), "中文"_tag) << sample.facePath;
        const Rect size = font.MeasureText("A" + std::string("武將"_b5), 0, 5);
        // One half-width letter and two full-width characters: at size 16 that is 8 + 32 = 40.
        EXPECT_EQ(size.right, sample.size / 2 + 2 * sample.size) << sample.facePath;
        font.DrawString(block, 0, 0, std::string("武將"_b5), 0xFFFFFF, 0);
    }
    // The block is not cleared between fonts, so this shows only that at least one of them drew
    // something.
    EXPECT_NE(std::count(pixels.begin(), pixels.end(), 0), long(pixels.size()));
}
