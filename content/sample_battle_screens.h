// The sample data set's battle screens: the duel and army battle screens
// (m700, m710), the slot panel (m760), the confirm bar (m132), the order and
// formation menus (m720, m730) and the city information box (m191).
#pragma once

#include <filesystem>

namespace content {

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleBattleScreens(const std::filesystem::path& root);

}  // namespace content
