// The sample data set's screens of saved games and records: the save and load
// screen "menu\m04a.menu", the records frame "menu\m04\m04c.menu" with its row
// "menu\m04\m04ca.menu", the default records "data\script\list.csc", the
// score chart "menu\m104.menu" / "menu\m1041.menu" and the victory
// conditions "menu\m102.menu"; the lords' defeat scenes "rla\lose\", "rlc\lose\"
// and the ending's scenes, script and result screen "rlc\break\", "menu\break.menu".
#pragma once

#include <filesystem>

namespace content {

bool WriteSampleStageEndScreens(const std::filesystem::path& root);

}  // namespace content
