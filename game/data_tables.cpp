// The eleven loaders of the game data tables. Each walks its file's cells
// itself: every cell is one column of the current row and gives the column
// the running integer or the running text, whichever the column holds; a
// cell of the other sort leaves the running value as it was, so a text cell
// in an integer column repeats the previous integer. Rows beyond a table's
// capacity are never read.
#include "game/data_tables.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/script_cells.h"
#include "game/game.h"
#include "game/table_walk.h"
#include "platform/platform.h"

StoreRecord g_storeTable[kStoreRows];
LevelEntry g_levelTable[kLevelRows];
int32_t g_stockTrendTable[kStockTrendLevels][kStockTrendLevels];

namespace {

// Row `row` of two catalogues that one file fills as one run.
template <class Record, size_t N1, size_t N2>
Record& RunRow(Record (&first)[N1], Record (&second)[N2], int32_t row)
{
    return size_t(row) < N1 ? first[row] : second[size_t(row) - N1];
}

constexpr int32_t kCatalogueColumns = 10;

// Item catalogue columns (weapons, bows, equipment, precious equipment, pills).
// A pill keeps its current wear, and its column 9 repeats the last text.
void StoreItemColumn(CItemRecord& item, const TableCell& at, bool pill)
{
    switch (at.column) {
    case 0: item.m_number = at.number; break;
    case 1: item.m_id = Tag(at.number); break;
    case 2: item.m_name = at.text; break;
    case 3: item.m_kind = at.text; break;
    case 4:
        item.m_maxWear = at.number;
        if (!pill)
            item.m_wear = at.number;
        break;
    case 5: item.m_price = at.number; break;
    case 6: item.m_attribute = Tag(at.number); break;
    case 7: item.m_value = at.number; break;
    case 8: item.m_text = at.text; break;
    case 9:
        if (pill)
            item.m_text = at.text;
        else
            item.m_chance = at.number;
        break;
    }
}

void StoreCardColumn(CCardRecord& card, const TableCell& at)
{
    switch (at.column) {
    case 0: card.m_number = at.number; break;
    case 1: card.m_id = Tag(at.number); break;
    case 2: card.m_name = at.text; break;
    case 3: card.m_kind = at.text; break;
    case 4: card.m_column4 = at.number; break;
    case 5: card.m_price = at.number; break;
    case 6: card.m_attribute = Tag(at.number); break;
    case 7: card.m_column7 = at.number; break;
    case 8: card.m_text = at.text; break;
    case 9: card.m_chance = at.number; break;
    }
}

constexpr int32_t kWarriorColumns = 24;
constexpr int32_t kBaseColumn = 4;
constexpr int32_t kFormationColumn = kBaseColumn + kAttributeCount;
constexpr int32_t kOriginColumn = kFormationColumn + kFormationCount;

void StoreWarriorColumn(CWarrior& warrior, const TableCell& at)
{
    int32_t c = at.column;
    if (c == 0)
        warrior.m_nId = at.number;
    else if (c == 1)
        warrior.m_portrait = Tag(at.number);
    else if (c == 2)
        warrior.m_strName = at.text;
    else if (c == 3)
        warrior.m_nColumn3 = at.number;
    else if (c < kFormationColumn)
        warrior.m_base[c - kBaseColumn] = at.number;
    else if (c < kOriginColumn)
        warrior.m_formations[c - kFormationColumn] = at.number;
    else if (c == kOriginColumn)
        warrior.m_originLord = Tag(at.number);
    else
        warrior.m_volunteerKinds[c - kOriginColumn - 1] = Tag(at.number);
}

void StoreTitleColumn(CTitleEntry& title, const TableCell& at)
{
    switch (at.column) {
    case 0: title.m_nFirst = at.number; break;
    case 1: title.m_nSecond = at.number; break;
    case 2: title.m_strName = at.text; break;
    case 3: title.m_nTroops = at.number; break;
    case 4: title.m_nFameCost = at.number; break;
    }
}

// Column 1 of the store table is a pair of words: the first Tag and the
// building kind. Only a pair cell sets them.
void StoreBuildingKind(StoreRecord& store, const TableCell& at)
{
    if (at.cell->type != kCellWords2)
        return;
    if (std::optional<uint32_t> first = at.cells->Word(at.cell->value, 0))
        store.m_firstTag = *first;
    if (std::optional<uint32_t> second = at.cells->Word(at.cell->value, 1))
        store.m_buildingKind = *second;
}

void StoreStoreColumn(StoreRecord& store, const TableCell& at)
{
    switch (at.column) {
    case 0: store.m_nFirst = at.number; break;
    case 1: StoreBuildingKind(store, at); break;
    case 2: store.m_nCategory = at.number; break;
    case 3: store.m_nBaseValue = at.number; break;
    case 4: store.m_nPerformance = at.number; break;
    case 5: store.m_workGainKey = Tag(at.number); break;
    case 6: store.m_nWorkGain = at.number; break;
    case 7: store.m_workLossKey = Tag(at.number); break;
    case 8: store.m_nWorkLoss = at.number; break;
    case 9: store.m_nWorkPayRate = at.number; break;
    }
}

// A table of plain integer rows.
template <size_t Rows, size_t Columns>
void LoadIntegerTable(std::string_view path, int32_t (&table)[Rows][Columns])
{
    WalkTableFile(path, int32_t(Columns), int32_t(Rows),
                  [&](const TableCell& at) { table[at.row][at.column] = at.number; });
}

}  // namespace

void CGame::LoadWeaponTable()
{
    WalkTableFile("data\\item\\I_WEAPON.csc", kCatalogueColumns, kWeaponCount + kBowCount, [&](const TableCell& at) {
        StoreItemColumn(RunRow(m_weapons, m_weaponsMore, at.row), at, false);
    });
}

void CGame::LoadGoodsTables()
{
    WalkTableFile("data\\item\\I_GOODS.csc", kCatalogueColumns, kGoodsCount,
                  [&](const TableCell& at) { StoreItemColumn(m_goods[at.row], at, false); });
    WalkTableFile("data\\item\\I_Work.csc", kCatalogueColumns, kWorksCount,
                  [&](const TableCell& at) { StoreItemColumn(m_works[at.row], at, false); });
}

void CGame::LoadCardTable()
{
    WalkTableFile("data\\item\\I_CARD.CSC", kCatalogueColumns, kGoldCardCount + kStratagemCardCount,
                  [&](const TableCell& at) { StoreCardColumn(RunRow(m_cards, m_stratagemCards, at.row), at); });
}

void CGame::LoadPillTable()
{
    WalkTableFile("data\\item\\I_Pill.csc", kCatalogueColumns, kPillCount,
                  [&](const TableCell& at) { StoreItemColumn(m_pills[at.row], at, true); });
}

void CGame::LoadStockTrendTable()
{
    // Column 0 of each row is not kept.
    WalkTableFile("data\\script\\STOCKV.CSC", kStockTrendLevels + 1, kStockTrendLevels, [&](const TableCell& at) {
        if (at.column > 0)
            g_stockTrendTable[at.row][at.column - 1] = at.number;
    });
}

void CGame::LoadWarriorTable()
{
    // No warrior is owned or dealt until the stage files say so: what an
    // earlier game in this run dealt must not stand in the next.
    for (CWarrior& warrior : g_warriors) {
        warrior.m_nOwner = -1;
        warrior.m_bAvailable = 0;
    }
    WalkTableFile("data\\script\\warrior.csc", kWarriorColumns, kWarriorCount,
                  [&](const TableCell& at) { StoreWarriorColumn(g_warriors[at.row], at); });
}

void CGame::LoadTitleTable()
{
    WalkTableFile("data\\script\\TITLE.CSC", 5, kTitleRows,
                  [&](const TableCell& at) { StoreTitleColumn(m_titles[at.row], at); });
}

void CGame::LoadFamousTable()
{
    LoadIntegerTable("data\\script\\FAMOUS.CSC", m_famous);
}

void CGame::LoadStoreTable()
{
    WalkTableFile("data\\script\\STORE.CSC", 10, kStoreRows,
                  [&](const TableCell& at) { StoreStoreColumn(g_storeTable[at.row], at); });
}

void CGame::LoadExpTiredTable()
{
    LoadIntegerTable("data\\script\\EXPTIRED.CSC", m_expTired);
}

void CGame::LoadLevelTable()
{
    WalkTableFile("data\\script\\level.CSC", 2, kLevelRows, [&](const TableCell& at) {
        LevelEntry& level = g_levelTable[at.row];
        (at.column == 0 ? level.m_nFirst : level.m_nExpNeeded) = at.number;
    });
}
