#include <gtest/gtest.h>

#include "engine/markup.h"
#include "font_fixtures.h"
#include "tests/support/temp_dir.h"

using font_test::kWu;
using sprite_test::Block;

namespace {

// The runs' texts, for comparison.
std::vector<std::string> Texts(const CMarkupText& text)
{
    std::vector<std::string> out;
    for (const MarkupRun& run : text.Runs())
        out.push_back(run.text);
    return out;
}

std::vector<std::string> Parse(std::string_view markup)
{
    CMarkupText text;
    text.SetText(markup);
    return Texts(text);
}

MarkupStyle StyleOf(std::string_view tags)
{
    CMarkupText text;
    text.SetText(std::string(tags) + "x");
    return text.Runs().empty() ? MarkupStyle{} : text.Runs()[0].style;
}

// Two fonts: "f001" with face A (line height 10) and "f002" with face B (14).
class Markup : public testing::Test {
protected:
    void SetUp() override
    {
        m_fonts.resize(3);
        m_fonts[0].code = "f001"_tag;
        m_faceA.LoadInto(m_fonts[0].font, "a.fnt");
        m_fonts[1].code = "f002"_tag;
        m_faceB.LoadInto(m_fonts[1].font, "b.fnt");
        m_fonts[2].code = "none"_tag;  // a font without a face
        m_text.Init(&m_fonts);
    }
    void TearDown() override { m_text.Clear(); }

    const CBitmapFont& A() const { return m_fonts[0].font; }
    const CBitmapFont& B() const { return m_fonts[1].font; }

    TempDataDir m_dir;
    font_test::TestFace m_faceA = font_test::MakeFaceA();
    font_test::TestFace m_faceB = font_test::MakeFaceB();
    FontTable m_fonts;
    CMarkupText m_text;
};

}  // namespace

TEST(MarkupParse, TagsSetTheStyle)
{
    const MarkupStyle a = StyleOf("~font c002~~frgb 255,0,0~");
    EXPECT_EQ(a.fontCode, "c002"_tag);
    EXPECT_EQ(a.textColour, 255u);
    EXPECT_EQ(StyleOf("~FONT C002~").fontCode, "C002"_tag);  // the word in any case, the code as written
    EXPECT_EQ(StyleOf("~FRGB 1,2,3~").textColour, 1u + 2u * 256 + 3u * 65536);
    EXPECT_EQ(StyleOf("~srgb 0x10,010,7~").shadowColour, 16u + 8u * 256 + 7u * 65536);  // C integers
    EXPECT_EQ(StyleOf("~frgb (1, 2, 3)~").textColour, 1u + 2u * 256 + 3u * 65536);
    EXPECT_EQ(StyleOf("~frgb 5~").textColour, 5u);  // missing numbers are 0
    EXPECT_EQ(StyleOf("~tpos -3,4~").textX, -3);
    EXPECT_EQ(StyleOf("~tpos -3,4~").textY, 4);
    EXPECT_EQ(StyleOf("~spos 2~").shadowY, 0);
    EXPECT_EQ(StyleOf("~lineh 013~").lineSpacing, 13);  // decimal
    EXPECT_EQ(StyleOf("~center~").align, 1);
    EXPECT_EQ(StyleOf("~center~~left~").align, 0);
    EXPECT_EQ(StyleOf("~Right~").align, 2);
    const MarkupStyle unknown = StyleOf("~bold 1~~font~");
    EXPECT_EQ(unknown.fontCode, 0u);
    EXPECT_EQ(unknown.align, 0);

    MarkupStyle style;
    EXPECT_EQ(ParseMarkupTag("~clip 12~", style), 12);
    EXPECT_EQ(ParseMarkupTag("~clip 1~", style), 0);
    EXPECT_EQ(ParseMarkupTag("~clip~", style), 0);
}

TEST(MarkupParse, RunsAndLineBreaks)
{
    CMarkupText text;
    text.SetText("~font c002~~frgb 255,0,0~AB");
    ASSERT_EQ(text.Runs().size(), 1u);
    EXPECT_EQ(text.Runs()[0].text, "AB");
    EXPECT_EQ(text.Runs()[0].style.fontCode, "c002"_tag);

    // A line break right after a tag makes no line; after text it ends the run.
    EXPECT_EQ(Parse("~left~\r\nAB\r\nCD~lineh 2~\r\nEF\n"), (std::vector<std::string>{"AB\r\n", "CD", "EF\n"}));
    // A tag ends the run before it; a trail byte "~" inside a tag does not close it.
    const std::string cai = "才"_b5;  // A4 7E
    EXPECT_EQ(Parse("A~frgb 1,1,1" + cai + "~" + kWu + "~"), (std::vector<std::string>{"A", kWu}));
    EXPECT_EQ(Parse(cai + "B"), (std::vector<std::string>{cai + "B"}));
    // A tag's offset goes with the run after it only.
    CMarkupText offsets;
    offsets.SetText("~tpos 5,6~AB\r\nCD~frgb 1,0,0~EF");
    ASSERT_EQ(offsets.Runs().size(), 3u);
    EXPECT_EQ(offsets.Runs()[0].style.textX, 5);
    EXPECT_EQ(offsets.Runs()[1].style.textX, 0);
    EXPECT_EQ(offsets.Runs()[2].style.textColour, 1u);
}

TEST(MarkupParse, MalformedTextStopsAtItsEnd)
{
    const std::string cases[] = {
        "AB~font c0",          // an unclosed tag
        "AB~frgb~C",           // a tag without numbers
        "~tpos 4~C",           // a tag with one number of two
        "AB" + kWu.substr(0, 1),  // a lone lead byte
        "~" + kWu.substr(0, 1),   // a lone lead byte inside a tag
        "~clip 3~" + kWu + kWu + "A" + kWu.substr(0, 1),
        "~",
        "",
    };
    for (const std::string& c : cases) {
        std::vector<char> exact(c.begin(), c.end());  // nothing past the end to read
        CMarkupText text;
        text.SetText(std::string_view(exact.data(), exact.size()));
        for (const MarkupRun& run : text.Runs())
            EXPECT_FALSE(run.text.empty()) << c;
    }
    EXPECT_EQ(Parse("AB~font c0"), (std::vector<std::string>{"AB"}));
    EXPECT_EQ(StyleOf("~tpos 4~").textX, 4);
}

TEST(MarkupParse, WrapAtTheClipWidth)
{
    const std::string letters = "abcdefghijklmnopqrstuvwxy";
    EXPECT_EQ(Parse("~clip 10~" + letters),
              (std::vector<std::string>{"abcdefghij\r\n", "klmnopqrst\r\n", "uvwxy"}));
    // A two-byte character that would straddle byte 10 moves to the next line.
    EXPECT_EQ(Parse("~clip 10~123456789" + kWu + "A"),
              (std::vector<std::string>{"123456789\r\n", kWu + "A"}));
    // Two runs on one line of 6 and 5 bytes: the second is cut after 4.
    EXPECT_EQ(Parse("~clip 10~abcdef~frgb 1,1,1~ghijk"),
              (std::vector<std::string>{"abcdef", "ghij\r\n", "k"}));
    // A line break starts the count again; an empty line is dropped.
    EXPECT_EQ(Parse("~clip 5~abc\r\ndefg"), (std::vector<std::string>{"abc\r\n", "defg"}));
    EXPECT_EQ(Parse("~clip 4~ab\r\n\r\ncd"), (std::vector<std::string>{"ab\r\n", "cd"}));
    // The cut runs keep the whole style.
    CMarkupText text;
    text.SetText("~clip 3~~tpos 2,3~~frgb 9,0,0~abcdefg");
    ASSERT_EQ(text.Runs().size(), 3u);
    for (const MarkupRun& run : text.Runs()) {
        EXPECT_EQ(run.style.textColour, 9u);
        EXPECT_EQ(run.style.textX, 2);
    }
    text.Clear();
    EXPECT_TRUE(text.Runs().empty());
}

TEST_F(Markup, DrawsRunsSideBySideOnTheLineBottom)
{
    Block block(60, 40), expected(block);
    m_text.SetText("hidden ~font f001~~frgb 255,255,255~A~font f002~~frgb 0,0,255~A~font zzzz~gone~font f001~B");
    m_text.SetPen(10, 5);
    m_text.Draw(block.info);
    // Text without a known font is neither drawn nor measured; f002's A is 14 high,
    // so the f001 runs sit 4 lower.
    A().DrawString(expected.info, 10, 9, "A", 0xFFFFFF, 0);
    B().DrawString(expected.info, 13, 5, "A", 0xFF0000, 0);
    A().DrawString(expected.info, 18, 9, "B", 0xFF0000, 0);  // the colour goes on
    EXPECT_EQ(block.pixels, expected.pixels);
    EXPECT_EQ(m_text.PenX(), 0);
    EXPECT_EQ(m_text.PenY(), 0);
}

TEST_F(Markup, LinesAlignAndSpace)
{
    Block block(260, 60), expected(block);
    m_text.SetText("~font f001~~center~~lineh 3~~frgb 255,255,255~W\r\nAC\r\n~right~A");
    m_text.SetPen(200, 2);
    m_text.Draw(block.info);
    A().DrawString(expected.info, 150, 2, "W\r\n", 0xFFFFFF, 0);   // 101 wide at pen 200: starts at 150
    A().DrawString(expected.info, 198, 15, "AC\r\n", 0xFFFFFF, 0);  // down by 10 + 3
    A().DrawString(expected.info, 197, 28, "A", 0xFFFFFF, 0);       // right-aligned
    EXPECT_EQ(block.pixels, expected.pixels);
}

TEST_F(Markup, TextOffsetsMoveThePen)
{
    Block block(80, 60), expected(block);
    m_text.SetText("~font f001~~tpos 4,3~~frgb 255,255,255~A~tpos 20,10~B\r\nC");
    m_text.SetPen(10, 5);
    m_text.Draw(block.info);
    A().DrawString(expected.info, 14, 8, "A", 0xFFFFFF, 0);    // the first offset moves the start
    A().DrawString(expected.info, 34, 18, "B\r\n", 0xFFFFFF, 0);  // a later one moves the pen, x and y
    A().DrawString(expected.info, 34, 28, "C", 0xFFFFFF, 0);   // the next line starts at the moved pen
    EXPECT_EQ(block.pixels, expected.pixels);
}

TEST_F(Markup, Shadows)
{
    struct Case {
        std::string tags;
        std::vector<std::pair<int32_t, int32_t>> shadowAt;
    };
    const std::vector<std::pair<int32_t, int32_t>> outline = {{1, 1}, {-1, -1}, {1, -1}, {-1, 1},
                                                              {1, 0}, {-1, 0}, {0, 1},  {0, -1}};
    const Case cases[] = {
        {"~srgb 0,0,255~~spos 2,2~", {{2, 2}}},
        {"~srgb 0,0,255~~spos 2,0~", outline},  // one component zero: the outline
        {"~srgb 0,0,255~", outline},
        {"~srgb 0,0,0~~spos 2,2~", {}},  // colour 0: no shadow
    };
    for (const Case& c : cases) {
        Block block(40, 30), expected(block);
        m_text.SetText("~font f001~~frgb 0,255,0~" + c.tags + "AB");
        m_text.SetPen(10, 10);
        m_text.Draw(block.info);
        for (const auto& [dx, dy] : c.shadowAt)
            A().DrawString(expected.info, 10 + dx, 10 + dy, "AB", 0xFF0000, 0);
        A().DrawString(expected.info, 10, 10, "AB", 0x00FF00, 0);
        EXPECT_EQ(block.pixels, expected.pixels) << c.tags;
    }
}

TEST_F(Markup, APenNotSetAgainDrawsAtTheTopLeft)
{
    m_text.SetText("~font f001~~frgb 255,255,255~AB");
    Block first(40, 30), second(40, 30), expected(first);
    m_text.SetPen(15, 12);
    m_text.Draw(first.info);
    m_text.Draw(second.info);
    A().DrawString(expected.info, 0, 0, "AB", 0xFFFFFF, 0);
    EXPECT_EQ(second.pixels, expected.pixels);
    EXPECT_NE(first.pixels, expected.pixels);
}

TEST_F(Markup, NothingWithoutFontsOrRuns)
{
    Block block(40, 30), expected(block);
    m_text.SetPen(3, 4);
    m_text.Draw(block.info);  // no runs: the pen is kept
    EXPECT_EQ(m_text.PenX(), 3);
    m_text.SetText("~font none~~frgb 255,255,255~AB\r\n~font f003~CD");
    m_text.Draw(block.info);
    EXPECT_EQ(block.pixels, expected.pixels);
    CMarkupText unbound;
    unbound.SetText("~font f001~AB");
    unbound.SetPen(3, 4);
    unbound.Draw(block.info);
    EXPECT_EQ(unbound.PenX(), 3);
    EXPECT_EQ(block.pixels, expected.pixels);
}
