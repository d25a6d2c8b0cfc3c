// Writers of the game data tables (the inverse of the loaders of CGame):
// each returns a whole data script, one row of cells per record, with the
// cell types the game's own files use.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/data_tables.h"
#include "game/item_record.h"
#include "game/warrior.h"

namespace content {

// Weapons and bows, equipment, precious equipment and pills: 10 columns.
std::vector<uint8_t> ItemCatalogueScript(std::span<const CItemRecord> items);
// Gold and stratagem cards: 10 columns.
std::vector<uint8_t> CardCatalogueScript(std::span<const CCardRecord> cards);
// The warrior table: 24 columns.
std::vector<uint8_t> WarriorTableScript(std::span<const CWarrior> warriors);
std::vector<uint8_t> TitleTableScript(std::span<const CTitleEntry> titles);
// Building kinds; column 1 is one pair cell (first Tag, building kind).
std::vector<uint8_t> StoreTableScript(std::span<const StoreRecord> stores);
std::vector<uint8_t> LevelTableScript(std::span<const LevelEntry> levels);
// Rows of integers: FAMOUS (3 columns) and EXPTIRED (7 columns).
std::vector<uint8_t> IntegerTableScript(std::span<const int32_t> values);
// STOCKV: each row is the trend level itself, then its seven chances.
std::vector<uint8_t> StockTrendTableScript(const int32_t (&table)[kStockTrendLevels][kStockTrendLevels]);

}  // namespace content
