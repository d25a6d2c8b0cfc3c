/*
 * Decodes the cells of a data script from a byte span it does not own. Value reads go through one
 * bounds-checked function that moves the position only on success; the walker wraps it with a
 * position, an end offset and a failure flag. The field reader at the end runs a walker over a
 * list of slots: it checks the type code, takes the cell, gathers its integers and stores them
 * only once the whole cell has been read. A failure travels up as an empty optional or Truncated
 * and ends as kScriptError.
 */
#include "engine/script_cells.h"

#include "platform/platform.h"

void (*g_cellPumpHook)() = nullptr;

namespace {

constexpr uint8_t kKindLength = 4;  // a u32 length and that many bytes

bool HasValue(uint8_t kind) { return kind != 0 && kind != 2; }

std::optional<uint32_t> WordAt(std::span<const uint8_t> data, size_t pos)
{
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (pos > data.size() || data.size() - pos < 4)
        return std::nullopt;
    // Low byte first: the bytes 2C 01 00 00 give 300.
    return uint32_t(data[pos]) | uint32_t(data[pos + 1]) << 8 | uint32_t(data[pos + 2]) << 16 |
           uint32_t(data[pos + 3]) << 24;
}

// Reads a kind byte and its value at pos; kinds without a value consume
// nothing unless unitRule is set (stage-file units: every kind but 4 is four
// bytes). A cell may end the data without a value: a kind byte missing at
// the very end counts as kind 0.
std::optional<ScriptValue> ReadKindAndValue(std::span<const uint8_t> data, size_t& pos, bool unitRule)
{
    // A position exactly at the end is tolerated for cells, but a unit needs its kind byte there.
    if (pos > data.size() || (unitRule && pos == data.size()))
        return std::nullopt;
    ScriptValue value;
    value.kind = pos < data.size() ? data[pos] : 0;
    value.present = unitRule || HasValue(value.kind);
    // pos stays on the kind byte, so a kind 0 byte also serves as the lead byte of the next cell.
    if (!value.present) {
        value.offset = pos;
        return value;
    }
    // Works on a copy, so a failed read leaves pos alone. For kind 4 with length 3 at 260, next
    // goes to 261, then 265, and pos ends at 268.
    size_t next = pos + 1;
    if (value.kind == kKindLength) {
        std::optional<uint32_t> length = WordAt(data, next);
        if (!length)
            return std::nullopt;
        next += 4;
        value.size = *length;
    } else {
        value.size = 4;
    }
    // Comparing with the bytes left, rather than adding the size to next, keeps a huge length from
    // overflowing the sum.
    if (next > data.size() || data.size() - next < value.size)
        return std::nullopt;
    value.offset = next;
    pos = next + value.size;
    return value;
}

enum class CellRead { Ok, Truncated };

// The integers a numeric cell gives (at most four); an absent value leaves its
// entry empty. Truncated when a value or word lies past the data.
struct CellWords {
    std::optional<uint32_t> words[4];
    size_t count = 0;
};

// Collects valueCount values of wordsPerValue integers each. The first value was already read with
// the cell; later ones are taken from the walker, which moves it past them.
CellRead ReadWords(CScriptCellWalker& cells, const ScriptValue& first, size_t valueCount, size_t wordsPerValue,
                   CellWords& out)
{
    ScriptValue value = first;
    for (size_t v = 0; v < valueCount; ++v) {
        if (v > 0) {
            std::optional<ScriptValue> bare = cells.NextValue();
            if (!bare)
                return CellRead::Truncated;
            value = *bare;
        }
        for (size_t w = 0; w < wordsPerValue; ++w) {
            std::optional<uint32_t> word = cells.Word(value, w);
            // Only a present value can be truncated. An absent one is recorded as an empty entry
            // and still counted, so the integers after it keep their index.
            if (value.present && !word)
                return CellRead::Truncated;
            out.words[out.count++] = word;
        }
    }
    return CellRead::Ok;
}

// Red, green and blue from the low bytes of three values, as one colour word
// (red + green * 256 + blue * 65536); nothing when a value is absent.
void PackColour(CellWords& words)
{
    std::optional<uint32_t> colour;
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023.
    if (words.words[0] && words.words[1] && words.words[2])
        colour = (*words.words[0] & 0xFF) | (*words.words[1] & 0xFF) << 8 | (*words.words[2] & 0xFF) << 16;
    words = CellWords{};
    words.words[0] = colour;
    words.count = 1;
}

CellRead ReadNumericCell(CScriptCellWalker& cells, const ScriptCell& cell, CellWords& out)
{
    switch (TagByte(cell.type, 1)) {
    case '0':
    case '2': return ReadWords(cells, cell.value, 1, 1, out);
    case '3': return ReadWords(cells, cell.value, 1, 2, out);
    case '4': return ReadWords(cells, cell.value, 1, 3, out);
    case '5': return ReadWords(cells, cell.value, 2, 1, out);
    case '6': return ReadWords(cells, cell.value, 4, 1, out);
    case '7': {
        // Packing also runs after a truncated read; the caller stores the words only when the
        // result is Ok.
        CellRead read = ReadWords(cells, cell.value, 3, 1, out);
        PackColour(out);
        return read;
    }
    default: return CellRead::Ok;  // not numeric: gives no integers
    }
}

void StoreWords(const CellWords& words, const ScriptSlot& slot)
{
    // The count includes absent entries, so a four-value cell writes nothing into a two-integer
    // slot. Text and dropped slots have no words and end here too.
    std::span<uint32_t> target = slot.Words();
    if (target.size() < words.count)
        return;
    for (size_t i = 0; i < words.count; ++i)
        if (words.words[i])
            target[i] = *words.words[i];
}

CellRead ReadCellIntoSlot(CScriptCellWalker& cells, const ScriptCell& cell, const ScriptSlot& slot)
{
    if (cell.type == kCellText) {
        // An absent text empties the slot, unlike an absent number, which leaves it unchanged.
        if (slot.TextSlot())
            *slot.TextSlot() = cells.Text(cell.value);
        return CellRead::Ok;
    }
    if (cell.type == kCellSkip)
        return CellRead::Ok;
    CellWords words;
    CellRead read = ReadNumericCell(cells, cell, words);
    if (read == CellRead::Ok)
        StoreWords(words, slot);
    return read;
}

bool IsKnownType(Tag type)
{
    // Masks out the second byte to compare the other three with '0', 0, 0, then checks that byte's
    // range by itself.
    return (type & 0xFFFF00FFu) == ScriptType('0', 0) && TagByte(type, 1) >= '0' && TagByte(type, 1) <= '8';
}

}  // namespace

uint32_t ScriptEndOffset(std::span<const uint8_t> data)
{
    return WordAt(data, 0).value_or(0);
}

std::optional<ScriptValue> ReadScriptValue(std::span<const uint8_t> data, size_t& pos)
{
    return ReadKindAndValue(data, pos, false);
}

// --- CScriptCellWalker ------------------------------------------------------------

CScriptCellWalker::CScriptCellWalker(std::span<const uint8_t> data, size_t pos, Pump pump)
    : m_data(data), m_pos(pos), m_end(ScriptEndOffset(data)), m_pump(pump)
{
}

std::optional<ScriptValue> CScriptCellWalker::Fail()
{
    m_failed = true;
    return std::nullopt;
}

std::optional<ScriptCell> CScriptCellWalker::Next()
{
    // The hook runs before anything is read, so it is also called for a step that then finds no
    // cell.
    if (m_pump == Pump::PerCell && g_cellPumpHook)
        g_cellPumpHook();
    // A missing lead byte is different from a nonzero one: it leaves type and value empty and so
    // sets the failure flag below.
    std::optional<uint8_t> lead = PeekByte(m_pos);
    if (lead && *lead != 0)
        return std::nullopt;
    std::optional<uint32_t> type = lead ? PeekWord(m_pos + 1) : std::nullopt;
    // Skips the lead byte and the four type bytes. m_pos is replaced only after the value has been
    // read.
    size_t pos = m_pos + 5;
    std::optional<ScriptValue> value = type ? ReadKindAndValue(m_data, pos, false) : std::nullopt;
    if (!value) {
        Fail();
        return std::nullopt;
    }
    ScriptCell cell{m_pos, *type, *value};
    m_pos = pos;
    return cell;
}

std::optional<ScriptValue> CScriptCellWalker::NextValue()
{
    std::optional<ScriptValue> value = ReadKindAndValue(m_data, m_pos, false);
    return value ? value : Fail();
}

std::optional<ScriptValue> CScriptCellWalker::NextUnit()
{
    std::optional<ScriptValue> value = ReadKindAndValue(m_data, m_pos, true);
    return value ? value : Fail();
}

std::optional<uint32_t> CScriptCellWalker::Word(const ScriptValue& value, size_t index) const
{
    if (!value.present)
        return std::nullopt;
    // The bound is the data, not value.size, which lets a cell of several words read on past a
    // four-byte value.
    return WordAt(m_data, value.offset + 4 * index);
}

std::string CScriptCellWalker::Text(const ScriptValue& value) const
{
    if (!value.present)
        return {};
    std::string text(reinterpret_cast<const char*>(m_data.data() + value.offset), value.size);
    return text.substr(0, text.find('\0'));
}

std::optional<uint8_t> CScriptCellWalker::PeekByte(size_t pos) const
{
    if (pos >= m_data.size())
        return std::nullopt;
    return m_data[pos];
}

std::optional<uint32_t> CScriptCellWalker::PeekWord(size_t pos) const
{
    return WordAt(m_data, pos);
}

// --- the shared field reader ----------------------------------------------------------

size_t ReadScriptFields(std::span<const uint8_t> data, size_t pos, std::initializer_list<ScriptSlot> slots)
{
    CScriptCellWalker cells(data, pos, CScriptCellWalker::Pump::None);
    for (const ScriptSlot& slot : slots) {
        // An empty optional also differs from 0, so a position at or past the end of the data
        // stops here.
        if (cells.PeekByte(cells.Pos()) != uint8_t(0))
            return kScriptError;
        // A type code cut short is let through, so that Next fails on it without a message box.
        std::optional<uint32_t> type = cells.PeekWord(cells.Pos() + 1);
        if (type && !IsKnownType(*type)) {
            plat::MessageBox(kScriptErrorText, "");
            return kScriptError;
        }
        // The walker moves past the cell even when its kind does not suit the slot, which keeps
        // later slots matched to their cells.
        std::optional<ScriptCell> cell = cells.Next();
        if (!cell || ReadCellIntoSlot(cells, *cell, slot) != CellRead::Ok)
            return kScriptError;
    }
    return cells.Pos();
}
