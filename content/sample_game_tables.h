// The game data tables of the sample data set: 200 warriors (the first eight
// the lords), the item and card catalogues, titles, fame, building kinds,
// growth, levels and stock trends, with invented Big5 names.
#pragma once

#include <filesystem>

namespace content {

// Writes the tables under `root` (data\item and data\script); false when a
// file could not be written.
bool WriteSampleGameTables(const std::filesystem::path& root);

}  // namespace content
