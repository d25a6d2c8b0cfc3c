/*
 * Turns a script file into a shop catalogue. ReadItemScript walks the cells in file order, and
 * StoreCell checks each one against its column's type and puts it in the matching field of the
 * record.
 */
#include "screens/town/item_script.h"

#include <cstdint>

#include "engine/script_cells.h"
#include "platform/platform.h"

namespace {

// The index is the column number used by the switch in StoreCell, and the table's length sets the
// cells per row, so a new column needs both.
constexpr Tag kRowTypes[] = {kCellInt, kCellTag, kCellText, kCellText, kCellInt,
                             kCellInt, kCellTag, kCellInt,  kCellText, kCellInt};

// Stores cell `column` of a row; false when the cell is not of its column's type.
bool StoreCell(CItemRecord& item, int32_t column, const ScriptCell& cell, const CScriptCellWalker& cells,
               DurabilityCell durability)
{
    if (cell.type != kRowTypes[column])
        return false;
    // Read for text cells too, where it goes unused; a word that cannot be read counts as 0.
    const int32_t number = int32_t(cells.Word(cell.value).value_or(0));
    switch (column) {
    case 0: item.m_number = number; break;
    case 1: item.m_id = Tag(number); break;
    case 2: item.m_name = cells.Text(cell.value); break;
    case 3: item.m_kind = cells.Text(cell.value); break;
    case 4:
        item.m_maxWear = number;
        if (durability == DurabilityCell::MaximumAndCurrent)
            item.m_wear = number;
        break;
    case 5: item.m_price = number; break;
    case 6: item.m_attribute = Tag(number); break;
    case 7: item.m_value = number; break;
    case 8: item.m_text = cells.Text(cell.value); break;
    case 9: item.m_chance = number; break;
    }
    return true;
}

}  // namespace

CItemArray ReadItemScript(std::string_view path, DurabilityCell durability)
{
    CItemArray rows;
    std::vector<uint8_t> data;
    if (!plat::ReadFile(path, data))
        return rows;
    CScriptCellWalker cells(data);
    while (cells.InCells()) {
        CItemRecord item;
        for (int32_t column = 0; column < int32_t(std::size(kRowTypes)); ++column) {
            const std::optional<ScriptCell> cell = cells.Next();
            // A row is stored only after its tenth cell, so 23 good cells give two items.
            if (!cell || !StoreCell(item, column, *cell, cells, durability))
                return rows;
        }
        rows.push_back(item);
    }
    return rows;
}
