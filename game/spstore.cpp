/*
 * Looks up a venue's figures by walking a script table of seven-cell records, each read starting
 * at the position the previous one returned. The file version loads the table into memory and runs
 * the same walk over the bytes. The caller's record is also the working buffer, so it can hold
 * another venue's figures after a false return.
 */
#include "game/spstore.h"

#include <vector>

#include "engine/script_cells.h"
#include "platform/platform.h"

namespace {

// Reads one numeric cell at pos into `slot`; kScriptError at a text cell or
// any cell the shared reader refuses.
size_t ReadNumber(std::span<const uint8_t> data, size_t pos, ScriptSlot slot)
{
    // Peeks at the cell's head, a zero byte and a little-endian 32-bit type, without moving pos.
    // Heads that are too short or start otherwise are left to the shared reader.
    if (pos + 5 <= data.size() && data[pos] == 0) {
        const uint32_t type = uint32_t(data[pos + 1]) | uint32_t(data[pos + 2]) << 8 |
                              uint32_t(data[pos + 3]) << 16 | uint32_t(data[pos + 4]) << 24;
        if (type == kCellText)
            return kScriptError;
    }
    return ReadScriptFields(data, pos, {slot});
}

}  // namespace

bool ReadSpecialFieldRecord(std::span<const uint8_t> data, const SpecialFieldKey* key,
                            SpecialFieldRecord& record)
{
    const uint32_t end = ScriptEndOffset(data);
    size_t pos = kScriptFirstCell;
    while (pos < end) {
        // Seeded with the present key, so a word the reader leaves alone keeps its old value.
        uint32_t words[2] = {record.kind, record.subKind};
        pos = ReadScriptFields(data, pos, {words});
        if (pos == kScriptError)
            return false;
        record.kind = words[0];
        record.subKind = words[1];
        int32_t unused = int32_t(record.unused), attribute = int32_t(record.attribute);
        int32_t* numbers[] = {&record.count, &record.value, &unused, &attribute, &record.baseGain, &record.gainRange};
        for (int32_t* number : numbers) {
            pos = ReadNumber(data, pos, *number);
            if (pos == kScriptError)
                break;
        }
        // Copied back before the error test, so that numbers read ahead of a refused cell are
        // kept.
        record.unused = uint32_t(unused);
        record.attribute = uint32_t(attribute);
        if (pos == kScriptError)
            return false;
        if (key && record.kind == key->kind && record.subKind == key->subKind)
            return true;
    }
    return false;
}

bool ReadSpecialFieldTable(const SpecialFieldKey* key, SpecialFieldRecord& record)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(kSpecialFieldTable, data))
        return false;
    return ReadSpecialFieldRecord(data, key, record);
}
