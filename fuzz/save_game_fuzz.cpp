// The save-game file: parsed and checked whole; a file that passes is written
// again and must read back to the same bytes.
#include <cstdlib>

#include "base/bytes.h"
#include "fuzz/fuzz_support.h"
#include "game/save_load_screen.h"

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
    for (int32_t i = 0; i < players; ++i) {
        s.lordIds[size_t(i)] = i;
        s.pieces[size_t(i)] = {i, i, i % 4};
    }
    s.warriors.resize(200);
    s.posts.resize(200);
    s.posts[1] = CellPos{2, 3};
    s.tickets[0] = {{{1, 2, 3, 4}}};
    s.treasures = {{1, 1, "寶箱"_tag}};
    s.places.resize(1);
    s.hasExtension = extension;
    return s;
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    return {{"one-player", CSaveLoadScreen::EncodeSave(SeedGame(1, false))},
            {"four-players-ext", CSaveLoadScreen::EncodeSave(SeedGame(4, true))}};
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
}
