// The sample data set's small screens of the game core: the work notice
// "menu\m1b0.menu" and the yes/no box "menu\m1ba.menu" (the victim's counter
// question, a dismissal).
#pragma once

#include <filesystem>

namespace content {

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleGameScreens(const std::filesystem::path& root);

}  // namespace content
