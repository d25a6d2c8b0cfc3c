#include "game/data_tables.h"

StoreRecord g_storeTable[kStoreRows];
LevelEntry g_levelTable[kLevelRows];
int32_t g_stockTrendTable[kStockTrendLevels][kStockTrendLevels];
