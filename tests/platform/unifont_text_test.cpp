// The message box's text drawn from Unifont's hex glyphs: glyph bits placed
// left to right, each line below the last without overlap, a missing glyph
// boxed and reported; and every character of the start-up message found in
// the installed font.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "content/unifont_faces.h"
#include "platform/unifont_text.h"

namespace {

// "A": 8 wide, its left column inked on every row; U+555F (啟): 16 wide,
// row r inked at column r only (a diagonal); U+0020: blank.
std::string Fixture()
{
    std::string font = "0020:00000000000000000000000000000000\n";
    font += "0041:";
    for (int r = 0; r < 16; ++r)
        font += "80";
    font += "\r\n";
    std::string diagonal;
    for (int r = 0; r < 16; ++r) {
        char row[5];
        std::snprintf(row, sizeof row, "%04X", 0x8000u >> r);
        diagonal += row;
    }
    return font + "555F:" + diagonal + "\nZZ:broken\n";
}

TEST(UnifontText, GlyphsStandSideBySideAndLinesBelowEachOther)
{
    bool allFound = false;
    const plat::TextBitmap bitmap = plat::RenderUnifontText(Fixture(), "A啟\n A", 4, &allFound);
    EXPECT_TRUE(allFound);
    ASSERT_EQ(bitmap.width, 24);
    ASSERT_EQ(bitmap.height, 16 + 4 + 16);
    for (int y = 0; y < 16; ++y) {
        EXPECT_TRUE(bitmap.Ink(0, y)) << y;           // "A"'s column
        EXPECT_FALSE(bitmap.Ink(1, y)) << y;
        EXPECT_TRUE(bitmap.Ink(8 + y, y)) << y;       // 啟's diagonal
        EXPECT_FALSE(bitmap.Ink(8 + (y + 1) % 16, y)) << y;
        EXPECT_TRUE(bitmap.Ink(8, 20 + y)) << y;      // " A" on the second line
        EXPECT_FALSE(bitmap.Ink(0, 20 + y)) << y;
    }
    for (int x = 0; x < 24; ++x)
        for (int y = 16; y < 20; ++y)
            EXPECT_FALSE(bitmap.Ink(x, y)) << x << "," << y;  // the gap between the lines
}

TEST(UnifontText, AMissingGlyphIsAnEmptyBoxOfItsWidth)
{
    bool allFound = true;
    const plat::TextBitmap bitmap = plat::RenderUnifontText(Fixture(), "檔A", 0, &allFound);
    EXPECT_FALSE(allFound);
    ASSERT_EQ(bitmap.width, 16 + 8);
    EXPECT_TRUE(bitmap.Ink(1, 2));
    EXPECT_TRUE(bitmap.Ink(14, 13));
    EXPECT_FALSE(bitmap.Ink(7, 7));
    EXPECT_TRUE(bitmap.Ink(16, 7));
}

// The characters the window system's box could not draw (啟, 檔) and the rest
// of the message a player sees when the data folder is missing.
TEST(UnifontText, TheInstalledFontHoldsTheStartUpMessage)
{
    std::ifstream file(kUnifontHexFile, std::ios::binary);
    ASSERT_TRUE(file) << kUnifontHexFile;
    const std::string font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bool allFound = false;
    plat::RenderUnifontText(font,
                            "遊戲無法啟動：資料夾\n中找不到檔案 sound\\effect.csc。\n中的檔案 已損壞或不完整。\n"
                            "遊戲須在它的資料夾中執行。請在專案資料夾執行\n建立範例資料（build/sample-data）並開始遊戲。確定",
                            4, &allFound);
    EXPECT_TRUE(allFound);
}

}  // namespace
