#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/game_tables_writer.h"
#include "content/script_writer.h"
#include "engine/script_cells.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tests/support/temp_dir.h"

using content::ScriptWriter;

namespace {

// Item n of a catalogue, every field distinct.
CItemRecord Item(int32_t n)
{
    CItemRecord item;
    item.m_number = n;
    item.m_id = MakeTag('i', 't', uint8_t('0' + n / 10 % 10), uint8_t('0' + n % 10));
    item.m_name = std::string("劍"_b5) + std::to_string(n);
    item.m_kind = "武器"_b5;
    item.m_maxWear = 100 + n;
    item.m_price = 200 + n;
    item.m_attribute = "武增"_tag;
    item.m_value = 300 + n;
    item.m_text = "說明%d"_b5;
    item.m_chance = 400 + n;
    return item;
}

CCardRecord Card(int32_t n)
{
    CCardRecord card;
    card.m_number = n;
    card.m_id = MakeTag('c', 'd', uint8_t('0' + n / 10 % 10), uint8_t('0' + n % 10));
    card.m_name = std::string("卡"_b5) + std::to_string(n);
    card.m_kind = std::string(n < 35 ? kCardGold : kCardStratagem);
    card.m_column4 = 100 + n;
    card.m_price = 200 + n;
    card.m_attribute = "主銀"_tag;
    card.m_column7 = 300 + n;
    card.m_text = "卡說明"_b5;
    card.m_chance = 400 + n;
    return card;
}

void ExpectItem(const CItemRecord& item, int32_t n, int32_t expectWear, int32_t expectChance)
{
    CItemRecord want = Item(n);
    EXPECT_EQ(item.m_number, want.m_number);
    EXPECT_EQ(item.m_id, want.m_id);
    EXPECT_EQ(item.m_name, want.m_name);
    EXPECT_EQ(item.m_kind, want.m_kind);
    EXPECT_EQ(item.m_maxWear, want.m_maxWear);
    EXPECT_EQ(item.m_wear, expectWear);
    EXPECT_EQ(item.m_price, want.m_price);
    EXPECT_EQ(item.m_attribute, want.m_attribute);
    EXPECT_EQ(item.m_value, want.m_value);
    EXPECT_EQ(item.m_text, want.m_text);
    EXPECT_EQ(item.m_chance, expectChance);
    EXPECT_EQ(item.m_present, 0);
}

std::vector<CItemRecord> Items(int32_t count)
{
    std::vector<CItemRecord> items;
    for (int32_t n = 0; n < count; ++n)
        items.push_back(Item(n));
    return items;
}

// A data root with the two data folders, and a game object to load into.
class DataTables : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories("data/item");
        std::filesystem::create_directories("data/script");
    }

    static void Write(std::string_view path, const std::vector<uint8_t>& script)
    {
        ASSERT_TRUE(plat::WriteFileReplace(path, script));
    }

    TempDataDir m_dir;
    std::unique_ptr<CGame> m_game = std::make_unique<CGame>();
};

}  // namespace

TEST_F(DataTables, WeaponFileFillsWeaponsThenBowsAndNoFurther)
{
    m_game->m_goods[0].m_name = "untouched";
    Write("data\\item\\I_WEAPON.csc", content::ItemCatalogueScript(Items(90)));
    m_game->LoadWeaponTable();
    ExpectItem(m_game->m_weapons[0], 0, 100, 400);
    ExpectItem(m_game->m_weapons[51], 51, 151, 451);
    ExpectItem(m_game->m_weaponsMore[0], 52, 152, 452);
    ExpectItem(m_game->m_weaponsMore[29], 81, 181, 481);
    EXPECT_EQ(m_game->m_goods[0].m_name, "untouched");
    EXPECT_EQ(m_game->m_goods[0].m_number, 0);
}

TEST_F(DataTables, GoodsWorksAndPills)
{
    Write("data\\item\\I_GOODS.csc", content::ItemCatalogueScript(Items(52)));
    std::vector<CItemRecord> works = Items(60);
    Write("data\\item\\I_Work.csc", content::ItemCatalogueScript(works));
    Write("data\\item\\I_Pill.csc", content::ItemCatalogueScript(Items(27)));
    m_game->m_pills[3].m_wear = 9;
    m_game->m_pills[3].m_chance = 8;
    m_game->m_cards[0].m_name = "untouched";
    m_game->LoadGoodsTables();
    m_game->LoadPillTable();
    ExpectItem(m_game->m_goods[51], 51, 151, 451);
    ExpectItem(m_game->m_works[51], 51, 151, 451);
    // A pill keeps its wear, and its column 9 repeats the last text instead
    // of setting the chance.
    ExpectItem(m_game->m_pills[3], 3, 9, 8);
    EXPECT_EQ(m_game->m_cards[0].m_name, "untouched");
}

TEST_F(DataTables, CardFileFillsGoldThenStratagemCards)
{
    std::vector<CCardRecord> cards;
    for (int32_t n = 0; n < 70; ++n)
        cards.push_back(Card(n));
    Write("data\\item\\I_CARD.CSC", content::CardCatalogueScript(cards));
    m_game->LoadCardTable();
    const CCardRecord* loaded[] = {&m_game->m_cards[0], &m_game->m_cards[34], &m_game->m_stratagemCards[0],
                                   &m_game->m_stratagemCards[29]};
    const int32_t rows[] = {0, 34, 35, 64};
    for (int32_t i = 0; i < 4; ++i) {
        const CCardRecord& card = *loaded[i];
        CCardRecord want = Card(rows[i]);
        EXPECT_EQ(card.m_number, want.m_number);
        EXPECT_EQ(card.m_id, want.m_id);
        EXPECT_EQ(card.m_name, want.m_name);
        EXPECT_EQ(card.m_kind, want.m_kind);
        EXPECT_EQ(card.m_column4, want.m_column4);
        EXPECT_EQ(card.m_price, want.m_price);
        EXPECT_EQ(card.m_attribute, want.m_attribute);
        EXPECT_EQ(card.m_column7, want.m_column7);
        EXPECT_EQ(card.m_text, want.m_text);
        EXPECT_EQ(card.m_chance, want.m_chance);
        EXPECT_EQ(card.m_steps, 0);
        EXPECT_EQ(card.m_present, 0);
    }
}

TEST_F(DataTables, WarriorColumnsAndOwners)
{
    std::vector<CWarrior> rows(3);
    for (int32_t k = 0; k < 3; ++k) {
        CWarrior& w = rows[k];
        w.m_nId = k;
        w.m_portrait = MakeTag('w', '0', '0', uint8_t('0' + k));
        w.m_strName = std::string("將"_b5) + std::to_string(k);
        w.m_nColumn3 = 7 + k;
        for (int32_t a = 0; a < kAttributeCount; ++a)
            w.m_base[a] = 10 * k + a;
        for (int32_t f = 0; f < kFormationCount; ++f)
            w.m_formations[f] = (f + k) % 2;
        w.m_originLord = "蕭雲"_tag;
        w.m_volunteerKinds[0] = "武器"_tag;
        w.m_volunteerKinds[1] = "酒店"_tag;
        w.m_volunteerKinds[2] = "賭場"_tag;
    }
    Write("data\\script\\warrior.csc", content::WarriorTableScript(rows));
    g_warriors[150].m_nOwner = 3;
    g_warriors[3].m_strName = "untouched";
    m_game->LoadWarriorTable();
    for (int32_t k = 0; k < 3; ++k) {
        const CWarrior& w = g_warriors[k];
        EXPECT_EQ(w.m_nId, k);
        EXPECT_EQ(w.m_portrait, rows[k].m_portrait);
        EXPECT_EQ(w.m_strName, rows[k].m_strName);
        EXPECT_EQ(w.m_nColumn3, 7 + k);
        for (int32_t a = 0; a < kAttributeCount; ++a)
            EXPECT_EQ(w.m_base[a], 10 * k + a);
        for (int32_t f = 0; f < kFormationCount; ++f)
            EXPECT_EQ(w.m_formations[f], (f + k) % 2);
        EXPECT_EQ(w.m_originLord, "蕭雲"_tag);
        EXPECT_EQ(w.m_volunteerKinds[2], "賭場"_tag);
        EXPECT_EQ(w.m_nOwner, -1);
    }
    EXPECT_EQ(g_warriors[150].m_nOwner, -1);
    EXPECT_EQ(g_warriors[3].m_strName, "untouched");
}

TEST_F(DataTables, MissingWarriorFileStillFreesEveryWarrior)
{
    for (CWarrior& w : g_warriors)
        w.m_nOwner = 2;
    g_warriors[9].m_strName = "kept";
    m_game->LoadWarriorTable();
    for (const CWarrior& w : g_warriors)
        EXPECT_EQ(w.m_nOwner, -1);
    EXPECT_EQ(g_warriors[9].m_strName, "kept");
}

TEST_F(DataTables, SmallTablesFillTheirFields)
{
    std::vector<CTitleEntry> titles(10);
    std::vector<StoreRecord> stores(19);
    std::vector<LevelEntry> levels(9);
    std::vector<int32_t> famous, tired;
    int32_t trends[kStockTrendLevels][kStockTrendLevels];
    for (int32_t r = 0; r < 10; ++r)
        titles[r] = {r, 10 + r, std::string("官"_b5) + std::to_string(r), 1000 * r, 5 * r};
    for (int32_t r = 0; r < 19; ++r)
        stores[r] = {r, "TAG1"_tag, MakeTag('k', 'i', 'n', uint8_t('a' + r)), r % 4, 10 + r, 20 + r,
                     "武經"_tag, 30 + r, "魅經"_tag, 40 + r, 50 + r};
    for (int32_t r = 0; r < 9; ++r)
        levels[r] = {r, 100 * r};
    for (int32_t i = 0; i < 30; ++i)
        famous.push_back(i - 5);
    for (int32_t i = 0; i < 56; ++i)
        tired.push_back(i * 3);
    for (int32_t r = 0; r < kStockTrendLevels; ++r)
        for (int32_t c = 0; c < kStockTrendLevels; ++c)
            trends[r][c] = 10 * r + c;
    Write("data\\script\\TITLE.CSC", content::TitleTableScript(titles));
    Write("data\\script\\STORE.CSC", content::StoreTableScript(stores));
    Write("data\\script\\level.CSC", content::LevelTableScript(levels));
    Write("data\\script\\FAMOUS.CSC", content::IntegerTableScript(famous));
    Write("data\\script\\EXPTIRED.CSC", content::IntegerTableScript(tired));
    Write("data\\script\\STOCKV.CSC", content::StockTrendTableScript(trends));

    m_game->LoadTitleTable();
    m_game->LoadStoreTable();
    m_game->LoadLevelTable();
    m_game->LoadFamousTable();
    m_game->LoadExpTiredTable();
    m_game->LoadStockTrendTable();

    const CTitleEntry& title = m_game->m_titles[9];
    EXPECT_EQ(title.m_nFirst, 9);
    EXPECT_EQ(title.m_nSecond, 19);
    EXPECT_EQ(title.m_strName, std::string("官"_b5) + "9");
    EXPECT_EQ(title.m_nTroops, 9000);
    EXPECT_EQ(title.m_nFameCost, 45);

    const StoreRecord& store = g_storeTable[18];
    EXPECT_EQ(store.m_nFirst, 18);
    EXPECT_EQ(store.m_firstTag, "TAG1"_tag);
    EXPECT_EQ(store.m_buildingKind, MakeTag('k', 'i', 'n', 's'));
    EXPECT_EQ(store.m_nCategory, 2);
    EXPECT_EQ(store.m_nBaseValue, 28);
    EXPECT_EQ(store.m_nPerformance, 38);
    EXPECT_EQ(store.m_workGainKey, "武經"_tag);
    EXPECT_EQ(store.m_nWorkGain, 48);
    EXPECT_EQ(store.m_workLossKey, "魅經"_tag);
    EXPECT_EQ(store.m_nWorkLoss, 58);
    EXPECT_EQ(store.m_nWorkPayRate, 68);

    EXPECT_EQ(g_levelTable[8].m_nFirst, 8);
    EXPECT_EQ(g_levelTable[8].m_nExpNeeded, 800);
    EXPECT_EQ(m_game->m_famous[9][2], 24);
    EXPECT_EQ(m_game->m_famous[0][0], -5);
    EXPECT_EQ(m_game->m_expTired[7][6], 55 * 3);
    // STOCKV's first column (the level) never reaches the table.
    for (int32_t r = 0; r < kStockTrendLevels; ++r)
        for (int32_t c = 0; c < kStockTrendLevels; ++c)
            EXPECT_EQ(g_stockTrendTable[r][c], 10 * r + c);
}

TEST_F(DataTables, RunningValuesFillMismatchedCells)
{
    // Level rows: a text where an integer stands repeats the previous integer
    // (0 before the first), a pair cell counts as a column and changes
    // nothing, an integer without a value keeps the running integer.
    ScriptWriter w;
    w.Text("x");
    w.Int(50);        // row 0: 0, 50
    w.Int(1);
    w.Text("y");      // row 1: 1, 1
    w.Words2(7, 8);
    w.Int(60);        // row 2: 1, 60
    w.Cell(kCellInt);  // row 3: 60 (the next lead byte serves as its kind)
    w.Int(70);         //        70
    Write("data\\script\\level.CSC", w.Finish());
    m_game->LoadLevelTable();
    const int32_t expect[][2] = {{0, 50}, {1, 1}, {1, 60}, {60, 70}};
    for (int32_t r = 0; r < 4; ++r) {
        EXPECT_EQ(g_levelTable[r].m_nFirst, expect[r][0]) << r;
        EXPECT_EQ(g_levelTable[r].m_nExpNeeded, expect[r][1]) << r;
    }

    // A number where a text stands repeats the previous text.
    ScriptWriter t;
    t.Int(1);
    t.Int(2);
    t.Text("名一"_b5);
    t.Int(3);
    t.Int(4);
    t.Int(5);
    t.Int(6);
    t.Int(7);
    t.Int(8);
    t.Int(9);
    Write("data\\script\\TITLE.CSC", t.Finish());
    m_game->LoadTitleTable();
    EXPECT_EQ(m_game->m_titles[0].m_strName, std::string("名一"_b5));
    EXPECT_EQ(m_game->m_titles[1].m_strName, std::string("名一"_b5));
    EXPECT_EQ(m_game->m_titles[1].m_nFirst, 5);
    EXPECT_EQ(m_game->m_titles[1].m_nFameCost, 9);

    // In the store table only column 1 reads a pair; a pair elsewhere and
    // anything else in column 1 change nothing there.
    g_storeTable[0].m_buildingKind = "舊的"_tag;
    ScriptWriter s;
    s.Words2(1, 2);
    s.Int(3);
    Write("data\\script\\STORE.CSC", s.Finish());
    m_game->LoadStoreTable();
    EXPECT_EQ(g_storeTable[0].m_nFirst, 0);
    EXPECT_EQ(g_storeTable[0].m_buildingKind, "舊的"_tag);
}

TEST_F(DataTables, ShortDamagedAndUnknownCellsKeepTheRest)
{
    std::vector<LevelEntry> levels = {{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    for (LevelEntry& level : g_levelTable)
        level = {-7, -7};

    // A short file keeps the rest of the table.
    Write("data\\script\\level.CSC", content::LevelTableScript(levels));
    m_game->LoadLevelTable();
    EXPECT_EQ(g_levelTable[3].m_nExpNeeded, 40);
    EXPECT_EQ(g_levelTable[4].m_nExpNeeded, -7);

    // A cut cell ends the walk: what came before it stays. (The end offset
    // still counts the cut bytes.)
    for (LevelEntry& level : g_levelTable)
        level = {-7, -7};
    std::vector<uint8_t> cut = content::LevelTableScript(levels);
    cut.erase(cut.end() - 2, cut.end());
    Write("data\\script\\level.CSC", cut);
    m_game->LoadLevelTable();
    EXPECT_EQ(g_levelTable[2].m_nExpNeeded, 30);
    EXPECT_EQ(g_levelTable[3].m_nFirst, 4);
    EXPECT_EQ(g_levelTable[3].m_nExpNeeded, -7);

    // A cell of a type the walk does not read, or without its lead byte,
    // ends the walk too.
    for (bool unknownType : {true, false}) {
        for (LevelEntry& level : g_levelTable)
            level = {-7, -7};
        ScriptWriter w;
        w.Int(1);
        w.Int(10);
        if (unknownType)
            w.Values2(5, 6);
        else
            w.Byte(1);
        w.Int(2);
        w.Int(20);
        Write("data\\script\\level.CSC", w.Finish());
        m_game->LoadLevelTable();
        EXPECT_EQ(g_levelTable[0].m_nExpNeeded, 10);
        EXPECT_EQ(g_levelTable[1].m_nExpNeeded, -7);
    }
}

TEST_F(DataTables, EachCellTakesOneWindowMessage)
{
    static int32_t pumped;
    pumped = 0;
    g_cellPumpHook = [] { ++pumped; };
    std::vector<LevelEntry> levels = {{1, 10}, {2, 20}, {3, 30}};
    Write("data\\script\\level.CSC", content::LevelTableScript(levels));
    m_game->LoadLevelTable();
    g_cellPumpHook = nullptr;
    EXPECT_EQ(pumped, 6);
}
