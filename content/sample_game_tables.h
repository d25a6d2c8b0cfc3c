// The game data tables of the sample data set: 200 warriors (the first eight
// the lords), the item and card catalogues, titles, fame, building kinds,
// growth, levels and stock trends, with invented Big5 names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace content {

// The building kinds of the store table, in table order (UTF-8): the first
// twelve are shop kinds, the rest the special fields' venues.
inline constexpr const char* kSampleBuildingKinds[] = {"軍機", "回春", "客棧", "校場", "學堂", "酒店", "武器",
                                                       "雜貨", "工匠", "鐵匠", "藥鋪", "卡片", "戲臺", "狩獵",
                                                       "才人", "賭場", "賽豬", "農牧", "傭兵"};

// Writes the tables under `root` (data\item and data\script); false when a
// file could not be written.
bool WriteSampleGameTables(const std::filesystem::path& root);

// The 200 sample warriors' names by id, in Big5.
std::vector<std::string> SampleWarriorNames();

}  // namespace content
