// Writes the sample data set into a folder.
#include <cstdio>
#include <filesystem>

#include "content/sample_fonts.h"
#include "content/sample_game_tables.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zov_sample_data FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    if (!content::WriteSampleCursorAndFonts(root)) {
        std::fprintf(stderr, "zov_sample_data: cannot write the cursor and font faces (is unifont installed?)\n");
        return 1;
    }
    if (!content::WriteSampleGameTables(root)) {
        std::fprintf(stderr, "zov_sample_data: cannot write the game tables\n");
        return 1;
    }
    return 0;
}
