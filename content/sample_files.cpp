/*
 * Maps a backslashed game path below the root folder, makes its folders and replaces the file
 * there with the given bytes.
 */
#include "content/sample_files.h"

#include <fstream>
#include <string>

namespace content {

bool WriteSampleFile(const std::filesystem::path& root, std::string_view gamePath, std::span<const uint8_t> bytes)
{
    std::string relative(gamePath);
    for (char& c : relative) {
        if (c == '\\')
            c = '/';
    }
    const std::filesystem::path path = root / relative;
    // Keeps create_directories from throwing; without the folder the stream fails to open and
    // false is returned.
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out.flush());
}

}  // namespace content
