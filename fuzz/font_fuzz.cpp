// Font faces and glyphs: the load, then text drawn and measured in the three
// alignments, Big5 and ASCII, across the edges of the block.
#include "fuzz/fuzz_support.h"

std::vector<FuzzSeed> FuzzSeeds() { return {{"small-face", fuzz::SmallFaceBytes()}}; }

void FuzzOne(std::span<const uint8_t> data)
{
    fuzz::WriteInput("font\\f.fnt", data);
    CBitmapFont font;
    if (!font.LoadFace("font\\f.fnt"))
        return;
    const SurfaceInfo dst = fuzz::Canvas();
    // ASCII, Big5 pairs, the full-width space, a lone lead byte at the end.
    const std::string_view text = "Az \xA4\xA4\xA4\xE5\r\n\xA1\x40x\xFEq\r\xA4";
    for (int32_t align = 0; align < 3; ++align) {
        for (const auto& [x, y] : fuzz::kDrawPositions)
            font.DrawText(dst, x, y, text, 0x00FF8040, align, 2);
    }
    font.DrawString(dst, -3, 4, text, 0x0000FF, -20);
    for (int32_t count : {0, 3, 7, int32_t(text.size()), 1000})
        font.MeasureText(text, 0, count);
    font.MeasureText(text, 5, 4);
    font.FreeFaces();
}
