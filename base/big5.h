// Big5 (code page 950) text: compile-time literals from UTF-8 source text,
// the character walker, and conversion to UTF-8 for the platform edge.
//
// Game text is held as std::string of Big5 bytes. A byte >= 0x80 starts a
// two-byte character; the walker never reads past the end on a lone lead byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace big5 {

// One row of the Unicode -> CP950 table: code point and the two Big5 bytes
// (lead << 8 | trail), or a single byte below 0x80 for ASCII.
struct MapEntry {
    uint32_t codePoint;
    uint16_t big5;
};

}  // namespace big5

// Defines `inline constexpr MapEntry kTable[]` sorted by code point and
// `inline constexpr size_t kTableSize`, generated from iconv's CP950 at build time.
#include "big5_table.inc"

namespace big5 {

// Big5 bytes produced at compile time; at most as long as the UTF-8 source.
template <size_t N>
struct Bytes {
    char data[N + 1]{};
    size_t size = 0;
    constexpr std::string_view view() const { return {data, size}; }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return std::string(data, size); }
};

// constexpr rather than consteval: it is only reached from the consteval
// Encode, and Clang 14 rejects a consteval call on Encode's local values.
constexpr uint16_t LookupCodePoint(uint32_t cp)
{
    if (cp < 0x80)
        return uint16_t(cp);
    size_t lo = 0, hi = kTableSize;
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (kTable[mid].codePoint < cp)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < kTableSize && kTable[lo].codePoint == cp)
        return kTable[lo].big5;
    throw "character has no Big5 (CP950) code";  // compile-time error
}

// The Big5 bytes of a UTF-8 text given as a pack of chars (a compile-time
// error for a character CP950 lacks).
template <char... Cs>
consteval auto Encode()
{
    constexpr size_t n = sizeof...(Cs);
    constexpr char text[n + 1] = {Cs..., 0};
    Bytes<n> out{};
    size_t i = 0;
    while (i < n) {
        uint8_t c = uint8_t(text[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) { cp = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
        else throw "invalid UTF-8 in literal";
        if (extra > 0 && i + size_t(extra) >= n)
            throw "truncated UTF-8 in literal";
        for (int k = 1; k <= extra; ++k)
            cp = cp << 6 | (uint8_t(text[i + size_t(k)]) & 0x3F);
        i += size_t(extra) + 1;
        uint16_t code = LookupCodePoint(cp);
        if (code < 0x100 && cp < 0x80) {
            out.data[out.size++] = char(code);
        } else {
            out.data[out.size++] = char(code >> 8);
            out.data[out.size++] = char(code & 0xFF);
        }
    }
    return out;
}

// --- the character walker ----------------------------------------------------

// Is byte b the lead byte of a two-byte character?
constexpr bool IsLead(uint8_t b) { return b >= 0x80; }

// Length in bytes of the character at text[pos]: 2 for a complete pair,
// 1 for ASCII or a lone lead byte at the end, 0 at or past the end.
constexpr size_t CharLen(std::string_view text, size_t pos)
{
    if (pos >= text.size())
        return 0;
    if (IsLead(uint8_t(text[pos])) && pos + 1 < text.size())
        return 2;
    return 1;
}

// The character at text[pos] as a 16-bit code: lead byte high, trail byte low
// for a pair; the byte itself for ASCII or a lone lead byte; 0 past the end.
constexpr uint16_t CharCode(std::string_view text, size_t pos)
{
    size_t n = CharLen(text, pos);
    if (n == 0)
        return 0;
    if (n == 1)
        return uint8_t(text[pos]);
    return uint16_t(uint8_t(text[pos]) << 8 | uint8_t(text[pos + 1]));
}

// Walks a Big5 text one character at a time.
class Walker {
public:
    constexpr explicit Walker(std::string_view text) : m_text(text) {}
    constexpr bool AtEnd() const { return m_pos >= m_text.size(); }
    constexpr size_t Pos() const { return m_pos; }
    constexpr uint16_t Peek() const { return CharCode(m_text, m_pos); }
    constexpr size_t PeekLen() const { return CharLen(m_text, m_pos); }
    // Returns the current character and steps past it (0 at the end).
    constexpr uint16_t Next()
    {
        uint16_t c = Peek();
        m_pos += PeekLen();
        return c;
    }

private:
    std::string_view m_text;
    size_t m_pos = 0;
};

// Lower-cases ASCII letters only, leaving every byte of a Big5 pair alone
// (a trail byte can fall in 'A'..'Z').
std::string LowerAscii(std::string_view text);

// The longest prefix of at most maxBytes bytes that does not split a pair.
size_t ClampToCharBoundary(std::string_view text, size_t maxBytes);

// Conversions at the platform edge (window title, message box, log, typed text).
// Unknown characters become '?'.
std::string ToUtf8(std::string_view big5Text);
std::string FromUtf8(std::string_view utf8Text);

}  // namespace big5

// The literal operators take the text as a pack of chars (a GNU extension
// that GCC and Clang share): Clang 14 crashes on class-type template
// arguments holding the text once such a literal meets std::string.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
#endif

template <typename C, C... Cs>
consteval auto operator""_b5()
{
    static_assert(std::is_same_v<C, char>, "a Big5 literal is a plain (UTF-8) string literal");
    return big5::Encode<Cs...>();
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
