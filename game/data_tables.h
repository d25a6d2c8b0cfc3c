// The game's fixed data tables read from the data scripts at every game start:
// titles, levels, building kinds and stock trends (the catalogues, FAMOUS and
// EXPTIRED tables are members of CGame; the warriors are g_warriors).
#pragma once

#include <cstdint>
#include <string>

#include "base/tag.h"

// One official grade (CGame::m_titles, index = CWarrior::m_nTitle).
struct CTitleEntry {
    int32_t m_nFirst = 0;     // column 0; no rule reads it
    int32_t m_nSecond = 0;    // column 1; no rule reads it
    std::string m_strName;    // the grade's title
    int32_t m_nTroops = 0;    // most soldiers a warrior of this grade leads
    int32_t m_nFameCost = 0;  // fame a lord pays to promote a warrior to it
};

// One level (g_levelTable, index = level 0..8).
struct LevelEntry {
    int32_t m_nFirst = 0;      // column 0; no rule reads it
    int32_t m_nExpNeeded = 0;  // total experience that leaves the level; -1 or 999: never
};

// Category of a building kind.
enum ShopCategory : int32_t {
    kCategoryMilitary = 0,    // 軍事
    kCategoryPolitical = 1,   // 政治
    kCategoryCommercial = 2,  // 商業
    kCategoryTourism = 3,     // 觀光
};

// One building kind of a shop or special field (g_storeTable).
struct StoreRecord {
    int32_t m_nFirst = 0;        // column 0; no rule reads it
    Tag m_firstTag = 0;          // first word of column 1; no rule reads it
    Tag m_buildingKind = 0;      // second word of column 1: the key of every lookup
    int32_t m_nCategory = 0;     // ShopCategory
    int32_t m_nBaseValue = 0;    // base of the shop price and toll formulas
    int32_t m_nPerformance = 0;  // factor of the turnover
    Tag m_workGainKey = 0;       // experience Tag that work here trains
    int32_t m_nWorkGain = 0;     // amount given to it
    Tag m_workLossKey = 0;       // experience Tag that the work lowers
    int32_t m_nWorkLoss = 0;     // amount taken from it
    int32_t m_nWorkPayRate = 0;  // percent of the silver that work earns
};

inline constexpr int32_t kStoreRows = 19;
inline constexpr int32_t kLevelRows = 9;
inline constexpr int32_t kStockTrendLevels = 7;
inline constexpr int32_t kTitleRows = 10;
inline constexpr int32_t kFamousRows = 10;
inline constexpr int32_t kFamousColumns = 3;
inline constexpr int32_t kExpTiredRows = 8;
inline constexpr int32_t kExpTiredColumns = 7;

extern StoreRecord g_storeTable[kStoreRows];
extern LevelEntry g_levelTable[kLevelRows];
// Chance in percent of each next trend level (column) from a trend level (row).
extern int32_t g_stockTrendTable[kStockTrendLevels][kStockTrendLevels];
