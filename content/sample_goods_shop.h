// The sample data set's goods shop: the shelf list "menu\m50b.menu", the
// shops' message box "menu\m40\m40J.menu" (the messages of every goods and
// service shop kind, all hidden) and the smith's item script
// "data\item\I_IRON.CSC".
#pragma once

#include <filesystem>

namespace content {

// False when Unifont is missing or a file cannot be written.
bool WriteSampleGoodsShop(const std::filesystem::path& root);

}  // namespace content
