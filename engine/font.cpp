/*
 * Reads bitmap faces from files and draws, aligns and measures byte text with them. ReadFace and
 * ReadGlyph check row offsets, run lengths and index entries while loading, because Find and
 * DrawGlyph later follow them without bounds checks. CBitmapFont keeps its faces in a list with
 * one current index, and the text methods take their face from CurrentFace; with no current face
 * they draw nothing and measure zero. DrawText passes the lines it has aligned to DrawString,
 * which sends each glyph to DrawGlyph.
 */
#include "engine/font.h"

#include <algorithm>

#include "base/bytes.h"
#include "engine/sprite.h"
#include "platform/platform.h"

FontTable g_fonts;

namespace {

constexpr uint8_t kRowEnd = 0xFF;
constexpr size_t kIndexSize = 65536;

// Every run of every row lies inside the run data and each row ends.
bool RunsAreWellFormed(const Glyph& glyph)
{
    const size_t size = glyph.runs.size();
    for (uint16_t offset : glyph.rowOffsets) {
        if (offset == 0xFFFF)
            continue;
        // While a start and a length byte fit, step run by run; past that,
        // only an end mark still fits.
        const uint8_t* runs = glyph.runs.data();
        // Bytes 2, 1, 16, 255 from offset 0: the run at 0 is three bytes long, so p becomes 3 and
        // rests on the end mark.
        size_t p = offset;
        while (p + 1 < size && runs[p] != kRowEnd)
            p += 2 + size_t(runs[p + 1]);
        // A length that reaches beyond the data leaves p at or past size, so the glyph is refused
        // here; DrawGlyph relies on finding 0xFF.
        if (p >= size || runs[p] != kRowEnd)
            return false;
    }
    return true;
}

// The length of the character at text[i] (0 for a lone lead byte at the end)
// and its measured advance: the glyph's width, or the face's advance.
size_t MeasureChar(const FontFace& face, std::string_view text, size_t i, int32_t& advance)
{
    const uint8_t byte = uint8_t(text[i]);
    if (byte < 0x80) {
        advance = face.Advance(byte);
        return 1;
    }
    // A lone lead byte leaves advance untouched; callers stop at the 0, since their position would
    // otherwise not move.
    if (i + 1 >= text.size())
        return 0;
    advance = face.Advance(CharKey(byte, uint8_t(text[i + 1])));
    return 2;
}

}  // namespace

const Glyph* FontFace::Find(uint16_t key) const
{
    // Needs the full 65536-entry index that ReadFace sets up; with it every 16-bit key is in
    // range.
    const uint16_t number = index[key];
    return number == kNoGlyph ? nullptr : &glyphs[number];
}

int32_t FontFace::Advance(uint16_t key) const
{
    if (const Glyph* glyph = Find(key))
        return glyph->width;
    // CharKey puts the lead byte in the low half, so a two-byte key is never below 0x80: A1 40
    // gives 0x40A1.
    return key >= 0x80 ? fullWidthAdvance : halfWidthAdvance;
}

bool ReadFace(ByteReader& in, FontFace& face)
{
    face.code = in.U32();
    face.halfWidthAdvance = in.I32();
    face.unused = in.U32();
    face.fullWidthAdvance = in.I32();
    face.lineHeight = in.I32();
    face.index.resize(kIndexSize);
    in.U16s(face.index);
    const uint16_t count = in.U16();
    if (in.Failed())
        return false;
    face.glyphs.resize(count);
    for (Glyph& glyph : face.glyphs) {
        if (!ReadGlyph(in, glyph))
            return false;
    }
    // Entries can be checked once the count is known: with 10 glyphs, 0 to 9 and 0xFFFF pass,
    // while 10 would index past the list in Find.
    return std::all_of(face.index.begin(), face.index.end(),
                       [count](uint16_t entry) { return entry == kNoGlyph || entry < count; });
}

bool ReadGlyph(ByteReader& in, Glyph& out)
{
    out.width = in.U16();
    out.rows = in.U16();
    if (!in.Has(size_t(out.rows) * 2))
        return false;
    out.rowOffsets.resize(out.rows);
    in.U16s(out.rowOffsets);
    const uint16_t byteCount = in.U16();
    out.runs.resize(byteCount);
    if (!in.Read(out.runs.data(), byteCount))
        return false;
    return RunsAreWellFormed(out);
}

void DrawGlyph(const SurfaceInfo& dst, int32_t x, int32_t y, const Glyph& glyph, uint32_t colour)
{
    // The visible part of the glyph box, in glyph coordinates.
    const int64_t left = std::max<int64_t>(0, -int64_t(x));
    const int64_t top = std::max<int64_t>(0, -int64_t(y));
    // On a 640-wide surface a 16-wide glyph at x 630 gives left 0 and right 10; at x -5 it gives
    // left 5 and right 16. The 64-bit sums keep far-off positions from overflowing.
    const int64_t right = std::min<int64_t>(glyph.width, int64_t(dst.width) - x);
    const int64_t bottom = std::min<int64_t>(glyph.rows, int64_t(dst.height) - y);
    if (left >= right || top >= bottom || CSurface::WritesUnseen(dst))
        return;
    const uint32_t source = SpreadPixel(ColorRefTo565(colour));
    for (int64_t row = top; row < bottom; ++row) {
        const uint16_t offset = glyph.rowOffsets[size_t(row)];
        if (offset == 0xFFFF)
            continue;
        uint16_t* line = dst.Row(uint32_t(y + row));
        for (const uint8_t* run = glyph.runs.data() + offset; run[0] != kRowEnd; run += 2 + run[1]) {
            const int64_t x0 = run[0];
            if (x0 >= right)
                break;
            const int64_t end = std::min<int64_t>(x0 + run[1], right);
            for (int64_t column = std::max(x0, left); column < end; ++column) {
                uint16_t& pixel = line[x + column];
                // Coverage is indexed from the run's own start: a run at column 3 clipped to begin
                // at 5 starts with run[4], its third coverage byte.
                pixel = PackPixel(BlendSpread(SpreadPixel(pixel), source, run[2 + column - x0]));
            }
        }
    }
}

Tag CBitmapFont::LoadFace(std::string_view fileName)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(fileName, bytes))
        return 0;
    ByteReader in(bytes);
    FontFace face;
    if (!ReadFace(in, face))
        return 0;
    // Appended after the whole file has passed, so a failed load changes neither the list nor the
    // current face. Growing the list can move the faces, which invalidates pointers obtained from
    // CurrentFace.
    m_faces.push_back(std::move(face));
    m_current = int32_t(m_faces.size()) - 1;
    return "中文"_tag;
}

void CBitmapFont::FreeFaces()
{
    m_faces.clear();
    m_faces.shrink_to_fit();
    // Must go with the clearing, or CurrentFace would index an empty list.
    m_current = -1;
}

const FontFace* CBitmapFont::CurrentFace() const
{
    return m_current < 0 ? nullptr : &m_faces[size_t(m_current)];
}

PenPos CBitmapFont::DrawString(const SurfaceInfo& dst, int32_t x, int32_t y, std::string_view text,
                               uint32_t colour, int32_t lineSpacing) const
{
    const FontFace* face = CurrentFace();
    if (!face)
        return {x, y};
    const int32_t startX = x;
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t byte = uint8_t(text[i]);
        if (byte == '\n') {
            ++i;
        } else if (byte == '\r') {
            x = startX;
            y += face->lineHeight + lineSpacing;
            ++i;
        } else if (byte >= 0x80) {
            if (i + 1 >= text.size())
                break;  // a lone lead byte ends the text
            const uint16_t key = CharKey(byte, uint8_t(text[i + 1]));
            i += 2;
            const Glyph* glyph = key == kFullWidthSpaceKey ? nullptr : face->Find(key);
            if (glyph)
                DrawGlyph(dst, x, y, *glyph, colour);
            x += glyph ? glyph->width : face->fullWidthAdvance;
        } else {
            ++i;
            const Glyph* glyph = byte == ' ' ? nullptr : face->Find(byte);
            if (glyph)
                DrawGlyph(dst, x, y, *glyph, colour);
            x += glyph ? glyph->width : face->halfWidthAdvance;
        }
    }
    return {x, y};
}

PenPos CBitmapFont::DrawText(const SurfaceInfo& dst, int32_t x, int32_t y, std::string_view text,
                             uint32_t colour, int32_t align, int32_t lineSpacing) const
{
    if (align != 1 && align != 2)
        return DrawString(dst, x, y, text, colour, lineSpacing);
    const FontFace* face = CurrentFace();
    if (!face)
        return {x, y};
    int32_t lineY = y;
    int32_t width = 0;
    size_t lineStart = 0;
    auto drawLine = [&](size_t lineEnd) {
        // With x 320 and a 50-pixel line, align 1 starts at 295 and align 2 at 270.
        const int32_t left = align == 1 ? x - (width >> 1) : x - width;
        // The slice stops before the CR, so DrawString stays on one line and its spacing of 0 has
        // no effect; the loop adds the real spacing to lineY.
        DrawString(dst, left, lineY, text.substr(lineStart, lineEnd - lineStart), colour, 0);
    };
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t byte = uint8_t(text[i]);
        if (byte == '\r') {
            drawLine(i);
            lineY += face->lineHeight + lineSpacing;
            width = 0;
            lineStart = ++i;
        } else {
            int32_t advance = 0;
            const size_t length = MeasureChar(*face, text, i, advance);
            if (length == 0)
                break;
            width += advance;
            i += length;
        }
    }
    drawLine(text.size());
    const bool endsWithCr = !text.empty() && text.back() == '\r';
    return {x, endsWithCr ? y : lineY};
}

Rect CBitmapFont::MeasureText(std::string_view text, int32_t start, int32_t count) const
{
    const FontFace* face = CurrentFace();
    if (start < 0 || count < 0 || !face)
        return {0, 0, 0, 0};
    const size_t n = std::min(text.size(), size_t(count));
    const size_t caretAt = size_t(start);
    int32_t x = 0;
    int32_t bottom = face->lineHeight;
    int32_t widest = 0;
    Rect result{0, 0, 0, 0};
    size_t i = 0;
    while (i < n) {
        if (i == caretAt || caretAt >= n) {
            result.left = x;
            result.top = bottom - face->lineHeight;
        }
        const uint8_t byte = uint8_t(text[i]);
        if (byte == '\r') {
            x = 0;
            bottom += face->lineHeight;
            ++i;
        } else {
            int32_t advance = 0;
            const size_t length = MeasureChar(*face, text, i, advance);
            if (length == 0)
                break;
            x += advance;
            i += length;
        }
        widest = std::max(widest, x);
    }
    result.right = widest;
    result.bottom = bottom;
    return result;
}

// The pointer refers into the table, so adding entries to it can leave the result dangling.
const CBitmapFont* FindFont(const FontTable& table, uint32_t code)
{
    for (const FontEntry& entry : table) {
        if (entry.code == code)
            return &entry.font;
    }
    return nullptr;
}
