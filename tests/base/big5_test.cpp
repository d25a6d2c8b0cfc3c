/*
 * Checks the Big5 and tag literals and the run-time text helpers, taking iconv's CP950 conversion
 * as the reference for whole strings. Other cases spell out their bytes to reach character
 * boundaries and a lead byte left alone at the end of a text. The tests share no state.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "base/big5.h"
#include "base/tag.h"

namespace {

// The CP950 bytes iconv gives for a UTF-8 text ("" when it cannot convert).
std::string IconvCp950(const std::string& utf8)
{
    iconv_t cd = iconv_open("CP950", "UTF-8");
    if (cd == (iconv_t)-1)
        return "";
    std::string in = utf8;
    // No character needs more than two CP950 bytes, so twice the UTF-8 length cannot run out.
    std::string out(in.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (rc == (size_t)-1)
        return "";
    out.resize(out.size() - outLeft);
    return out;
}

// Takes ints so that values such as 0xA4 fit the braces; a list of signed char would reject them
// as narrowing.
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(char(b));
    return s;
}

}  // namespace

TEST(Big5Literal, MatchesIconv)
{
    struct Case {
        std::string literal;
        const char* utf8;
    };
    const Case cases[] = {
        {std::string("武將"_b5), "武將"},
        {std::string("攻佔 "_b5), "攻佔 "},
        {std::string("結束"_b5), "結束"},
        {std::string("自己電腦玩家隱藏"_b5), "自己電腦玩家隱藏"},
        {std::string("銀兩糧草名望卡片寶箱"_b5), "銀兩糧草名望卡片寶箱"},
        {std::string("功人入許"_b5), "功人入許"},
        {std::string("Script Error Read!!!"_b5), "Script Error Read!!!"},
        {std::string("，。「」（）"_b5), "，。「」（）"},
        {std::string("第%i關"_b5), "第%i關"},
    };
    for (const Case& c : cases) {
        std::string expected = IconvCp950(c.utf8);
        // A failed conversion gives an empty text; stop here rather than compare against it.
        ASSERT_FALSE(expected.empty()) << c.utf8;
        EXPECT_EQ(c.literal, expected) << c.utf8;
    }
}

TEST(Big5Literal, TagByteOrder)
{
    constexpr Tag walk = "WALK"_tag;
    EXPECT_EQ(walk, 0x4B4C4157u);
    EXPECT_EQ(TagByte(walk, 0), 0x57);
    EXPECT_EQ(TagByte(walk, 3), 0x4B);
    EXPECT_EQ(TagToString(walk), "WALK");
    EXPECT_EQ(TagFromBytes("WALK"), walk);

    constexpr Tag general = "武將"_tag;
    EXPECT_EQ(TagToString(general), IconvCp950("武將"));
    // Short text fills the missing bytes with zero, and turning the tag back drops them.
    EXPECT_EQ(TagFromBytes("AB"), MakeTag('A', 'B', 0, 0));
    EXPECT_EQ(TagToString(MakeTag('A', 'B', 0, 0)), "AB");
}

TEST(Big5Walker, StepsByCharacterAndStopsOnLoneLeadByte)
{
    std::string text = "A"_b5;
    text += std::string("武"_b5);
    text.push_back(char(0xA4));  // lead byte with nothing after it
    big5::Walker w(text);
    EXPECT_EQ(w.Next(), 'A');
    EXPECT_EQ(w.PeekLen(), 2u);
    EXPECT_EQ(w.Next(), big5::CharCode(std::string("武"_b5), 0));
    EXPECT_EQ(w.PeekLen(), 1u);
    EXPECT_EQ(w.Next(), 0xA4);
    EXPECT_TRUE(w.AtEnd());
    // A read at the end gives 0 and does not move the position.
    EXPECT_EQ(w.Next(), 0);
    EXPECT_EQ(w.Pos(), text.size());
}

TEST(Big5Text, LowerAsciiLeavesTrailBytesAlone)
{
    // "人" is A4 48: its trail byte is an ASCII 'H'.
    std::string person = "人"_b5;
    ASSERT_EQ(person, Bytes({0xA4, 0x48}));
    // Z and Q on either side show that lowering resumes right after the pair.
    std::string text = "AbZ" + person + "Q";
    EXPECT_EQ(big5::LowerAscii(text), "abz" + person + "q");
    std::string lone = Bytes({'X', 0xC1});
    EXPECT_EQ(big5::LowerAscii(lone), Bytes({'x', 0xC1}));
}

TEST(Big5Text, ClampToCharBoundary)
{
    std::string text = "A" + std::string("武將"_b5);  // 5 bytes: A, pair, pair
    // Indexed by max: 2 falls inside the first pair and backs up to 1, 4 backs up to 3, and 6
    // exceeds the text and gives its length, 5.
    const size_t expected[] = {0, 1, 1, 3, 3, 5, 5};
    for (size_t max = 0; max < 7; ++max)
        EXPECT_EQ(big5::ClampToCharBoundary(text, max), expected[max]) << max;
    // A final lead byte has no pair to split, so it is kept.
    std::string lone = Bytes({'A', 0xA4});
    EXPECT_EQ(big5::ClampToCharBoundary(lone, 2), 2u);
}

TEST(Big5Text, Utf8RoundTripAndUnknowns)
{
    const char* utf8 = "武將 Lv.3，攻佔「許昌」";
    std::string big5Text = big5::FromUtf8(utf8);
    EXPECT_EQ(big5Text, IconvCp950(utf8));
    EXPECT_EQ(big5::ToUtf8(big5Text), utf8);
    // No CP950 code (an emoji, a lone continuation byte) and a lone lead byte.
    EXPECT_EQ(big5::FromUtf8("a\xF0\x9F\x98\x80" "b\x80"), "a?b?");
    EXPECT_EQ(big5::ToUtf8(Bytes({'x', 0xA4})), "x?");
}
