// The sample data set's venues: the special-field table
// "data\script\spstore.csc", the bet panel "menu\m40\m40i.menu", the dice
// house "menu\m40\m40c.menu" with "rla\gamble\hand.rla" and
// "rla\gamble\dice.rla", the pig race "menu\m40\m40d.menu" with
// "rla\racing\bi00.rla".."bi03.rla", the ranch and mercenary camp
// "menu\m40\m40e.menu" and the talent house "menu\m40\m40g.menu".
#pragma once

#include <filesystem>

namespace content {

// The special-field table alone: rows for the dice house, the pig race, the
// theatre and the hunting ground (small counts keep games quick), then one
// row that matches no place.
bool WriteSampleSpecialFieldTable(const std::filesystem::path& root);

// Every venue file. False when Unifont (for the pictures' text) is missing or
// a file cannot be written.
bool WriteSampleVenues(const std::filesystem::path& root);

}  // namespace content
