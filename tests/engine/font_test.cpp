#include <gtest/gtest.h>

#include "base/bytes.h"
#include "font_fixtures.h"
#include "tests/support/temp_dir.h"

using font_test::KeyOf;
using font_test::kFullSpace;
using font_test::kJiang;
using font_test::kWu;
using sprite_test::Block;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class Fonts : public testing::Test {
protected:
    void SetUp() override { m_face.LoadInto(m_font, "face.fnt"); }

    // The block with the glyph of `key` drawn the reference way at (x, y).
    void Expect(Block& expected, uint16_t key, int32_t x, int32_t y, uint32_t colour = kWhite)
    {
        font_test::ReferenceGlyph(expected, x, y, m_face.glyphs.at(key), colour);
    }

    TempDataDir m_dir;
    font_test::TestFace m_face = font_test::MakeFaceA();
    CBitmapFont m_font;
};

}  // namespace

TEST_F(Fonts, LoadKeepsTheFaceAndAFailedLoadChangesNothing)
{
    const FontFace* face = m_font.CurrentFace();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->code, "TEST"_tag);
    EXPECT_EQ(face->halfWidthAdvance, 5);
    EXPECT_EQ(face->fullWidthAdvance, 8);
    EXPECT_EQ(face->lineHeight, 10);
    EXPECT_EQ(face->glyphs.size(), m_face.face.glyphs.size());
    EXPECT_EQ(face->Find('B')->width, 4);
    EXPECT_EQ(face->Find('Z'), nullptr);

    EXPECT_EQ(m_font.LoadFace("missing.fnt"), 0u);
    EXPECT_EQ(m_font.CurrentFace(), face);
    m_font.ResetFace();
    EXPECT_EQ(m_font.CurrentFace(), nullptr);
    m_face.LoadInto(m_font, "face.fnt");  // a second slot
    m_font.FreeFaces();
    EXPECT_EQ(m_font.CurrentFace(), nullptr);
}

TEST_F(Fonts, DamagedFacesAreRefused)
{
    const std::vector<uint8_t> good = FontFaceBytes(m_face.face);
    auto corrupt = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    const size_t glyphsAt = 20 + 131072 + 2;          // the first glyph record ('A': 3 wide, 4 rows)
    const size_t runsAt = glyphsAt + 4 + 2 * 4 + 2;  // its run data
    const std::vector<std::vector<uint8_t>> damaged = {
        {good.begin(), good.begin() + 19},
        {good.begin(), good.begin() + 131000},
        {good.begin(), good.begin() + long(glyphsAt) + 5},
        {good.begin(), good.end() - 1},
        corrupt(20 + 2 * 'Z', 200),           // an index entry past the glyph count
        corrupt(glyphsAt + 4, 0xF0),          // a row offset past the run data
        corrupt(runsAt + 1, 250),             // a run longer than the data
        corrupt(glyphsAt + 12, 3),            // run data cut short: the rows do not end
    };
    CBitmapFont font;
    for (size_t i = 0; i < damaged.size(); ++i) {
        ASSERT_TRUE(plat::WriteFileReplace("bad.fnt", damaged[i]));
        EXPECT_EQ(font.LoadFace("bad.fnt"), 0u) << i;
        EXPECT_EQ(font.CurrentFace(), nullptr) << i;
    }
}

// A glyph record's rows must end inside its run data: the end mark may be its
// last byte, but a run start there (no length byte) or a row walking onto
// the end of the data is refused.
TEST(ReadGlyph, RowsEndInsideTheRunData)
{
    struct Case {
        std::vector<uint16_t> rowOffsets;
        std::vector<uint8_t> runs;
        bool ok;
    };
    const Case cases[] = {
        {{0, 4}, {1, 1, 32, 0xFF, 0xFF}, true},            // the second row: an end mark as the last byte
        {{0xFFFF, 0}, {0, 2, 9, 9, 0xFF}, true},           // an empty row
        {{0, 4}, {0xFF, 0, 1, 5, 7}, false},               // a run start as the last byte
        {{0}, {0, 2, 9, 9}, false},                        // the run ends the data, no end mark
        {{0}, {0, 3, 9, 9}, false},                        // the run runs past the data
        {{5}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},      // an offset at the end of the data
        {{0}, {}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ByteWriter w;
        w.U16(3);
        w.U16(uint16_t(cases[i].rowOffsets.size()));
        for (uint16_t offset : cases[i].rowOffsets)
            w.U16(offset);
        w.U16(uint16_t(cases[i].runs.size()));
        w.Bytes(std::span<const uint8_t>(cases[i].runs));
        ByteReader in(w.Data());
        Glyph glyph;
        EXPECT_EQ(ReadGlyph(in, glyph), cases[i].ok) << i;
    }
}

TEST_F(Fonts, DrawStringPlacesGlyphsAndAdvances)
{
    struct Case {
        std::string text;
        int32_t spacing;
        std::vector<std::pair<uint16_t, std::pair<int32_t, int32_t>>> glyphs;  // key at (x, y)
        PenPos end;
    };
    const Case cases[] = {
        // CR returns to the start x one line height plus the spacing lower; LF changes nothing.
        {"AB\r\nC", 2, {{'A', {10, 5}}, {'B', {13, 5}}, {'C', {10, 17}}}, {12, 17}},
        // A space advances by the half-width advance, the glyph there notwithstanding;
        // a character without glyph by the half-width advance.
        {"A Z\nA", 0, {{'A', {10, 5}}, {'A', {23, 5}}}, {26, 5}},
        // The full-width space by the full-width advance, its glyph notwithstanding;
        // a two-byte character without glyph likewise.
        {kWu + kFullSpace + kJiang + "A", 0, {{KeyOf(kWu), {10, 5}}, {'A', {32, 5}}}, {35, 5}},
        {"", 0, {}, {10, 5}},
    };
    for (const Case& c : cases) {
        Block block(60, 30), expected(block);
        const PenPos end = m_font.DrawString(block.info, 10, 5, c.text, kWhite, c.spacing);
        for (const auto& [key, at] : c.glyphs)
            Expect(expected, key, at.first, at.second);
        EXPECT_EQ(block.pixels, expected.pixels) << c.text;
        EXPECT_EQ(end.x, c.end.x) << c.text;
        EXPECT_EQ(end.y, c.end.y) << c.text;
    }
}

TEST_F(Fonts, ALoneLeadByteEndsTheText)
{
    const std::string text = "A" + kWu.substr(0, 1);
    std::vector<char> exact(text.begin(), text.end());  // no terminator to read past
    const std::string_view view(exact.data(), exact.size());
    Block block(20, 10);
    EXPECT_EQ(m_font.DrawString(block.info, 0, 0, view, kWhite, 0).x, 3);
    EXPECT_EQ(m_font.MeasureText(view, 0, 5).right, 3);
    EXPECT_EQ(m_font.DrawText(block.info, 10, 0, view, kWhite, 1, 0).x, 10);
}

TEST_F(Fonts, GlyphsAreClippedAtEveryEdge)
{
    const int32_t places[][2] = {{-2, 3}, {-1, -3}, {18, 8}, {5, 9}, {-7, 2}, {40, 2}, {5, -20}};
    for (const auto& [x, y] : places) {
        Block block(20, 10), expected(block);
        DrawGlyph(block.info, x, y, *m_font.CurrentFace()->Find('c'), 0x00FF8040);
        Expect(expected, 'c', x, y, 0x00FF8040);
        EXPECT_EQ(block.pixels, expected.pixels) << x << "," << y;
    }
}

TEST_F(Fonts, GlyphColourIsTheColorRefPacked)
{
    CBitmapFont font;
    font_test::TestFace face(5, 8, 10);
    face.Add('x', font_test::TestGlyph{2, 1, {32, 16}});
    face.LoadInto(font, "x.fnt");
    std::vector<uint16_t> pixels(2, 0);
    font.DrawString(SurfaceInfo{2, 1, pixels.data()}, 0, 0, "x", 0x000000FF, 0);  // red in the low byte
    EXPECT_EQ(pixels[0], 0xF800);
    EXPECT_EQ(pixels[1], 0x7800);
}

TEST_F(Fonts, AlignedTextCentresOrRightAlignsEachLine)
{
    struct Case {
        int32_t align;
        int32_t firstX;   // "AC" is 5 wide
        int32_t secondX;  // "A" is 3 wide
    };
    for (const Case& c : {Case{1, 98, 99}, Case{2, 95, 97}}) {
        Block block(120, 40), expected(block);
        const PenPos end = m_font.DrawText(block.info, 100, 4, "AC\rA", kWhite, c.align, 3);
        Expect(expected, 'A', c.firstX, 4);
        Expect(expected, 'C', c.firstX + 3, 4);
        Expect(expected, 'A', c.secondX, 17);
        EXPECT_EQ(block.pixels, expected.pixels) << c.align;
        EXPECT_EQ(end.x, 100);
        EXPECT_EQ(end.y, 17);
    }
    Block block(120, 40);
    EXPECT_EQ(m_font.DrawText(block.info, 100, 4, "AC\r", kWhite, 1, 3).y, 4);  // ends with CR: the given y
    const PenPos left = m_font.DrawText(block.info, 100, 4, "AC", kWhite, 0, 3);
    EXPECT_EQ(left.x, 105);
}

TEST_F(Fonts, MeasureText)
{
    struct Case {
        std::string text;
        int32_t start, count;
        Rect expected;
    };
    const Case cases[] = {
        {"", 0, 10, {0, 0, 0, 10}},
        {"a\rbc", 0, 10, {0, 0, 6, 20}},
        {"abc", 0, 2, {0, 0, 5, 10}},           // cut after a byte count
        {"a b", 0, 9, {0, 0, 12, 10}},          // a space measures by its glyph
        {"AZ" + kJiang, 0, 9, {0, 0, 16, 10}},  // no glyph: the advances
        {"A" + kWu, 0, 2, {0, 0, 9, 10}},       // a count that cuts a pair still takes it whole
        {"ab\rc", 3, 9, {0, 10, 5, 20}},        // the caret at the start position
        {"abc", 1, 9, {3, 0, 9, 10}},
        {"abc", 7, 9, {5, 0, 9, 10}},           // a start past the end: the place before the last byte
        {"abc", -1, 9, {0, 0, 0, 0}},
        {"abc", 0, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect r = m_font.MeasureText(c.text, c.start, c.count);
        EXPECT_EQ(r.left, c.expected.left) << c.text << " " << c.start;
        EXPECT_EQ(r.top, c.expected.top) << c.text << " " << c.start;
        EXPECT_EQ(r.right, c.expected.right) << c.text << " " << c.start;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.text << " " << c.start;
    }
}

TEST_F(Fonts, WithoutAFaceNothingIsDrawnOrMeasured)
{
    CBitmapFont font;
    Block block(20, 10), expected(block);
    const PenPos end = font.DrawString(block.info, 3, 4, "ABC", kWhite, 0);
    EXPECT_EQ(end.x, 3);
    EXPECT_EQ(end.y, 4);
    EXPECT_EQ(font.DrawText(block.info, 3, 4, "AB\rC", kWhite, 1, 0).y, 4);
    EXPECT_EQ(block.pixels, expected.pixels);
    const Rect r = font.MeasureText("ABC", 0, 3);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.bottom, 0);
}
