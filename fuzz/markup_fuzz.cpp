// Mark-up text and raw Big5 drawing: the text parsed, wrapped and drawn with
// the small font table, and the same bytes drawn and measured as plain text.
#include "engine/markup.h"
#include "fuzz/fuzz_support.h"

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"styles", fuzz::TextBytes("~font c012~~frgb 255,0,0~~brgb 1,1,1~~shadow 1,2~Ab\r\n~falign 1~~tpos 3,-4~"
                                       "\xA4\xA4\xA4\xE5 x~clip 5~AAAA AAAA~lspace 3~\r\nz~falign 2~q")},
            {"cut", fuzz::TextBytes("~font c012~A\xA4\xA4~frgb 1,2~~")},
            {"plain", fuzz::TextBytes("Az\r\n\xA1\x40\xA4")}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    const std::string_view text = fuzz::AsText(data);
    const SurfaceInfo dst = fuzz::Canvas();
    CMarkupText markup;
    markup.Init(&fuzz::SmallFonts());
    markup.SetText(text);
    markup.SetPen(-4, 3);
    markup.Draw(dst);
    for (int32_t width : {1, 2, 5, 40}) {
        markup.SetText(text);
        markup.WrapRuns(width);
        markup.SetPen(10, 10);
        markup.Draw(dst);
    }
    MarkupStyle style;
    ParseMarkupTag(text, style);

    const CBitmapFont& font = fuzz::SmallFonts().front().font;
    for (int32_t align = 0; align < 3; ++align)
        font.DrawText(dst, 50, -2, text, 0xFFFFFF, align, 1);
    font.MeasureText(text, 0, int32_t(text.size()));
    font.MeasureText(text, int32_t(text.size() / 2), 9);
    g_surface.DrawText(-3, 590, text, 0xFFFF, 0x0001);
}
