// A temporary folder that becomes the working directory (the game's data root)
// for the life of the object, and is removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDataDir {
public:
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zov-test-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        m_path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_path);
    }
    ~TempDataDir()
    {
        std::error_code ec;
        std::filesystem::current_path(m_previous, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};
