/*
 * Turns text with tilde tags into styled runs and draws them line by line. SetText cuts the text
 * at tags and line breaks while ParseMarkupTag updates one running style that each run copies; a
 * clip width then has WrapRuns rebuild the list with extra breaks. Draw gathers runs up to a line
 * end for DrawLine, which measures and aligns them from the shared pen position, and DrawRun
 * paints shadow and text. Init has to supply the font table first, or Draw does nothing.
 */
#include "engine/markup.h"

#include <algorithm>
#include <array>

#include "base/big5.h"

namespace {

constexpr bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// The run ends its line: its second-to-last byte is CR.
bool EndsLine(std::string_view text) { return text.size() >= 2 && text[text.size() - 2] == '\r'; }

bool EndsWithCrLf(std::string_view text) { return text.ends_with("\r\n"); }

// The tag's argument: what follows the tag word, without tildes, double
// quotes, spaces, line breaks and round brackets.
std::string TagArgument(std::string_view rest)
{
    // For ~FRGB(255,0,0)~ the rest after the tag word is (255,0,0)~, which leaves 255,0,0.
    std::string out;
    for (char c : rest) {
        if (c != '~' && c != '"' && c != ' ' && !IsLineBreak(c) && c != '(' && c != ')')
            out.push_back(c);
    }
    return out;
}

int32_t DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 99;
}

// An integer at the start of the field, as C reads one: a sign, then decimal
// digits, or with cStyle also 0x hexadecimal or leading-0 octal. Stops at the
// first character that does not belong; no digits give 0.
int32_t ReadInteger(std::string_view field, bool cStyle)
{
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        negative = field[i++] == '-';
    int32_t base = 10;
    if (cStyle && i < field.size() && field[i] == '0') {
        // The zero itself stays to be read as a digit: 010 gives 8, 0x1F gives 31, and 08 stops at
        // the 8 and gives 0.
        base = 8;
        if (i + 1 < field.size() && (field[i + 1] == 'x' || field[i + 1] == 'X')) {
            base = 16;
            i += 2;
        }
    }
    uint32_t value = 0;
    for (; i < field.size() && DigitValue(field[i]) < base; ++i)
        value = value * uint32_t(base) + uint32_t(DigitValue(field[i]));
    return int32_t(negative ? 0u - value : value);
}

// The first `count` comma-separated integers of the argument; missing ones are 0.
template <size_t count>
std::array<int32_t, count> ReadIntegers(std::string_view argument)
{
    std::array<int32_t, count> values{};
    for (size_t k = 0; k < count && !argument.empty(); ++k) {
        const size_t comma = argument.find(',');
        // An empty field counts as 0 and keeps its place: 5,,7 gives 5, 0, 7.
        values[k] = ReadInteger(argument.substr(0, comma), true);
        argument = comma == std::string_view::npos ? std::string_view() : argument.substr(comma + 1);
    }
    return values;
}

uint32_t ReadColour(std::string_view argument)
{
    const auto rgb = ReadIntegers<3>(argument);
    // Red is the low byte: 255,128,0 gives 0x0080FF. Parts are not clamped, so a red of 256
    // carries into green.
    return uint32_t(rgb[0]) + uint32_t(rgb[1]) * 256u + uint32_t(rgb[2]) * 65536u;
}

enum class TagWord { Clip, Font, Frgb, Srgb, Tpos, Spos, Lineh, Left, Right, Center };

struct TagWordEntry {
    std::string_view word;
    TagWord kind;
};

// Matched by prefix, and the first hit wins. No word here begins with another, so the order is
// free; a longer word sharing a beginning would have to come before the shorter one.
constexpr TagWordEntry kTagWords[] = {
    {"~clip", TagWord::Clip},   {"~font", TagWord::Font},   {"~frgb", TagWord::Frgb},
    {"~srgb", TagWord::Srgb},   {"~tpos", TagWord::Tpos},   {"~spos", TagWord::Spos},
    {"~lineh", TagWord::Lineh}, {"~left", TagWord::Left},   {"~right", TagWord::Right},
    {"~center", TagWord::Center},
};

// Where a tag that starts at text[start] ends: past its closing tilde (a
// two-byte character takes its trail byte along, so a trail byte "~" does not
// close it) and up to two CR or LF bytes after it. An unclosed tag runs to the
// end of the text.
size_t TagEnd(std::string_view text, size_t start)
{
    size_t i = start + 1;
    while (i < text.size() && text[i] != '~')
        i += big5::CharLen(text, i);
    if (i >= text.size())
        return text.size();
    ++i;
    // Taking the break along lets a tag stand on its own line without leaving an empty line in the
    // output.
    for (int k = 0; k < 2 && i < text.size() && IsLineBreak(text[i]); ++k)
        ++i;
    return i;
}

// The cut near k bytes into the piece, moved back one byte when it would split
// a two-byte character.
size_t CutPoint(std::string_view piece, size_t k)
{
    // Walked from the start because a trail byte can look like ASCII on its own. With one letter
    // and then a pair, k 2 falls inside the pair and gives 1. k must not exceed the piece's
    // length.
    size_t p = 0;
    while (p < k) {
        const size_t step = uint8_t(piece[p]) >= 0x80 ? 2 : 1;
        if (p + step > k)
            return p;
        p += step;
    }
    return p;
}

// The eight neighbours of the outline shadow, in drawing order.
constexpr std::array<std::array<int32_t, 2>, 8> kOutline{{
    {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
}};

}  // namespace

int32_t ParseMarkupTag(std::string_view tagText, MarkupStyle& style)
{
    // The lowered copy serves for matching; the argument comes from the original text, so a font
    // code keeps its case.
    const std::string lower = big5::LowerAscii(tagText);
    for (const TagWordEntry& entry : kTagWords) {
        if (!std::string_view(lower).starts_with(entry.word))
            continue;
        const std::string argument = TagArgument(tagText.substr(entry.word.size()));
        switch (entry.kind) {
        case TagWord::Clip: {
            const int32_t width = ReadInteger(argument, false);
            return width >= 2 ? width : 0;
        }
        case TagWord::Font: style.fontCode = TagFromBytes(argument); break;
        case TagWord::Frgb: style.textColour = ReadColour(argument); break;
        case TagWord::Srgb: style.shadowColour = ReadColour(argument); break;
        case TagWord::Tpos: {
            const auto xy = ReadIntegers<2>(argument);
            style.textX = xy[0];
            style.textY = xy[1];
            break;
        }
        case TagWord::Spos: {
            const auto xy = ReadIntegers<2>(argument);
            style.shadowX = xy[0];
            style.shadowY = xy[1];
            break;
        }
        case TagWord::Lineh: style.lineSpacing = ReadInteger(argument, false); break;
        case TagWord::Left: style.align = 0; break;
        case TagWord::Right: style.align = 2; break;
        case TagWord::Center: style.align = 1; break;
        }
        return 0;
    }
    return 0;
}

void CMarkupText::Init(const FontTable* fonts)
{
    // Kept by pointer, so the table must outlive its use by Draw.
    m_fonts = fonts;
    m_penX = 0;
    m_penY = 0;
    FreeRuns();
}

void CMarkupText::SetText(std::string_view text)
{
    FreeRuns();
    MarkupStyle style;
    int32_t wrapWidth = 0;
    std::string pending;
    auto endRun = [&] {
        if (pending.empty())
            return;
        AddRun({style, std::move(pending)});
        pending.clear();
        // A text offset belongs to the first run after its tag; left in place, it would shift
        // every later run again.
        style.textX = 0;
        style.textY = 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '~') {
            endRun();
            const size_t end = TagEnd(text, i);
            if (const int32_t width = ParseMarkupTag(text.substr(i, end - i), style))
                wrapWidth = width;
            i = end;
            continue;
        }
        const size_t length = big5::CharLen(text, i);
        pending.append(text.substr(i, length));
        i += length;
        if (i < text.size() && IsLineBreak(text[i])) {
            pending.push_back(text[i++]);
            if (i < text.size() && IsLineBreak(text[i]))
                pending.push_back(text[i++]);
            if (i < text.size() && text[i] != '~')
                endRun();
        }
    }
    endRun();
    // Done last, so the last clip width found governs the whole text, including runs before its
    // tag.
    if (wrapWidth != 0)
        WrapRuns(wrapWidth);
}

void CMarkupText::WrapRuns(int32_t n)
{
    if (n < 2)
        return;  // a width below 2 could never place a two-byte character
    const size_t width = size_t(n);
    std::vector<MarkupRun> old = std::move(m_runs);
    m_runs.clear();
    // Counts bytes, not pixels: a Big5 pair takes two columns.
    size_t column = 0;
    for (const MarkupRun& run : old) {
        const bool crlf = EndsWithCrLf(run.text);
        std::string_view piece(run.text);
        if (crlf)
            piece.remove_suffix(2);
        // At width 10, twelve letters from column 0 become a ten-letter run with a break and a run
        // of two, leaving column 2. A pair that meets a single free column gives a cut of 0: the
        // line ends and the pair goes to the next, where a width of at least 2 has room.
        while (column + piece.size() >= width) {
            const size_t cut = CutPoint(piece, width - column);
            AddRun({run.style, std::string(piece.substr(0, cut)) + "\r\n"});
            piece.remove_prefix(cut);
            column = 0;
        }
        // A piece that filled its line exactly is empty by now and its break already written, so
        // its own CR LF adds nothing.
        if (!piece.empty())
            AddRun({run.style, std::string(piece) + (crlf ? "\r\n" : "")});
        column = crlf ? 0 : column + piece.size();
    }
}

void CMarkupText::Draw(const SurfaceInfo& dst)
{
    if (!m_fonts || m_runs.empty())
        return;
    // The first run's offset is applied here, which is why DrawLine leaves that run out of its own
    // offset test.
    m_penX += m_runs[0].style.textX;
    m_penY += m_runs[0].style.textY;
    int32_t y = m_penY;
    size_t lineStart = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (EndsLine(m_runs[i].text) || i + 1 == m_runs.size()) {
            DrawLine(dst, lineStart, i + 1, y);
            lineStart = i + 1;
        }
    }
    m_penX = 0;
    m_penY = 0;
}

void CMarkupText::AddRun(MarkupRun run) { m_runs.push_back(std::move(run)); }

void CMarkupText::FreeRuns()
{
    m_runs.clear();
    m_runs.shrink_to_fit();
}

// Draws runs first..end - 1 as one line from y, then moves y below it.
void CMarkupText::DrawLine(const SurfaceInfo& dst, size_t first, size_t end, int32_t& y)
{
    m_line.clear();
    int32_t lineWidth = 0;
    int32_t lineHeight = -1;
    for (size_t i = first; i < end; ++i) {
        const MarkupRun& run = m_runs[i];
        // A run whose font code is not in the table is neither measured nor drawn.
        const CBitmapFont* font = FindFont(*m_fonts, run.style.fontCode);
        if (!font)
            continue;
        std::string_view text(run.text);
        // The break must go before measuring, or its CR would add a line height.
        if (EndsLine(text))
            text.remove_suffix(2);
        const Rect size = font->MeasureText(text, 0, int32_t(text.size()));
        m_line.push_back({&run, font, size.right, size.bottom});
        lineWidth += size.right;
        lineHeight = std::max(lineHeight, size.bottom);
    }
    const MarkupStyle& lineStyle = m_runs[first].style;
    int32_t x = m_penX;
    if (lineStyle.align == 1)
        x -= lineWidth / 2;
    else if (lineStyle.align == 2)
        x -= lineWidth;
    for (const MeasuredRun& measured : m_line) {
        const MarkupStyle& style = measured.run->style;
        // An offset inside the text moves from the pen, not from the end of the previous run, and
        // the new pen is also the base x of the lines that follow.
        if (measured.run != &m_runs[0] && (style.textX != 0 || style.textY != 0)) {
            m_penX += style.textX;
            m_penY += style.textY;
            x = m_penX;
            y = m_penY;
            lineHeight = measured.height;
        }
        // Runs share a bottom edge: in a 24-high line a 16-high run starts 8 lower.
        DrawRun(dst, measured, x, y + lineHeight - measured.height);
        x += measured.width;
    }
    y += lineHeight + lineStyle.lineSpacing;
}

void CMarkupText::DrawRun(const SurfaceInfo& dst, const MeasuredRun& measured, int32_t x, int32_t top) const
{
    const MarkupStyle& style = measured.run->style;
    const std::string& text = measured.run->text;
    if (style.shadowColour != 0) {
        // One shifted copy needs both offsets non-zero; 2,0 still gives the eight-way outline.
        if (style.shadowX != 0 && style.shadowY != 0) {
            measured.font->DrawString(dst, x + style.shadowX, top + style.shadowY, text, style.shadowColour, 0);
        } else {
            for (const auto& [dx, dy] : kOutline)
                measured.font->DrawString(dst, x + dx, top + dy, text, style.shadowColour, 0);
        }
    }
    // Drawn last, so the text covers its shadow.
    measured.font->DrawString(dst, x, top, text, style.textColour, 0);
}
