/*
 * Encodes a plain picture row by row and writes sprites out as bytes. Coverage splits each row
 * into solid and alpha runs, whose words are appended to one data array shared by the rows, while
 * the line table keeps where each row starts. The writers then put out the header fields, the line
 * table, the data and the id with its offsets, and a collection puts a count in front.
 */
#include "content/sprite_writer.h"

namespace {

// A run stores its length less one, so the largest stored value stands for one pixel more than the
// mask.
constexpr uint32_t kMaxRunLength = kRunLengthMask + 1u;

// Coverage 0 counts as alpha, not as clear, so such pixels still take space in a run.
bool IsAlphaCoverage(uint8_t coverage) { return coverage != kPixelClear && coverage != kPixelSolid; }

// Appends one run of `length` pixels starting at column x0 of the row.
void AppendRun(std::vector<uint16_t>& data, uint16_t kind, const uint16_t* colours, const uint8_t* coverage,
               uint32_t x0, uint32_t length, bool alpha)
{
    data.push_back(uint16_t(x0));
    // The length must be at least 1, or the subtraction would wrap; AppendRow starts each run with
    // one pixel.
    data.push_back(uint16_t((length - 1) | (alpha ? kAlphaRun : 0)));
    // The filler word of a wide kind stands last in an alpha pixel (colour, coverage, 0) but first
    // in a solid one (0, colour).
    const bool wide = IsWideKind(kind);
    for (uint32_t x = x0; x < x0 + length; ++x) {
        if (alpha) {
            data.push_back(colours[x]);
            data.push_back(coverage[x]);
            if (wide)
                data.push_back(0);
        } else {
            if (wide)
                data.push_back(0);
            data.push_back(colours[x]);
        }
    }
}

// Appends the runs of one row and its end mark; kEmptyRow when it has none.
uint32_t AppendRow(std::vector<uint16_t>& data, uint16_t kind, uint32_t width, const uint16_t* colours,
                   const uint8_t* coverage)
{
    const size_t first = data.size();
    for (uint32_t x = 0; x < width;) {
        if (coverage[x] == kPixelClear) {
            ++x;
            continue;
        }
        const bool alpha = IsAlphaCoverage(coverage[x]);
        uint32_t end = x + 1;
        // A run ends at a clear pixel, at a change between solid and alpha, or at the longest
        // length, after which a new run goes on. Coverage FF FE FE 10 gives a solid run at column
        // 1 of length 2, then an alpha run at column 3 of length 1.
        while (end < width && end - x < kMaxRunLength && coverage[end] != kPixelClear &&
               IsAlphaCoverage(coverage[end]) == alpha)
            ++end;
        AppendRun(data, kind, colours, coverage, x, end - x, alpha);
        x = end;
    }
    // A row of clear pixels adds nothing to the data, not even an end mark.
    if (data.size() == first)
        return kEmptyRow;
    data.push_back(kRunEnd);
    // The index counts 16-bit words from the start of the sprite's data, not bytes.
    return uint32_t(first);
}

}  // namespace

Sprite EncodeSprite(const PlainPicture& picture, uint16_t kind, Tag id, int32_t offsetX, int32_t offsetY)
{
    Sprite sprite;
    sprite.width = picture.width;
    sprite.height = picture.height;
    sprite.kind = kind;
    sprite.id = id;
    sprite.offsetX = offsetX;
    sprite.offsetY = offsetY;
    // Copied so that an empty coverage can be filled in without touching the caller's picture.
    std::vector<uint8_t> coverage = picture.coverage;
    if (coverage.empty())
        coverage.assign(size_t(picture.width) * picture.height, kPixelSolid);
    sprite.lineTable.reserve(picture.height);
    for (uint32_t y = 0; y < picture.height; ++y) {
        const size_t row = size_t(y) * picture.width;
        sprite.lineTable.push_back(
            AppendRow(sprite.data, kind, picture.width, picture.colours.data() + row, coverage.data() + row));
    }
    sprite.dataWords = uint32_t(sprite.data.size());
    return sprite;
}

void WriteSprite(ByteWriter& out, const Sprite& sprite)
{
    out.U16(sprite.kind);
    out.U32(sprite.width);
    out.U32(sprite.height);
    // No count goes before the line table, so it must hold exactly height entries.
    for (uint32_t entry : sprite.lineTable)
        out.U32(entry);
    // The count comes from the data itself rather than from dataWords, so it matches the words
    // that follow.
    out.U32(uint32_t(sprite.data.size()));
    for (uint16_t word : sprite.data)
        out.U16(word);
    out.U32(sprite.id);
    out.I32(sprite.offsetX);
    out.I32(sprite.offsetY);
}

void WriteImageSet(ByteWriter& out, std::span<const Sprite> sprites)
{
    out.U32(uint32_t(sprites.size()));
    for (const Sprite& sprite : sprites)
        WriteSprite(out, sprite);
}

std::vector<uint8_t> PictureCollectionBytes(std::span<const Sprite> sprites)
{
    ByteWriter out;
    WriteImageSet(out, sprites);
    return out.Take();
}
