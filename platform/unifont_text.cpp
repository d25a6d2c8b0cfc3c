/*
 * Draws UTF-8 text into a bitmap in three stages: the text is split into lines of code points, the
 * distinct ones are gathered, and one scan of the font picks out just those glyphs. Rendering then
 * goes over the lines twice, first to measure them and size the pixels, then to set the ink. Both
 * passes take widths from the same lambda, which is what keeps every written pixel inside the
 * bitmap.
 */
#include "platform/unifont_text.h"

#include <algorithm>
#include <map>
#include <set>

namespace plat {
namespace {

// Narrow glyphs are shifted up into the high byte, so drawing reads both widths from bit 15
// downwards.
struct Glyph {
    int32_t width = 0;
    uint16_t rows[kUnifontHeight] = {};  // the leftmost pixel in bit 15
};

// The code points of a UTF-8 text, one list a line; a byte that starts no
// valid sequence counts as itself.
std::vector<std::vector<uint32_t>> DecodeLines(std::string_view text)
{
    // Starts with one empty line, so an empty text still gives a bitmap 16 pixels high and 0 wide.
    std::vector<std::vector<uint32_t>> lines(1);
    for (size_t i = 0; i < text.size();) {
        const uint8_t c = uint8_t(text[i]);
        // The leading bits give the length: 0xE5 >> 4 is 14, so three bytes; a continuation byte
        // such as 0x81 gives 0.
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        uint32_t code = c;
        if (length > 1 && i + length <= text.size()) {
            // The mask strips the length bits. For E5 B0 81 it leaves 5, then 0x170, then 0x5C01.
            code = c & (0x7F >> length);
            for (size_t k = 1; k < length; ++k)
                code = (code << 6) | (uint8_t(text[i + k]) & 0x3F);
        }
        // Repeats the test above so that the step matches what was decoded; a cut-off sequence
        // moves on by one byte.
        i += length > 1 && i + length <= text.size() ? length : 1;
        if (code == '\n')
            lines.emplace_back();
        else if (code == '\t')
            lines.back().insert(lines.back().end(), 4, uint32_t(' '));
        else if (code != '\r')
            lines.back().push_back(code);
    }
    return lines;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The glyphs of the wanted code points; malformed lines are skipped.
std::map<uint32_t, Glyph> FindGlyphs(std::string_view font, const std::set<uint32_t>& wanted)
{
    std::map<uint32_t, Glyph> glyphs;
    size_t pos = 0;
    // Ends as soon as all wanted glyphs are found; one missing glyph makes it read the whole font.
    while (pos < font.size() && glyphs.size() < wanted.size()) {
        size_t end = font.find('\n', pos);
        if (end == std::string_view::npos)
            end = font.size();
        std::string_view line = font.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t colon = line.find(':');
        // Six hex digits at most, so the code cannot overflow 32 bits.
        if (colon == std::string_view::npos || colon == 0 || colon > 6)
            continue;
        uint32_t code = 0;
        bool ok = true;
        for (size_t k = 0; k < colon && ok; ++k) {
            const int d = HexDigit(line[k]);
            ok = d >= 0;
            code = code * 16 + uint32_t(std::max(d, 0));
        }
        const std::string_view bits = line.substr(colon + 1);
        // 32 digits are 16 rows of two, 64 are 16 rows of four.
        if (!ok || !wanted.count(code) || (bits.size() != 32 && bits.size() != 64))
            continue;
        Glyph glyph;
        glyph.width = bits.size() == 32 ? 8 : 16;
        const size_t digitsPerRow = size_t(glyph.width / 4);
        for (int32_t row = 0; row < kUnifontHeight && ok; ++row) {
            uint32_t value = 0;
            for (size_t k = 0; k < digitsPerRow && ok; ++k) {
                const int d = HexDigit(bits[size_t(row) * digitsPerRow + k]);
                ok = d >= 0;
                value = value * 16 + uint32_t(std::max(d, 0));
            }
            // An 8-pixel row 0x18 is stored as 0x1800.
            glyph.rows[row] = uint16_t(glyph.width == 8 ? value << 8 : value);
        }
        if (ok)
            glyphs[code] = glyph;
    }
    return glyphs;
}

}  // namespace

TextBitmap RenderUnifontText(std::string_view hexFont, std::string_view utf8Text, int32_t lineGap, bool* allFound)
{
    const std::vector<std::vector<uint32_t>> lines = DecodeLines(utf8Text);
    const std::set<uint32_t> wanted = [&] {
        std::set<uint32_t> codes;
        for (const auto& line : lines)
            codes.insert(line.begin(), line.end());
        return codes;
    }();
    const std::map<uint32_t, Glyph> glyphs = FindGlyphs(hexFont, wanted);
    // The found codes are a subset of the wanted ones, so equal counts mean none is missing. A
    // space counts too, though its absence draws nothing.
    if (allFound)
        *allFound = glyphs.size() == wanted.size();
    auto widthOf = [&](uint32_t code) {
        const auto it = glyphs.find(code);
        return it != glyphs.end() ? it->second.width : code > 0x2E7F ? 16 : 8;
    };

    TextBitmap bitmap;
    for (const auto& line : lines) {
        int32_t width = 0;
        for (uint32_t code : line)
            width += widthOf(code);
        bitmap.width = std::max(bitmap.width, width);
    }
    const int32_t step = kUnifontHeight + std::max(lineGap, 0);
    // No gap follows the last line: three lines with a gap of 4 are 3 * 20 - 4 = 56 high.
    bitmap.height = lines.empty() ? 0 : int32_t(lines.size()) * step - std::max(lineGap, 0);
    bitmap.pixels.assign(size_t(bitmap.width) * size_t(bitmap.height), 0);
    auto ink = [&](int32_t x, int32_t y) { bitmap.pixels[size_t(y) * size_t(bitmap.width) + size_t(x)] = 1; };
    for (size_t n = 0; n < lines.size(); ++n) {
        const int32_t top = int32_t(n) * step;
        int32_t left = 0;
        for (uint32_t code : lines[n]) {
            const int32_t width = widthOf(code);
            const auto it = glyphs.find(code);
            for (int32_t row = 0; row < kUnifontHeight; ++row) {
                for (int32_t col = 0; col < width; ++col) {
                    // Without a glyph, an outline over rows 2 to 13 is drawn, one pixel in from
                    // each side: columns 1 and 6 for a width of 8.
                    const bool on = it != glyphs.end()
                                        ? (it->second.rows[row] >> (15 - col)) & 1
                                        : code != ' ' && (row == 2 || row == 13 || col == 1 || col == width - 2) &&
                                              row >= 2 && row <= 13 && col >= 1 && col <= width - 2;
                    if (on)
                        ink(left + col, top + row);
                }
            }
            left += width;
        }
    }
    return bitmap;
}

}  // namespace plat
