// Bitmap fonts: anti-aliased glyphs stored as runs of 5-bit coverage values,
// looked up by character key through a 65536-entry index and blended into a
// pixel block in one colour. Big5 and ASCII text alike.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/surface.h"

class ByteReader;

// One glyph. Run data of a row: a start column byte (0xFF ends the row), a
// length byte n, then n coverage bytes of 0..32; the next run follows.
struct Glyph {
    uint16_t width = 0;  // box width and pen advance
    uint16_t rows = 0;
    std::vector<uint16_t> rowOffsets;  // byte offset of each row's first run, 0xFFFF = empty row
    std::vector<uint8_t> runs;
};

inline constexpr uint16_t kNoGlyph = 0xFFFF;
// The full-width space A1 40 as a character key.
inline constexpr uint16_t kFullWidthSpaceKey = 0x40A1;

// The key of the character at text[pos]: the byte itself below 0x80, else the
// two bytes as a little-endian 16-bit value (first byte low).
constexpr uint16_t CharKey(uint8_t first, uint8_t second)
{
    return first < 0x80 ? first : uint16_t(first | second << 8);
}

struct FontFace {
    uint32_t code = 0;  // from the face file, not used for look-up
    std::vector<uint16_t> index;  // 65536 glyph numbers, kNoGlyph = none
    int32_t fullWidthAdvance = 0;  // a two-byte character without glyph, and the full-width space
    int32_t lineHeight = 0;
    int32_t halfWidthAdvance = 0;  // a space, and a one-byte character without glyph
    uint32_t unused = 0;
    std::vector<Glyph> glyphs;

    const Glyph* Find(uint16_t key) const;
    // The glyph's width, or the advance of a character without one.
    int32_t Advance(uint16_t key) const;
};

// Reads one glyph record; false on a short or inconsistent record (row offsets
// or runs beyond the run data).
bool ReadGlyph(ByteReader& in, Glyph& out);
// Reads a whole face file; false on a short or inconsistent file (a glyph as
// above, or an index entry past the glyphs).
bool ReadFace(ByteReader& in, FontFace& face);

// Draws the glyph with its box's top-left at (x, y), clipped to dst, blending
// each covered pixel toward the colour (a COLORREF) by its coverage.
void DrawGlyph(const SurfaceInfo& dst, int32_t x, int32_t y, const Glyph& glyph, uint32_t colour);

struct PenPos {
    int32_t x = 0;
    int32_t y = 0;
};

class CBitmapFont {
public:
    // Reads a face file, appends it and makes it current. Returns "中文", or 0
    // when the file does not open or is damaged (the font is then unchanged).
    Tag LoadFace(std::string_view fileName);
    void ResetFace() { m_current = -1; }
    void FreeFaces();

    const FontFace* CurrentFace() const;

    // Draws a byte string from (x, y); CR starts a new line lineSpacing pixels
    // below the line height, LF is ignored. Returns the pen after the text.
    PenPos DrawString(const SurfaceInfo& dst, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                      int32_t lineSpacing) const;
    // align 0 as DrawString; 1 centres and 2 right-aligns every CR-separated line on x.
    PenPos DrawText(const SurfaceInfo& dst, int32_t x, int32_t y, std::string_view text, uint32_t colour,
                    int32_t align, int32_t lineSpacing) const;
    // Measures the first count bytes: {caret x, caret y, widest line, bottom of the last line}.
    Rect MeasureText(std::string_view text, int32_t start, int32_t count) const;

private:
    std::vector<FontFace> m_faces;
    int32_t m_current = -1;  // index into m_faces, -1 = none
};

struct FontEntry {
    uint32_t code = 0;  // four characters such as "c002" compared as one value
    CBitmapFont font;
};

using FontTable = std::vector<FontEntry>;

// The program's font table, filled from "font\font.csc" at start-up.
extern FontTable g_fonts;

// The first entry of the table with the code; null when none.
const CBitmapFont* FindFont(const FontTable& table, uint32_t code);
