// Mark-up text: a string with tags between tildes ("~font c002~", "~frgb
// 255,0,0~", "~tpos 10,4~", "~clip 20~", ...) parsed into styled runs and drawn
// line by line with the bitmap fonts of a font table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/font.h"
#include "engine/surface.h"

struct MarkupStyle {
    uint32_t fontCode = 0;  // 0 = none
    int32_t align = 0;      // 0 left, 1 centre, 2 right of the pen x
    int32_t lineSpacing = 0;
    int32_t textX = 0, textY = 0;
    int32_t shadowX = 0, shadowY = 0;
    uint32_t textColour = 0;    // COLORREF
    uint32_t shadowColour = 0;  // COLORREF; 0 = no shadow, so black is written 1,1,1
};

struct MarkupRun {
    MarkupStyle style;
    std::string text;  // never empty; a line break only as its last one or two bytes
};

// Applies one tag ("~word argument~", perhaps followed by CR/LF) to the style.
// Returns the "~clip" width when it is 2 or more, else 0.
int32_t ParseMarkupTag(std::string_view tagText, MarkupStyle& style);

class CMarkupText {
public:
    void Init(const FontTable* fonts);
    // Replaces the runs by the parsed text.
    void SetText(std::string_view text);
    // Re-splits the runs so that no line holds n bytes or more.
    void WrapRuns(int32_t n);
    // Draws the runs from the pen position, then puts the pen back at (0, 0).
    void Draw(const SurfaceInfo& dst);
    void AddRun(MarkupRun run);
    void Clear() { FreeRuns(); }
    void FreeRuns();

    void SetPen(int32_t x, int32_t y)
    {
        m_penX = x;
        m_penY = y;
    }
    int32_t PenX() const { return m_penX; }
    int32_t PenY() const { return m_penY; }
    const std::vector<MarkupRun>& Runs() const { return m_runs; }

private:
    struct MeasuredRun {
        const MarkupRun* run;
        const CBitmapFont* font;
        int32_t width;
        int32_t height;
    };

    void DrawLine(const SurfaceInfo& dst, size_t first, size_t end, int32_t& y);
    void DrawRun(const SurfaceInfo& dst, const MeasuredRun& measured, int32_t x, int32_t top) const;

    const FontTable* m_fonts = nullptr;
    int32_t m_penX = 0;
    int32_t m_penY = 0;
    std::vector<MarkupRun> m_runs;
    std::vector<MeasuredRun> m_line;  // scratch for one line while drawing
};
