// The special-field table "data\script\spstore.csc": one record of seven
// cells per venue, keyed by (place kind, sub-kind). The dice house, the pig
// race and the theatre and hunting ground read their figures from it.
//
//   cell 0  key: kind and sub-kind Tags in one cell ("03", or "05" with two values)
//   cell 1  count (rolls, races, shows) per visit
//   cell 2  silver per chip or ticket
//   cell 3  unused
//   cell 4  attribute key Tag (theatre and hunting ground)
//   cell 5  base gain
//   cell 6  random range of the gain
//
// Cells 1..6 are numbers; a text cell there is not allowed and ends the walk.
#pragma once

#include <cstdint>
#include <span>

#include "base/tag.h"

inline constexpr const char* kSpecialFieldTable = "data\\script\\spstore.csc";

struct SpecialFieldRecord {
    Tag kind = 0;
    Tag subKind = 0;
    int32_t count = 0;
    int32_t value = 0;
    uint32_t unused = 0;
    Tag attribute = 0;
    int32_t baseGain = 0;
    int32_t gainRange = 0;
};

// The key a venue looks for; none (a venue without a place) reads every
// record and matches none.
struct SpecialFieldKey {
    Tag kind = 0;
    Tag subKind = 0;
};

// Walks the records from the first cell, each record's cells written into
// `record` as they are read, and stops after the record whose key matches:
// with no match the last record's values stay. The walk also stops at a
// record cut short or past the data (whatever the end offset says), and at a
// text cell in cells 1..6, keeping what was read before it. Returns whether
// the matching record was found.
bool ReadSpecialFieldRecord(std::span<const uint8_t> data, const SpecialFieldKey* key,
                            SpecialFieldRecord& record);
// The same from the table file; a file that does not open changes nothing.
bool ReadSpecialFieldTable(const SpecialFieldKey* key, SpecialFieldRecord& record);
