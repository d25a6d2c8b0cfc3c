// Lines of text drawn from GNU Unifont's glyphs (its ".hex" form: one glyph a
// line, "CODE:BITS", 8 or 16 pixels wide and 16 high) into a bitmap of one
// byte a pixel. The message box uses it where the window system's own box
// would draw Chinese with whatever fonts the display happens to have.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

struct TextBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;  // row by row: 1 ink, 0 paper
    bool Ink(int32_t x, int32_t y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && pixels[size_t(y) * size_t(width) + size_t(x)] != 0;
    }
};

inline constexpr int32_t kUnifontHeight = 16;

// The UTF-8 text's lines ('\n' ends one), each kUnifontHeight + lineGap
// pixels below the last; a tab is four spaces. A character the font lacks
// is drawn as an empty box of its width, 8 pixels or 16 beyond U+2E7F.
// `allFound` (optional) tells whether every glyph was there.
TextBitmap RenderUnifontText(std::string_view hexFont, std::string_view utf8Text, int32_t lineGap,
                             bool* allFound = nullptr);

}  // namespace plat
