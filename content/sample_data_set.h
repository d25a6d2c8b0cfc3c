// The whole sample data set: every part the game reads, written below a folder.
#pragma once

#include <filesystem>
#include <string>

namespace content {

// Writes every part; false with the part that failed named in `failed`.
bool WriteSampleDataSet(const std::filesystem::path& root, std::string* failed = nullptr);

}  // namespace content
