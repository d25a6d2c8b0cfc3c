// Writes the sample data set into a folder.
#include <cstdio>
#include <filesystem>

#include "content/sample_fonts.h"
#include "content/sample_front_end.h"
#include "content/sample_game_screens.h"
#include "content/sample_game_tables.h"
#include "content/sample_map.h"
#include "content/sample_road_screens.h"
#include "content/sample_sound.h"
#include "content/sample_stages.h"
#include "content/sample_start_screens.h"

namespace {

struct Part {
    bool (*write)(const std::filesystem::path&);
    const char* what;
};

const Part kParts[] = {
    {content::WriteSampleCursorAndFonts, "the cursor and font faces (is unifont installed?)"},
    {content::WriteSampleGameTables, "the game tables"},
    {content::WriteSampleSoundsAndTables, "the sounds and start-up tables"},
    {content::WriteSampleMap, "the sample map"},
    {content::WriteSampleStages, "the stages"},
    {content::WriteSampleStartScreens, "the game start's screens and pictures (is unifont installed?)"},
    {content::WriteSampleFrontEnd, "the front-end screens (is unifont installed?)"},
    {content::WriteSampleGameScreens, "the game's small screens (is unifont installed?)"},
    {content::WriteSampleRoadScreens, "the road services' screens (is unifont installed?)"},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zov_sample_data FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::filesystem::create_directories(root);
    for (const Part& part : kParts) {
        if (!part.write(root)) {
            std::fprintf(stderr, "zov_sample_data: cannot write %s\n", part.what);
            return 1;
        }
    }
    return 0;
}
