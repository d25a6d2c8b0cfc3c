/*
 * Writes the sample data set by running a fixed table of writers, one after another, against the
 * same root folder. Each entry pairs a write function with a phrase describing its part; the loop
 * stops at the first writer that returns false and hands that phrase back to the caller. The parts
 * share no state in memory here, so whatever passes between them is the files below the root.
 */
#include "content/sample_data_set.h"

#include "content/sample_battle_screens.h"
#include "content/sample_cards.h"

#include "content/sample_fight.h"
#include "content/sample_fonts.h"
#include "content/sample_front_end.h"
#include "content/sample_game_screens.h"
#include "content/sample_game_tables.h"
#include "content/sample_goods_shop.h"
#include "content/sample_map.h"
#include "content/sample_net_screens.h"
#include "content/sample_places.h"
#include "content/sample_road_screens.h"
#include "content/sample_shop_screens.h"
#include "content/sample_special_roads.h"
#include "content/sample_sound.h"
#include "content/sample_stage_end.h"
#include "content/sample_stages.h"
#include "content/sample_start_screens.h"
#include "content/sample_turn.h"
#include "content/sample_venues.h"
#include "content/sample_warrior_screens.h"

namespace content {

namespace {

struct Part {
    bool (*write)(const std::filesystem::path&);
    const char* what;
};

// Order matters where a writer looks at what is already on disk: the fight part writes
// rlc\Card\cardg.RLC only when no such file exists, so a part that supplies it has to stand
// earlier.
const Part kParts[] = {
    {WriteSampleCursorAndFonts, "the cursor and font faces (is unifont installed?)"},
    {WriteSampleGameTables, "the game tables"},
    {WriteSampleSoundsAndTables, "the sounds and start-up tables"},
    {WriteSampleMap, "the sample map"},
    {WriteSampleStages, "the stages"},
    {WriteSampleStartScreens, "the game start's screens and pictures (is unifont installed?)"},
    {WriteSampleFrontEnd, "the front-end screens (is unifont installed?)"},
    {WriteSampleGameScreens, "the game's small screens (is unifont installed?)"},
    {WriteSampleTurnScreens, "the turn's screens and card pictures (is unifont installed?)"},
    {WriteSampleStageEndScreens, "the save, load and records screens (is unifont installed?)"},
    {WriteSamplePlaceScreens, "the place visits' screens and the licence table (is unifont installed?)"},
    {WriteSampleFight, "the fight files (is unifont installed?)"},
    {WriteSampleWarriorScreens, "the warrior screens"},
    {WriteSampleRoadScreens, "the road services' screens (is unifont installed?)"},
    {WriteSampleBattleScreens, "the battle screens (is unifont installed?)"},
    {WriteSampleShopScreens, "the shop scene and panels (is unifont installed?)"},
    {WriteSampleGoodsShop, "the smith's items"},
    {WriteSampleVenues, "the venues' screens, animations and table (is unifont installed?)"},
    {WriteSampleCardScreens, "the card hand, card shop and album screens (is unifont installed?)"},
    {WriteSampleNetScreens, "the network screens (is unifont installed?)"},
    {WriteSampleSpecialRoads, "the special roads' events and the lords' talk (is unifont installed?)"},
};

}  // namespace

bool WriteSampleDataSet(const std::filesystem::path& root, std::string* failed)
{
    std::error_code error;
    // This overload reports through the error code instead of throwing, and a folder that already
    // exists is no failure.
    std::filesystem::create_directories(root, error);
    for (const Part& part : kParts) {
        if (!part.write(root)) {
            // The caller may pass null. On success the string is left as it was, and after a
            // failure the files of earlier parts stay on disk.
            if (failed)
                *failed = part.what;
            return false;
        }
    }
    return true;
}

}  // namespace content
