// The sample data set's shop scene and panels: the twelve shop interiors
// "menu\m51a.menu".."menu\m51l.menu" with their keepers' animations
// "rla\m51\m51a.rla".."rla\m51\m51l.rla", the keeper panel "menu\m510.menu"
// the information panel of the special fields "menu\m40\m40h.menu", and the
// warrior meeting "menu\m40\m40k.menu" with its hire panel "menu\m40\m40g1.menu",
// and the shops' shelf "menu\m50b.menu" and message box "menu\m40\m40J.menu".
#pragma once

#include <filesystem>

namespace content {

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleShopScreens(const std::filesystem::path& root);

}  // namespace content
