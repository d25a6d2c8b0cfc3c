// Writing the sample data set's files below its root folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace content {

// Writes bytes to a game path (backslashes) below root, making its folders.
bool WriteSampleFile(const std::filesystem::path& root, std::string_view gamePath, std::span<const uint8_t> bytes);

}  // namespace content
