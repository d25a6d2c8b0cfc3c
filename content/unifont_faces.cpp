/*
 * Reads font bitmaps from lines of hex digits and scales them into anti-aliased glyphs. Load fills
 * the object's table of bitmaps, either by parsing the file or from a cache shared by the whole
 * process. Has and Render read that table, so Load must have succeeded first, and Has must be true
 * before Render is called for a character. BuildUnifontFace follows that rule for ASCII and for
 * the Big5 table and collects the glyphs into a face.
 */
#include "content/unifont_faces.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "base/big5.h"
#include "content/font_writer.h"

namespace {

constexpr int32_t kSourceHeight = 16;
constexpr uint32_t kFullCoverage = 32;

bool ParseHex(std::string_view digits, uint32_t& out)
{
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, out, 16);
    // from_chars stops without an error at the first character that is no hex digit, so the end is
    // compared too: "4G" would otherwise pass as 4.
    return !digits.empty() && result.ec == std::errc() && result.ptr == end;
}

// The length in 1/16-target-pixel units that source pixel s (spanning
// [s * size, (s + 1) * size)) shares with target pixel t (spanning [t * 16, (t + 1) * 16)).
int32_t Overlap(int32_t t, int32_t s, int32_t size)
{
    // On this scale both pixel grids have whole-number edges. At size 24, target pixel 1 spans
    // 16..32 and source pixel 0 spans 0..24, so they share 8. Pixels that do not meet give a
    // negative difference, which becomes 0.
    const int32_t lo = std::max(t * kSourceHeight, s * size);
    const int32_t hi = std::min((t + 1) * kSourceHeight, (s + 1) * size);
    return std::max(0, hi - lo);
}

}  // namespace

bool UnifontGlyphs::Load(const std::filesystem::path& hexFile)
{
    // Every sample writer loads the same file, many times in a test run: the
    // bitmaps of each file are parsed once a process.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::vector<Bitmap>> parsed;
    // Held during the parse as well, so a second thread asking for the same file waits and then
    // finds it in the cache.
    const std::lock_guard lock(mutex);
    if (const auto known = parsed.find(hexFile); known != parsed.end()) {
        m_bitmaps = known->second;
        return true;
    }
    // A failed parse is not cached, so a later call tries the file again.
    if (!Parse(hexFile))
        return false;
    parsed.emplace(hexFile, m_bitmaps);
    return true;
}

bool UnifontGlyphs::Parse(const std::filesystem::path& hexFile)
{
    std::ifstream in(hexFile);
    if (!in)
        return false;
    // Done only once the file is open, so a failed open leaves the earlier bitmaps in place.
    // Entries no line fills keep width 0.
    m_bitmaps.assign(65536, Bitmap{});
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        uint32_t codePoint = 0;
        // The order matters: ParseHex sets codePoint before it is compared with the table size.
        if (colon == std::string::npos || !ParseHex(std::string_view(line).substr(0, colon), codePoint) ||
            codePoint >= m_bitmaps.size())
            continue;
        const std::string_view digits = std::string_view(line).substr(colon + 1);
        const size_t perRow = digits.size() / kSourceHeight;  // 2 or 4 hex digits
        if (digits.size() % kSourceHeight != 0 || (perRow != 2 && perRow != 4))
            continue;
        Bitmap bitmap;
        bitmap.width = uint8_t(perRow * 4);
        bool ok = true;
        for (int32_t y = 0; y < kSourceHeight && ok; ++y) {
            uint32_t bits = 0;
            ok = ParseHex(digits.substr(size_t(y) * perRow, perRow), bits);
            // Moves the row up to bit 15: an 8-pixel row 18 becomes 0x1800, while a 16-pixel row
            // is not shifted.
            bitmap.rows[size_t(y)] = uint16_t(bits << (16 - bitmap.width));
        }
        if (ok)
            m_bitmaps[codePoint] = bitmap;
    }
    return true;
}

bool UnifontGlyphs::Has(uint32_t codePoint) const
{
    return codePoint < m_bitmaps.size() && m_bitmaps[codePoint].width != 0;
}

Glyph UnifontGlyphs::Render(uint32_t codePoint, int32_t size, bool fullWidth) const
{
    // Worked on as a copy, since centring changes the rows. The index is not checked here.
    Bitmap bitmap = m_bitmaps[codePoint];
    if (fullWidth && bitmap.width == 8) {
        // Four columns to the right puts the 8 pixels in columns 4 to 11 of 16: 0xFF00 becomes
        // 0x0FF0.
        for (uint16_t& row : bitmap.rows)
            row = uint16_t(row >> 4);
        bitmap.width = 16;
    }
    const int32_t sourceWidth = bitmap.width;
    // Rounded to the nearest pixel: a width of 8 at size 13 is 6.5 and becomes 7.
    const int32_t width = (sourceWidth * size + kSourceHeight / 2) / kSourceHeight;
    std::vector<uint8_t> coverage(size_t(width) * size_t(size));
    for (int32_t ty = 0; ty < size; ++ty) {
        for (int32_t tx = 0; tx < width; ++tx) {
            int32_t area = 0;
            // Starts at the source row that holds the target row's upper edge and stops past its
            // lower edge, so only overlapping rows are visited; the columns work alike.
            for (int32_t sy = ty * kSourceHeight / size; sy < kSourceHeight && sy * size < (ty + 1) * kSourceHeight; ++sy) {
                const int32_t dy = Overlap(ty, sy, size);
                for (int32_t sx = tx * kSourceHeight / size; sx < sourceWidth && sx * size < (tx + 1) * kSourceHeight; ++sx) {
                    if (bitmap.rows[size_t(sy)] & (0x8000u >> sx))
                        area += dy * Overlap(tx, sx, size);
                }
            }
            // A target pixel measures 16 x 16 = 256 units. Adding half of that rounds to the
            // nearest step: an area of 128 gives 16 and a full one 32.
            const int32_t whole = kSourceHeight * kSourceHeight;
            coverage[size_t(ty) * size_t(width) + size_t(tx)] = uint8_t((area * int32_t(kFullCoverage) + whole / 2) / whole);
        }
    }
    return EncodeGlyph(uint16_t(width), uint16_t(size), coverage);
}

FontFace BuildUnifontFace(const UnifontGlyphs& glyphs, int32_t size, uint32_t code)
{
    // The line gap is an eighth of the size but at least 2: size 12 gives a line height of 14,
    // size 24 gives 27.
    FontFace face = MakeFontFace(code, size / 2, size, size + std::max(2, size / 8));
    // Starts after the space, which gets no glyph here.
    for (uint16_t c = 0x21; c < 0x7F; ++c) {
        if (glyphs.Has(c))
            AddGlyph(face, c, glyphs.Render(c, size));
    }
    for (size_t i = 0; i < big5::kTableSize; ++i) {
        const big5::MapEntry& entry = big5::kTable[i];
        if (entry.big5 < 0x8000 || !glyphs.Has(entry.codePoint))
            continue;
        const uint16_t key = CharKey(uint8_t(entry.big5 >> 8), uint8_t(entry.big5));
        // When several table entries share a Big5 code, the first one that has a bitmap keeps the
        // place.
        if (face.index[key] == kNoGlyph)
            AddGlyph(face, key, glyphs.Render(entry.codePoint, size, true));
    }
    return face;
}
