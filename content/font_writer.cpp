/*
 * Builds font faces in memory and serialises them. EncodeGlyph compresses a coverage bitmap row by
 * row through AppendRow, AddGlyph files the result under a character key in a face from
 * MakeFontFace, and FontFaceBytes writes the face with its full index and glyphs.
 */
#include "content/font_writer.h"

namespace {

// Stands where the next run's start column would be, so no run may start at column 255.
constexpr uint8_t kRowEnd = 0xFF;
constexpr size_t kMaxRunLength = 255;

// Appends the runs of one row and its end mark; 0xFFFF when it has none.
uint16_t AppendRow(std::vector<uint8_t>& runs, const uint8_t* coverage, uint16_t width)
{
    const size_t first = runs.size();
    for (size_t x = 0; x < width;) {
        if (coverage[x] == 0) {
            ++x;
            continue;
        }
        size_t end = x + 1;
        // A stretch longer than 255 pixels is split, since the length must fit one byte; the rest
        // becomes the next run.
        while (end < width && end - x < kMaxRunLength && coverage[end] != 0)
            ++end;
        // Coverage 0, 5, 7, 0, 9 gives the bytes 1, 2, 5, 7, then 4, 1, 9, then the end mark.
        runs.push_back(uint8_t(x));
        runs.push_back(uint8_t(end - x));
        runs.insert(runs.end(), coverage + x, coverage + end);
        x = end;
    }
    if (runs.size() == first)
        return 0xFFFF;
    runs.push_back(kRowEnd);
    return uint16_t(first);
}

}  // namespace

Glyph EncodeGlyph(uint16_t width, uint16_t rows, std::span<const uint8_t> coverage)
{
    Glyph glyph;
    glyph.width = width;
    glyph.rows = rows;
    glyph.rowOffsets.reserve(rows);
    for (size_t y = 0; y < rows; ++y)
        glyph.rowOffsets.push_back(AppendRow(glyph.runs, coverage.data() + y * width, width));
    return glyph;
}

FontFace MakeFontFace(uint32_t code, int32_t halfWidthAdvance, int32_t fullWidthAdvance, int32_t lineHeight)
{
    FontFace face;
    face.code = code;
    face.halfWidthAdvance = halfWidthAdvance;
    face.fullWidthAdvance = fullWidthAdvance;
    face.lineHeight = lineHeight;
    face.index.assign(65536, kNoGlyph);
    return face;
}

void AddGlyph(FontFace& face, uint16_t key, Glyph glyph)
{
    // Must come before the push: the old size is the new glyph's number. Reusing a key repoints
    // it, and the earlier glyph stays in the list.
    face.index[key] = uint16_t(face.glyphs.size());
    face.glyphs.push_back(std::move(glyph));
}

void WriteGlyph(ByteWriter& out, const Glyph& glyph)
{
    out.U16(glyph.width);
    out.U16(glyph.rows);
    // Written without a count of their own, so there must be exactly `rows` offsets.
    for (uint16_t offset : glyph.rowOffsets)
        out.U16(offset);
    out.U16(uint16_t(glyph.runs.size()));
    out.Bytes(std::span<const uint8_t>(glyph.runs));
}

void WriteFontFace(ByteWriter& out, const FontFace& face)
{
    out.U32(face.code);
    out.I32(face.halfWidthAdvance);
    out.U32(face.unused);
    out.I32(face.fullWidthAdvance);
    out.I32(face.lineHeight);
    for (size_t key = 0; key < 65536; ++key)
        out.U16(key < face.index.size() ? face.index[key] : kNoGlyph);
    out.U16(uint16_t(face.glyphs.size()));
    for (const Glyph& glyph : face.glyphs)
        WriteGlyph(out, glyph);
}

std::vector<uint8_t> FontFaceBytes(const FontFace& face)
{
    ByteWriter out;
    WriteFontFace(out, face);
    return out.Take();
}
