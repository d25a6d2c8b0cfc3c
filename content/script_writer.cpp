/*
 * Builds a script in one growing byte buffer. Each cell is a zero lead byte and a type code, and
 * its values follow, each behind a kind byte. The typed methods start a cell and then append its
 * values, so the bytes land in the order of the calls. The constructor puts the header down first,
 * and Finish comes last because it patches the end offset into the first four bytes.
 */
#include "content/script_writer.h"

#include <string>

#include "engine/script_cells.h"

namespace content {

ScriptWriter::ScriptWriter()
{
    m_out.Zeros(kScriptFirstCell);
}

void ScriptWriter::Int(int32_t value)
{
    Cell(kCellInt);
    Value(uint32_t(value));
}

void ScriptWriter::Text(std::string_view big5Text)
{
    Cell(kCellText);
    // A view need not end in a zero, so the text is copied to add one. The zero counts in the
    // length: "AB" is written with length 3.
    std::string terminated(big5Text);
    terminated.push_back('\0');
    ValueBytes(terminated);
}

void ScriptWriter::TagCell(Tag value)
{
    Cell(kCellTag);
    Value(value);
}

void ScriptWriter::Words2(uint32_t a, uint32_t b)
{
    Cell(kCellWords2);
    ValueWords({a, b});
}

void ScriptWriter::Words3(uint32_t a, uint32_t b, uint32_t c)
{
    Cell(kCellWords3);
    ValueWords({a, b, c});
}

void ScriptWriter::Values2(int32_t x, int32_t y)
{
    ValuesCell(kCellValues2, {uint32_t(x), uint32_t(y)});
}

void ScriptWriter::Values4(int32_t a, int32_t b, int32_t c, int32_t d)
{
    ValuesCell(kCellValues4, {uint32_t(a), uint32_t(b), uint32_t(c), uint32_t(d)});
}

void ScriptWriter::Colour(uint32_t red, uint32_t green, uint32_t blue)
{
    ValuesCell(kCellColour, {red, green, blue});
}

// Gives each value its own kind byte, unlike ValueWords, which puts one kind byte and one byte
// length before the whole group.
void ScriptWriter::ValuesCell(Tag type, std::initializer_list<uint32_t> values)
{
    Cell(type);
    for (uint32_t v : values)
        Value(v);
}

void ScriptWriter::Skip(int32_t value)
{
    Cell(kCellSkip);
    Value(uint32_t(value));
}

void ScriptWriter::Cell(Tag type)
{
    m_out.U8(0);
    m_out.U32(type);
}

void ScriptWriter::Value(uint32_t word, uint8_t kind)
{
    m_out.U8(kind);
    m_out.U32(word);
}

void ScriptWriter::ValueBytes(std::string_view bytes)
{
    m_out.U8(kKindLength);
    m_out.LenString(bytes);
}

void ScriptWriter::ValueWords(std::initializer_list<uint32_t> words)
{
    m_out.U8(kKindLength);
    m_out.U32(uint32_t(words.size() * 4));
    for (uint32_t w : words)
        m_out.U32(w);
}

void ScriptWriter::NoValue(uint8_t kind)
{
    m_out.U8(kind);
}

void ScriptWriter::Byte(uint8_t b)
{
    m_out.U8(b);
}

std::vector<uint8_t> ScriptWriter::Finish()
{
    return Finish(uint32_t(m_out.Size()));
}

std::vector<uint8_t> ScriptWriter::Finish(uint32_t endOffset)
{
    // The given offset is written as it is, without comparing it with the bytes present.
    m_out.PatchU32(0, endOffset);
    return m_out.Data();
}

}  // namespace content
