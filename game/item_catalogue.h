// The item scripts of the goods and service shops: one row of ten cells per item
// (number, code, name, kind text, durability, price, attribute key, amount,
// description, stock chance).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/item_record.h"

// What the durability cell fills: both durabilities (goods) or the maximum
// only (services).
enum class DurabilityCell { MaximumAndCurrent, MaximumOnly };

// The complete rows of an item script, read up to the first cell that is not
// a cell or has another type code than its column's. A numeric cell without
// a value leaves the field 0.
std::vector<CItemRecord> ReadItemCatalogue(std::span<const uint8_t> data,
                                           DurabilityCell durability = DurabilityCell::MaximumAndCurrent);
// The same from a file; empty when it does not open.
std::vector<CItemRecord> LoadItemCatalogue(std::string_view path,
                                           DurabilityCell durability = DurabilityCell::MaximumAndCurrent);

// The complete rows of a card script ("data\item\i_card.csc"), read the same
// way; steps and flag bytes are left 0.
std::vector<CCardRecord> ReadCardCatalogue(std::span<const uint8_t> data);
