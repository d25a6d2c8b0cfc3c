// Data scripts: one input read under every data-script path the program
// reads (map definitions, the game tables, the font, effect and place-weight
// tables, the intro's scripts, the special-field table, a lord's talk file, a
// special road's events, the stratagem table) by each of their loaders.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/intro_player.h"
#include "app/main_dlg.h"
#include "content/sample_cards.h"
#include "content/sample_front_end.h"
#include "content/sample_game_tables.h"
#include "content/sample_goods_shop.h"
#include "content/sample_map.h"
#include "content/sample_sound.h"
#include "content/sample_special_roads.h"
#include "fuzz/fuzz_support.h"
#include "game/board.h"
#include "game/item_catalogue.h"
#include "screens/manage/licence_screen.h"
#include "game/spstore.h"
#include "content/sample_venues.h"
#include "screens/town/card_album.h"
#include "screens/town/special_road_screen.h"
#include "screens/town/talk_screen.h"
#include "screens/town/use_card_screen.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kScriptPaths[] = {
    "data\\map\\mapDef.csc",       "data\\item\\I_WEAPON.csc",    "data\\item\\I_GOODS.csc",
    "data\\item\\I_Work.csc",      "data\\item\\I_CARD.CSC",      "data\\item\\I_Pill.csc",
    "data\\script\\STOCKV.CSC",    "data\\script\\warrior.csc",   "data\\script\\TITLE.CSC",
    "data\\script\\FAMOUS.CSC",    "data\\script\\STORE.CSC",     "data\\script\\EXPTIRED.CSC",
    "data\\script\\level.CSC",     "data\\script\\placeAI.CSC",   "sound\\effect.csc",
    "font\\font.csc",              "data\\ani.csc",               "sound\\aSound.csc",
    "data\\script\\STOCK.CSC",     "data\\item\\I_Perm.csc",      "data\\item\\I_IRON.CSC",
};

// A shop's item script (the service shops' six share the format), read by the shops' reader.
constexpr const char* kShopScript = "data\\item\\i_hotel.csc";

// Seeds no bigger than this keep the fuzzer fast.
constexpr uintmax_t kMaxSeedBytes = 64 * 1024;

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    // Every data script of the sample data set.
    const fs::path root = fs::temp_directory_path() / ("zov-fuzz-seeds-" + std::to_string(getpid()));
    content::WriteSampleGameTables(root);
    content::WriteSampleSoundsAndTables(root);
    content::WriteSampleFrontEnd(root);
    content::WriteSampleMap(root);
    content::WriteSampleGoodsShop(root);
    content::WriteSampleSpecialFieldTable(root);
    content::WriteSampleCardScreens(root);
    content::WriteSampleSpecialRoads(root);
    std::vector<FuzzSeed> seeds;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string ext = entry.path().extension().string();
        for (char& c : ext)
            c = char(std::tolower(uint8_t(c)));
        if (!entry.is_regular_file() || ext != ".csc" || entry.file_size() > kMaxSeedBytes)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string name = fs::relative(entry.path(), root).string();
        for (char& c : name)
            if (c == '/')
                c = '-';
        seeds.push_back({name, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    std::error_code ec;
    fs::remove_all(root, ec);
    return seeds;
}

void FuzzOne(std::span<const uint8_t> data)
{
    static CMainDlg& dlg = *new CMainDlg;
    for (const char* path : kScriptPaths)
        fuzz::WriteInput(path, data);
    fuzz::WriteInput(kShopScript, data);
    fuzz::WriteInput(kSpecialFieldTable, data);

    g_board.m_mapDefs.clear();
    g_board.LoadMapDefs();
    CGame& game = dlg.m_game;
    game.LoadWeaponTable();
    game.LoadGoodsTables();
    game.LoadCardTable();
    game.LoadPillTable();
    game.LoadStockTrendTable();
    game.LoadWarriorTable();
    game.LoadTitleTable();
    game.LoadFamousTable();
    game.LoadStoreTable();
    game.LoadExpTiredTable();
    game.LoadLevelTable();
    // The stocks' numbers go through the daily moves' divisions.
    game.m_stockMarket.Open(nullptr);
    for (int32_t day = 0; day < 3; ++day)
        game.m_stockMarket.UpdateDaily();
    // The goods shops' reader of the same item scripts.
    for (const char* path : {"data\\item\\I_WEAPON.csc", "data\\item\\I_IRON.CSC", "data\\item\\I_Pill.csc"})
        LoadItemCatalogue(path);
    CLicenceScreen licences;
    licences.LoadLicences();

    dlg.LoadSoundEffects();
    dlg.LoadFontTable();
    dlg.LoadPlaceAiTable();
    dlg.FreeSoundEffects();
    dlg.FreeFontTable();

    (void)LoadItemCatalogue(kShopScript, DurabilityCell::MaximumOnly);
    (void)LoadItemCatalogue(kShopScript, DurabilityCell::MaximumAndCurrent);
    const SpecialFieldKey dice{"特場"_tag, "賭場"_tag};
    SpecialFieldRecord record;
    (void)ReadSpecialFieldTable(&dice, record);
    (void)ReadSpecialFieldTable(nullptr, record);
    // The card shop's reader of its card script, and the album's warrior names.
    (void)ReadCardCatalogue(data);
    fuzz::WriteInput("data\\script\\WARRIORNAME.CSC", data);
    CCardAlbum().LoadWarriorNames();
    // The stratagem table of the use-card screen.
    StratagemCardDef stratagems[kStratagemDefCount];
    (void)ReadStratagemCardDefs(data, stratagems);

    std::vector<IntroStep> steps;
    LoadIntroSteps(steps);
    std::vector<EffectEntry> sounds;
    LoadIntroSounds(sounds);

    // A talk file: every key of its lines, and one no line carries.
    fuzz::WriteInput("data\\talks\\wa00.csc", data);
    CTalkScreen talk;
    talk.m_nCharacter = 0;
    talk.LoadTalk();
    for (const TalkEntry& line : talk.m_entries)
        (void)talk.PickEntry(line.key);
    (void)talk.PickEntry(0);
    // An event script: its reader and the pass that takes an event.
    (void)ReadSpRoadEvents(data);
    fuzz::WriteInput("data\\spRoad\\s_fate2.csc", data);
    CSpecialRoadScreen road;
    road.m_pGame = &game;
    road.PickEvent(kSecondFateScript);
}
