#include "game/item_catalogue.h"

#include "engine/script_cells.h"
#include "platform/platform.h"

std::vector<CItemRecord> ReadItemCatalogue(std::span<const uint8_t> data, DurabilityCell durability)
{
    static constexpr Tag kColumns[10] = {kCellInt, kCellTag, kCellText, kCellText, kCellInt,
                                         kCellInt, kCellTag, kCellInt, kCellText, kCellInt};
    std::vector<CItemRecord> rows;
    CScriptCellWalker cells(data);
    CItemRecord row;
    int32_t column = 0;
    while (cells.InCells()) {
        const std::optional<ScriptCell> cell = cells.Next();
        if (!cell || cell->type != kColumns[column])
            break;
        const int32_t number = int32_t(cells.Word(cell->value).value_or(0));
        switch (column) {
        case 0: row.m_number = number; break;
        case 1: row.m_id = Tag(number); break;
        case 2: row.m_name = cells.Text(cell->value); break;
        case 3: row.m_kind = cells.Text(cell->value); break;
        case 4:
            row.m_maxWear = number;
            if (durability == DurabilityCell::MaximumAndCurrent)
                row.m_wear = number;
            break;
        case 5: row.m_price = number; break;
        case 6: row.m_attribute = Tag(number); break;
        case 7: row.m_value = number; break;
        case 8: row.m_text = cells.Text(cell->value); break;
        default: row.m_chance = number; break;
        }
        if (++column == 10) {
            rows.push_back(row);
            row = CItemRecord();
            column = 0;
        }
    }
    return rows;
}

std::vector<CItemRecord> LoadItemCatalogue(std::string_view path, DurabilityCell durability)
{
    std::vector<uint8_t> data;
    if (!plat::ReadFile(path, data))
        return {};
    return ReadItemCatalogue(data, durability);
}
