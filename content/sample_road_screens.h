// The sample data set's screens of the road services: the bank
// "menu\m30\m300.menu", the lottery's ticket and drawing screens
// "menu\m30\m320.menu" and "menu\m30\m32a.menu", the trading screen
// "menu\m30\m330.menu" and the appointment screen "menu\m30\m310.menu".
#pragma once

#include <filesystem>

namespace content {

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleRoadScreens(const std::filesystem::path& root);

}  // namespace content
