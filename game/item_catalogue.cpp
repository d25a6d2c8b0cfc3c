/*
 * Turns the bytes of a ten-column script into item or card records. One template walks the cells,
 * checks each against the fixed column types and passes it to a lambda that knows which field the
 * column fills, so items and cards share the same reading and stopping rules. Loading from a path
 * only puts a file read in front. The present byte is not set here and stays 0 in the rows
 * returned.
 */
#include "game/item_catalogue.h"

#include "engine/script_cells.h"
#include "platform/platform.h"

namespace {

// The complete rows of a catalogue script: `store(row, column, cells, cell)`
// fills a column of the row being read.
template <class Record, class Store>
std::vector<Record> ReadCatalogueRows(std::span<const uint8_t> data, Store store)
{
    static constexpr Tag kColumns[10] = {kCellInt, kCellTag, kCellText, kCellText, kCellInt,
                                         kCellInt, kCellTag, kCellInt, kCellText, kCellInt};
    std::vector<Record> rows;
    CScriptCellWalker cells(data);
    Record row;
    int32_t column = 0;
    while (cells.InCells()) {
        const std::optional<ScriptCell> cell = cells.Next();
        // A row cut off here is dropped, because rows are stored only at their tenth cell: 23 good
        // cells give two rows and the last three cells are lost.
        if (!cell || cell->type != kColumns[column])
            break;
        store(row, column, cells, *cell);
        // Wrapping at ten also keeps the index into kColumns within 0..9.
        if (++column == 10) {
            rows.push_back(row);
            row = Record();
            column = 0;
        }
    }
    return rows;
}

}  // namespace

std::vector<CItemRecord> ReadItemCatalogue(std::span<const uint8_t> data, DurabilityCell durability)
{
    return ReadCatalogueRows<CItemRecord>(
        data, [&](CItemRecord& row, int32_t column, CScriptCellWalker& cells, const ScriptCell& cell) {
            // Read for the text columns as well, where the number goes unused.
            const int32_t number = int32_t(cells.Word(cell.value).value_or(0));
            switch (column) {
            case 0: row.m_number = number; break;
            case 1: row.m_id = Tag(number); break;
            case 2: row.m_name = cells.Text(cell.value); break;
            case 3: row.m_kind = cells.Text(cell.value); break;
            case 4:
                row.m_maxWear = number;
                // With MaximumOnly, m_wear keeps its initial 0.
                if (durability == DurabilityCell::MaximumAndCurrent)
                    row.m_wear = number;
                break;
            case 5: row.m_price = number; break;
            case 6: row.m_attribute = Tag(number); break;
            case 7: row.m_value = number; break;
            case 8: row.m_text = cells.Text(cell.value); break;
            default: row.m_chance = number; break;
            }
        });
}

std::vector<CCardRecord> ReadCardCatalogue(std::span<const uint8_t> data)
{
    return ReadCatalogueRows<CCardRecord>(
        data, [](CCardRecord& row, int32_t column, CScriptCellWalker& cells, const ScriptCell& cell) {
            const int32_t number = int32_t(cells.Word(cell.value).value_or(0));
            switch (column) {
            case 0: row.m_number = number; break;
            case 1: row.m_id = Tag(number); break;
            case 2: row.m_name = cells.Text(cell.value); break;
            case 3: row.m_kind = cells.Text(cell.value); break;
            case 4: row.m_column4 = number; break;
            case 5: row.m_price = number; break;
            case 6: row.m_attribute = Tag(number); break;
            case 7: row.m_column7 = number; break;
            case 8: row.m_text = cells.Text(cell.value); break;
            default: row.m_chance = number; break;
            }
        });
}

std::vector<CItemRecord> LoadItemCatalogue(std::string_view path, DurabilityCell durability)
{
    std::vector<uint8_t> data;
    // An unreadable file and a file without one complete row give the caller the same empty
    // result.
    if (!plat::ReadFile(path, data))
        return {};
    return ReadItemCatalogue(data, durability);
}
