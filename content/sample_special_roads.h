// The special roads' events and the lords' talk: writers of talk files and
// event scripts, and the sample set's: "data\talks\wa00..wa07.csc" with their
// voices, the seven "data\spRoad\*.csc" scripts, the event screens
// ("menu\e*.menu") and pictures ("rlc\event\*.rlc"); and the stage of the
// theatre and hunting ground ("menu\m40\m40a.menu") with its performers
// ("rla\m40\dance.rla", "shoot.rla").
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "screens/town/special_road_screen.h"

namespace content {

// One line of a talk file, its texts in UTF-8.
struct TalkLineSpec {
    Tag key;
    std::string_view voice;
    std::string_view text;
};

// A talk file: the prefix, then the lines in order (three to a group).
std::vector<uint8_t> TalkFileBytes(std::string_view utf8Prefix, std::span<const TalkLineSpec> lines);
// An event script: twenty cells a record.
std::vector<uint8_t> SpRoadEventBytes(std::span<const SpRoadEvent> events);

// The sample set's talk files, event scripts, screens and pictures.
bool WriteSampleSpecialRoads(const std::filesystem::path& root);

}  // namespace content
