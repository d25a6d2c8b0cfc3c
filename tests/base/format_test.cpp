#include <gtest/gtest.h>

#include <vector>

#include "base/format.h"
#include "base/tag.h"

namespace {

struct FormatCase {
    const char* fmt;
    std::vector<FormatArg> args;
    std::string expected;
};

void ExpectAll(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases)
        EXPECT_EQ(SafeFormat(c.fmt, c.args), c.expected) << c.fmt;
}

}  // namespace

TEST(SafeFormat, Conversions)
{
    const std::string general = "武將"_b5;
    ExpectAll({
        {"cap%0#4i.bmp", {5}, "cap0005.bmp"},
        {"cap%0#4i.bmp", {123456}, "cap123456.bmp"},
        {"%d|%i|%u", {-5, 7, -1}, "-5|7|4294967295"},
        {"%5d|%-5d|%05d|%+d|% d", {42, 42, -42, 3, 3}, "   42|42   |-0042|+3| 3"},
        {"%.3d|%.0d|%8.3d|%-+4d|", {7, 0, -7, 1}, "007||    -007|+1  |"},
        {"%x|%X|%#x|%#X|%#x", {255, 255, 255, 255, 0}, "ff|FF|0xff|0XFF|0"},
        {"%08X", {0xBEEF}, "0000BEEF"},
        {"%c%c", {'O', 'K'}, "OK"},
        {"[%s] [%6s] [%-6s] [%.2s]", {"ab", "ab", "ab", "abc"}, "[ab] [    ab] [ab    ] [ab]"},
        {"%s", {general}, general},
        {"%.3s", {general}, general.substr(0, 2)},  // never splits a character
        {"100%% %s", {"ok"}, "100% ok"},
        {"%d", {int32_t(-2147483647 - 1)}, "-2147483648"},
    });
}

TEST(SafeFormat, HostileFormatsPrintHarmlessly)
{
    ExpectAll({
        {"%d and %s", {1}, "1 and %s"},  // missing argument shown as written
        {"%s", {}, "%s"},
        {"50%", {}, "50%"},  // trailing lone '%'
        {"%-", {}, "%-"},
        {"%d", {"text"}, "0"},  // text where a number is expected
        {"%s", {12}, "12"},     // number where a text is expected
        {"%c", {"x"}, ""},
        {"%n%p%*d", {1}, "%n%p%*d"},   // unknown directives use no argument
        {"%s", {"%d%s%n"}, "%d%s%n"},  // inserted text is not re-read
        {"%99999999999d", {1}, std::string(1023, ' ') + "1"},  // width capped
        {"%.99999999s", {"ab"}, "ab"},
    });
}

// Only a known conversion left without an argument is counted: an unknown
// directive, a lone '%' or "%%" is not a missing argument.
TEST(SafeFormat, CountsConversionsWithoutArgument)
{
    ResetFormatMissingArguments();
    SafeFormat("%d %s", {1, "a"});
    SafeFormat("%n%p 50%% 50%", {});
    EXPECT_EQ(FormatMissingArguments(), 0u);
    SafeFormat("%d and %s", {1});
    SafeFormat("x %d", {});
    EXPECT_EQ(FormatMissingArguments(), 2u);
    EXPECT_EQ(LastFormatMissingArgument(), "x %d");
    ResetFormatMissingArguments();
    EXPECT_EQ(FormatMissingArguments(), 0u);
    EXPECT_EQ(LastFormatMissingArgument(), "");
}
