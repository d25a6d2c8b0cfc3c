// Data scripts (".csc"): the binary files that hold every table of game
// content, and the one shared reader of their cells.
//
// A data script is a u32 end offset at 0 (cells are read while the position
// is below it), 251 unread bytes, and from offset 255 a run of cells:
//
//   lead byte 0 | 4-byte type code | kind byte | value
//
// The type code is two ASCII digits "00".."08" and two zero bytes, or in the
// stage files a named 4-byte key. The kind byte decides the value's extent:
// kinds 0 and 2 have no value and the kind byte itself is not consumed (it is
// read again as what follows); kind 4 is a u32 length n and n bytes; any other
// kind is 4 bytes. Types "05", "06" and "07" carry further bare values (a kind
// byte and its value, no lead byte or type code).
//
// One rule for every reader: a numeric value that is absent (kind 0 or 2)
// leaves what it would have set as it was. Every read is bounds-checked: a
// cell that runs past the data fails the read, and nothing is read beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "base/tag.h"

// A type code: two digits followed by two zero bytes.
constexpr Tag ScriptType(char tens, char ones) { return MakeTag(uint8_t(tens), uint8_t(ones), 0, 0); }

inline constexpr Tag kCellInt = ScriptType('0', '0');      // one 32-bit integer
inline constexpr Tag kCellText = ScriptType('0', '1');     // a text
inline constexpr Tag kCellTag = ScriptType('0', '2');      // one 32-bit integer, usually a Tag
inline constexpr Tag kCellWords2 = ScriptType('0', '3');   // two integers in one 8-byte value
inline constexpr Tag kCellWords3 = ScriptType('0', '4');   // three integers in one 12-byte value
inline constexpr Tag kCellValues2 = ScriptType('0', '5');  // two values (x and y)
inline constexpr Tag kCellValues4 = ScriptType('0', '6');  // four values
inline constexpr Tag kCellColour = ScriptType('0', '7');   // three values: red, green, blue
inline constexpr Tag kCellSkip = ScriptType('0', '8');     // a value nobody reads

inline constexpr size_t kScriptFirstCell = 255;
// The readers' error position (the original's -1): never below an end offset,
// so a walk that compares positions with the end offset stops on it.
inline constexpr size_t kScriptError = SIZE_MAX;

// The text shown when a cell has a type code the reader does not know.
inline constexpr auto kScriptErrorText = "Script Error Read!!!"_b5;

// One value: where its bytes lie in the data.
struct ScriptValue {
    uint8_t kind = 0;
    bool present = false;  // kinds 0 and 2 carry no value
    size_t offset = 0;     // first byte of the value (after the length for kind 4)
    size_t size = 0;       // bytes in the value
};

// One cell as read: its position, raw type code and first value.
struct ScriptCell {
    size_t pos = 0;  // the lead byte
    Tag type = 0;
    ScriptValue value;
};

// The per-cell step of loaders that walk cells themselves: one window message
// through the frame loop's pump, so the window stays served while loading.
// Nothing is called while it is null (tests, tools).
extern void (*g_cellPumpHook)();

// The u32 at offset 0 of a data script (0 for data shorter than four bytes).
uint32_t ScriptEndOffset(std::span<const uint8_t> data);

// Reads the value at pos (its kind byte and what the kind says) and moves pos
// past it: kind 4 by 5 + n bytes, kinds 0 and 2 not at all, others by 5.
// nullopt, pos unchanged, when the value runs past the data.
std::optional<ScriptValue> ReadScriptValue(std::span<const uint8_t> data, size_t& pos);

// The shared, bounds-checked cell iterator for loaders that walk cells
// themselves (start-up tables, map definitions, data tables, stage files,
// stock list). It exposes raw type codes and leaves what each type means to
// the loader. A typical walk:
//
//   CScriptCellWalker cells(data);
//   while (cells.InCells()) {
//       auto cell = cells.Next();   // one pump step, then the cell
//       if (!cell) break;           // not a cell, or cut short
//       ...
//   }
class CScriptCellWalker {
public:
    enum class Pump { PerCell, None };

    explicit CScriptCellWalker(std::span<const uint8_t> data, size_t pos = kScriptFirstCell,
                               Pump pump = Pump::PerCell);

    uint32_t EndOffset() const { return m_end; }
    // The walk's condition: the position is below the end offset.
    bool InCells() const { return m_pos < m_end; }
    size_t Pos() const { return m_pos; }
    void Seek(size_t pos) { m_pos = pos; }
    // A cell or value ran past the data.
    bool Failed() const { return m_failed; }
    std::span<const uint8_t> Data() const { return m_data; }

    // Takes the per-cell step, then reads the lead byte, type code and first
    // value. nullopt, position unchanged, when the lead byte is not 0
    // (silently) or the cell runs past the data (Failed() is then set).
    std::optional<ScriptCell> Next();
    // A bare value (a kind byte and its value) at the position.
    std::optional<ScriptValue> NextValue();
    // A stage-file unit: a kind byte and its value, where every kind but 4
    // takes four bytes (kind 0 included: a lead byte and the type code after
    // it read as one unit).
    std::optional<ScriptValue> NextUnit();

    // Word i (32-bit, little-endian) counted from the start of a value; the
    // words may reach past a short value into the bytes after it, never past
    // the data. nullopt for an absent value (the caller keeps what it had) or
    // past the data.
    std::optional<uint32_t> Word(const ScriptValue& value, size_t index = 0) const;
    // A value's bytes up to the first zero; empty for an absent value.
    std::string Text(const ScriptValue& value) const;
    // The byte or 32-bit word at a position, nullopt past the data.
    std::optional<uint8_t> PeekByte(size_t pos) const;
    std::optional<uint32_t> PeekWord(size_t pos) const;

private:
    std::optional<ScriptValue> Fail();

    std::span<const uint8_t> m_data;
    size_t m_pos;
    uint32_t m_end;
    Pump m_pump;
    bool m_failed = false;
};

// One output slot of ReadScriptFields: the caller's storage and what kind of
// value it holds. A cell only writes a slot of its own kind: a text cell ("01")
// a text slot; a numeric cell of k integers ("00", "02", "07": 1; "03", "05":
// 2; "04": 3; "06": 4) a slot of at least k integers, the first k of them. A
// cell of another kind leaves the slot as it was; "08" always does.
class ScriptSlot {
public:
    ScriptSlot(int32_t& value) : m_words(reinterpret_cast<uint32_t*>(&value)), m_count(1) {}
    ScriptSlot(uint32_t& value) : m_words(&value), m_count(1) {}
    ScriptSlot(std::string& text) : m_text(&text) {}
    template <size_t N>
    ScriptSlot(int32_t (&words)[N]) : m_words(reinterpret_cast<uint32_t*>(words)), m_count(N) {}
    template <size_t N>
    ScriptSlot(uint32_t (&words)[N]) : m_words(words), m_count(N) {}
    ScriptSlot(std::span<int32_t> words)
        : m_words(reinterpret_cast<uint32_t*>(words.data())), m_count(words.size()) {}
    ScriptSlot(std::span<uint32_t> words) : m_words(words.data()), m_count(words.size()) {}
    // A slot that takes a cell and keeps nothing of it.
    static ScriptSlot Drop() { return ScriptSlot(); }

    std::string* TextSlot() const { return m_text; }
    std::span<uint32_t> Words() const { return {m_words, m_count}; }

private:
    ScriptSlot() = default;

    uint32_t* m_words = nullptr;
    size_t m_count = 0;
    std::string* m_text = nullptr;
};

// Reads one cell per slot, in order, from pos. Returns the position after the
// last cell, or kScriptError when a cell does not begin with a 0 byte
// (silently), runs past the data (silently), or has an unknown type code
// ("Script Error Read!!!" in a message box). Slots before the failing cell
// keep what they received; the failing cell writes nothing.
size_t ReadScriptFields(std::span<const uint8_t> data, size_t pos, std::initializer_list<ScriptSlot> slots);

// The loader walk: from the first cell, while the position is below the end
// offset and fewer than maxRows rows were read, readRow(pos, row) reads row
// `row` (with ReadScriptFields) and returns the position after it; the error
// position stops the walk after that row. Returns the number of rows read.
template <class ReadRow>
size_t WalkScriptRows(std::span<const uint8_t> data, size_t maxRows, ReadRow readRow)
{
    const uint32_t end = ScriptEndOffset(data);
    size_t pos = kScriptFirstCell;
    size_t rows = 0;
    while (pos < end && rows < maxRows)
        pos = readRow(pos, rows++);
    return rows;
}
