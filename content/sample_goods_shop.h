// The sample data set's smith's item script "data\item\I_IRON.CSC" (the
// shelf list and the message box are the shop screens').
#pragma once

#include <filesystem>

namespace content {

// False when the file cannot be written.
bool WriteSampleGoodsShop(const std::filesystem::path& root);

}  // namespace content
