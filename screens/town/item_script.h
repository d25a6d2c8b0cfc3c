// The shops' item scripts ("data\item\*.csc"): rows of ten cells (number,
// item code, name, kind text, durability, price, attribute key, amount,
// description, stock chance), read into a shop's catalogue.
#pragma once

#include <string_view>
#include <vector>

#include "game/item_record.h"

using CItemArray = std::vector<CItemRecord>;

// What the durability cell fills: both the maximum and the current
// durability (goods), or the maximum only (services).
enum class DurabilityCell { MaximumAndCurrent, MaximumOnly };

// Reads the complete rows of a script; the first cell that is not a cell or
// not of the expected type ends the reading, keeping the rows before it.
// A file that does not open gives an empty catalogue.
CItemArray ReadItemScript(std::string_view path, DurabilityCell durability);
