// Writers of the stage data, the inverse of the game's stage loaders: the
// story stage list "data\stage\stage.csc", the free-stage list
// "data\stage\MULTISTAGE.CSC", the stage files (named keys, records and
// regions) and the stage description files "data\stage\m00%i.csc".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "content/script_writer.h"
#include "game/stage.h"

namespace content {

// The story stage list: 15 cells a row.
std::vector<uint8_t> StageListBytes(std::span<const CStageEntry> rows);

// One row of the free-stage list: its name and its calendar.
struct FreeStageRow {
    std::string name;  // Big5
    int32_t startYear = 0, startMonth = 0, startThird = 0;
    int32_t deadlineYear = 0, deadlineMonth = 0, deadlineThird = 0;
};
// The free-stage list: 9 cells a row (two unread numbers, the name, the dates).
std::vector<uint8_t> MultiStageListBytes(std::span<const FreeStageRow> rows);

// A description file: text cells in order.
std::vector<uint8_t> TextScriptBytes(std::span<const std::string> texts);

// A lord's resources of a stage file.
struct StageLord {
    int32_t lordId = 0;
    int32_t silver = 0, soldiers = 0, food = 0, fame = 0;
    int32_t stageValue = 0, releaseFlag = 0, grade = 0, level = 0;
};

// A warrior of a holdings region; catalogue indexes -1 for an empty slot.
struct StageWarrior {
    int32_t id = 0;
    int32_t grade = 0, level = 0;
    int32_t weapon = -1, equipment = -1, bow = -1;
    std::array<int32_t, 9> increments = {};
};

// An item or card of a holdings region: its record key ("RSAE", "RSAX",
// "RSAP", "RSAN", "RSAS", "RSAG") and its catalogue index.
struct StageThing {
    Tag key = 0;
    int32_t index = 0;
};

struct StageHoldings {
    std::vector<StageWarrior> warriors;
    std::vector<StageThing> things;
};

struct StageStart {
    int32_t x = 0, y = 0, facing = 0;
};

// A victory condition: kinds 0..5 with a value, kind 7 with named cities.
struct StageCondition {
    int32_t kind = 0;
    int32_t value = 0;
    std::vector<std::string> cities;  // kind 7: ten texts after the key cell's value, "----" filling the rest
};

// Writes a stage file piece by piece, in the order the calls come; Raw()
// reaches the cells for damaged or unusual files.
class StageFileWriter {
public:
    // The lord-resource region "RTAX" .. "RTAY".
    void Resources(std::span<const StageLord> lords);
    // A holdings region: lord 0..7 ("RT%dX" .. "RT%dY"), -2 the shared pool
    // ("RTBX" .. "RTBY"), -1 the free warriors ("RTCX" .. "RTCX").
    void Holdings(int32_t region, const StageHoldings& holdings);
    // "RSP0" .. in order.
    void StartSquares(std::span<const StageStart> starts);
    // "RSTA" .. "RSTE" with their counts (zeros are left out).
    void Treasures(const std::array<int32_t, 5>& counts);
    // "RTIX" with the story text and the mark-up put before it: the file holds
    // them in the other order.
    void Texts(std::string_view story, std::string_view markup);
    // The region "RTWX" .. "RTWY".
    void Conditions(std::span<const StageCondition> conditions);

    // Single records.
    void Record(Tag key, std::initializer_list<int32_t> values);
    void Key(Tag key);
    void Warrior(const StageWarrior& warrior);

    ScriptWriter& Raw() { return m_out; }
    std::vector<uint8_t> Finish() { return m_out.Finish(); }

private:
    ScriptWriter m_out;
};

// The record key of a lord's resources.
Tag StageResourceKey(int32_t lordId);

}  // namespace content
