// The board of the sample data set: one map with its definitions, picture
// sets and animations, and the lord and treasure pieces that stand on it.
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

// The sample map: the first free stage's map ("A00%d.map" with stage 0 + 1).
inline constexpr std::string_view kSampleMapPath = "data\\map\\A001.map";
// The city levels' names (UTF-8); the album keeps a city by the first four
// Big5 bytes of its level's name.
inline constexpr const char* kCityLevelNames[] = {"村寨", "小鎮", "縣城", "郡城", "州城", "都城"};

// Writes below root: "data\map\mapDef.csc", the map with its background and
// foreground animations, its small map "rlc\smap\A001.rlc" with the small
// map's markers "rlc\smap\mapp.rlc", "rlc\map\house0..8.rlc", "rlc\map\map.rlc",
// "rlc\map\level.rlc", the lord pieces "rla\player\player00..07.rla" and the
// treasure pieces "rla\treasure\mw00..mw40.rla". False when a file could not
// be written.
bool WriteSampleMap(const std::filesystem::path& root);

}  // namespace content
