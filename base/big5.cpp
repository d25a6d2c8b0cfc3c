/*
 * Converts text between Big5 and UTF-8 at run time, and cuts or lower-cases Big5 text without
 * splitting a character. Both directions use a binary search: code points in kTable itself, Big5
 * codes in a copy sorted the other way. The scans step by CharLen or Walker, so a text must begin
 * on a character boundary. Whatever has no counterpart becomes '?', so a conversion never reports
 * failure.
 */
#include "base/big5.h"

#include <algorithm>
#include <vector>

namespace big5 {

namespace {

// Big5 code -> code point, sorted by Big5 code; built on first use.
const std::vector<MapEntry>& ReverseTable()
{
    // A static local is initialised once even when several threads arrive together; later calls
    // share the same sorted rows.
    static const std::vector<MapEntry> table = [] {
        std::vector<MapEntry> rows(kTable, kTable + kTableSize);
        std::sort(rows.begin(), rows.end(),
                  [](const MapEntry& a, const MapEntry& b) { return a.big5 < b.big5; });
        return rows;
    }();
    return table;
}

// Code point of a two-byte Big5 code, or 0 when CP950 has none.
uint32_t DecodePair(uint16_t code)
{
    const auto& rows = ReverseTable();
    // lower_bound stops at the first row not below the code, so a missing code lands on a greater
    // row or the end; hence the equality test.
    auto it = std::lower_bound(rows.begin(), rows.end(), code,
                               [](const MapEntry& e, uint16_t c) { return e.big5 < c; });
    return it != rows.end() && it->big5 == code ? it->codePoint : 0;
}

// Big5 code of a code point, or 0 when CP950 has none.
uint16_t EncodeCodePoint(uint32_t cp)
{
    const MapEntry* end = kTable + kTableSize;
    const MapEntry* it = std::lower_bound(kTable, end, cp,
                                          [](const MapEntry& e, uint32_t c) { return e.codePoint < c; });
    return it != end && it->codePoint == cp ? it->big5 : 0;
}

// Writes one to three bytes, so cp must not exceed 0xFFFF. For example 0x6B66 gives E6 AD A6.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | cp >> 6));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xE0 | cp >> 12));
        out.push_back(char(0x80 | (cp >> 6 & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns its length (at least 1)
// and sets cp, or cp = 0xFFFFFFFF for a malformed byte.
size_t DecodeUtf8(std::string_view text, size_t pos, uint32_t& cp)
{
    uint8_t c = uint8_t(text[pos]);
    int extra;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { cp = 0xFFFFFFFF; return 1; }
    for (int k = 1; k <= extra; ++k) {
        // The offending byte is not consumed: for E6 41 the length is 1, and the next call decodes
        // 41 as 'A'.
        if (pos + size_t(k) >= text.size() || (uint8_t(text[pos + size_t(k)]) & 0xC0) != 0x80) {
            cp = 0xFFFFFFFF;
            return size_t(k);
        }
        cp = cp << 6 | (uint8_t(text[pos + size_t(k)]) & 0x3F);
    }
    return size_t(extra) + 1;
}

}  // namespace

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (size_t pos = 0; pos < out.size(); pos += CharLen(out, pos)) {
        char& c = out[pos];
        // A lone lead byte also has length 1, but lies outside 'A'..'Z' and stays as it is.
        if (CharLen(out, pos) == 1 && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return out;
}

size_t ClampToCharBoundary(std::string_view text, size_t maxBytes)
{
    if (maxBytes >= text.size())
        return text.size();
    size_t pos = 0;
    while (pos < maxBytes) {
        size_t len = CharLen(text, pos);
        // With two pairs and maxBytes 3, pos reaches 2, the second pair would end at 4, and the
        // result is 2.
        if (pos + len > maxBytes)
            break;
        pos += len;
    }
    return pos;
}

std::string ToUtf8(std::string_view big5Text)
{
    std::string out;
    // A two-byte pair grows to at most three bytes, so this capacity is enough.
    out.reserve(big5Text.size() * 3 / 2);
    for (Walker w(big5Text); !w.AtEnd();) {
        // The length must be taken before Next moves on; afterwards a lone lead byte could not be
        // told from a pair.
        bool pair = w.PeekLen() == 2;
        uint16_t code = w.Next();
        if (!pair) {
            out.push_back(code < 0x80 ? char(code) : '?');
            continue;
        }
        uint32_t cp = DecodePair(code);
        AppendUtf8(out, cp ? cp : uint32_t('?'));
    }
    return out;
}

std::string FromUtf8(std::string_view utf8Text)
{
    std::string out;
    out.reserve(utf8Text.size());
    for (size_t pos = 0; pos < utf8Text.size();) {
        uint32_t cp;
        pos += DecodeUtf8(utf8Text, pos, cp);
        if (cp < 0x80) {
            out.push_back(char(cp));
            continue;
        }
        // The malformed marker 0xFFFFFFFF fails this range test too, and so ends as '?'.
        uint16_t code = cp <= 0xFFFF ? EncodeCodePoint(cp) : 0;
        if (code == 0) {
            out.push_back('?');
            continue;
        }
        out.push_back(char(code >> 8));
        out.push_back(char(code & 0xFF));
    }
    return out;
}

}  // namespace big5
