// Writes data scripts (".csc"), the inverse of the cell reader in
// engine/script_cells.h: the end offset, the unread header and the cells.
// Numbers are written with kind 1 (a 4-byte value), texts with kind 4 (a
// length, the bytes and a terminating zero). The raw pieces (Cell, Value,
// NoValue, Byte) build any cell, named stage-file keys and damaged files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/tag.h"

namespace content {

class ScriptWriter {
public:
    static constexpr uint8_t kKindWord = 1;
    static constexpr uint8_t kKindLength = 4;

    ScriptWriter();

    // Whole cells by type.
    void Int(int32_t value);                              // "00"
    void Text(std::string_view big5Text);                 // "01"
    void TagCell(Tag value);                              // "02"
    void Words2(uint32_t a, uint32_t b);                  // "03": one 8-byte value
    void Words3(uint32_t a, uint32_t b, uint32_t c);      // "04": one 12-byte value
    void Values2(int32_t x, int32_t y);                   // "05"
    void Values4(int32_t a, int32_t b, int32_t c, int32_t d);  // "06"
    void Colour(uint32_t red, uint32_t green, uint32_t blue);  // "07": three values
    void Skip(int32_t value = 0);                         // "08"

    // Raw pieces: a lead byte and type code (or a named key); a bare value of
    // a 4-byte kind; a kind-4 value holding bytes or 32-bit words; a kind byte
    // without a value (kinds 0 and 2); any byte. A cell without a value is
    // Cell(type) followed by the next cell: a kind byte 0 is not consumed, so
    // the next cell's lead byte serves as it.
    void Cell(Tag type);
    void Value(uint32_t word, uint8_t kind = kKindWord);
    void ValueBytes(std::string_view bytes);
    void ValueWords(std::initializer_list<uint32_t> words);
    void NoValue(uint8_t kind = 0);
    void Byte(uint8_t b);

    size_t Size() const { return m_out.Size(); }
    // Ends the script: the end offset becomes the size written so far, unless
    // an explicit one is given (tests of damaged files).
    std::vector<uint8_t> Finish();
    std::vector<uint8_t> Finish(uint32_t endOffset);

private:
    void ValuesCell(Tag type, std::initializer_list<uint32_t> values);

    ByteWriter m_out;
};

// A table's whole script: one row of cells a record, as `writeRow(out, record)`
// writes it.
template <class Record, class WriteRow>
std::vector<uint8_t> TableScript(std::span<const Record> records, WriteRow writeRow)
{
    ScriptWriter out;
    for (const Record& record : records)
        writeRow(out, record);
    return out.Finish();
}

}  // namespace content
