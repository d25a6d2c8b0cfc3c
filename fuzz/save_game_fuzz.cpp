// The save-game file: parsed and checked whole; a file that passes is written
// again and must read back to the same bytes, then is loaded into a game on
// the sample data set that plays a round, so what a load lets through is
// found when it hangs or breaks the game.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/bytes.h"
#include "fuzz/fuzz_support.h"
#include "game/save_load_screen.h"
#include "tests/support/game_driver.h"

namespace fs = std::filesystem;

namespace {

SavedGame SeedGame(int32_t players, bool extension)
{
    SavedGame s;
    s.modeText = "自由"_b5.view();
    s.freeGame = 1;
    s.playerCount = s.lordsInPlay = players;
    s.players.resize(size_t(players));
    s.lordIds.resize(size_t(players));
    s.pieces.resize(size_t(players));
    s.warriors.resize(200);
    s.posts.resize(200);
    for (int32_t i = 0; i < players; ++i) {
        s.turnOrder[i] = i;
        s.lordIds[size_t(i)] = i;
        s.warriors[size_t(i)].m_nId = i;
        s.pieces[size_t(i)] = {i, i, i % 4};
    }
    s.posts[1] = CellPos{2, 3};
    s.tickets[0] = {{{1, 2, 3, 4}}};
    s.calendar[1] = 1;
    s.calendar[4] = s.calendar[5] = -1;
    s.treasures = {{1, 1, "寶箱"_tag}};
    s.places.resize(1);
    s.hasExtension = extension;
    return s;
}

// A folder of its own holding the sample data set, written once and removed
// at exit; games are played in it. The path outlives the static destructors.
const fs::path& SampleData()
{
    static const fs::path* const root = [] {
        std::string pattern = (fs::temp_directory_path() / "zov-fuzz-data-XXXXXX").string();
        if (!mkdtemp(pattern.data()) || !game_driver::WriteSampleData(pattern)) {
            std::fprintf(stderr, "cannot write the sample data set\n");
            std::exit(1);
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(SampleData(), ec);
        });
        return new fs::path(pattern);
    }();
    return *root;
}

// A save the game writes after a round of a story game of three players or
// a free game of four.
std::vector<uint8_t> PlayedSave(int32_t story)
{
    const fs::path file = SampleData() / "seed.dat";
    game_driver::PlayFreeGame({3, 4, 1, SampleData(), {}, story, file});
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"one-player", CSaveLoadScreen::EncodeSave(SeedGame(1, false))},
            {"four-players-ext", CSaveLoadScreen::EncodeSave(SeedGame(4, true))},
            {"story-three-players", PlayedSave(0)},
            {"free-four-players", PlayedSave(-1)}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    SavedGame save;
    if (!CSaveLoadScreen::ParseSave(data, save))
        return;
    const std::vector<uint8_t> again = CSaveLoadScreen::EncodeSave(save);
    SavedGame reread;
    if (!CSaveLoadScreen::ParseSave(again, reread) || CSaveLoadScreen::EncodeSave(reread) != again)
        std::abort();

    const fs::path file = SampleData() / "input.dat";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }
    game_driver::PlayFreeGame({1, 4, 1, SampleData(), file});
}
