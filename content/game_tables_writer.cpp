/*
 * Converts the game's data tables into scripts of cells. Most functions pass TableScript a lambda
 * that writes one record, and the order of calls there is the column order. Items and cards share
 * CatalogueRow, while the stock trend table drives a ScriptWriter itself because its rows need
 * their own index as a cell.
 */
#include "content/game_tables_writer.h"

#include "content/script_writer.h"

namespace content {

namespace {

// The ten columns the item and card catalogues share; columns 4 and 7 hold
// what each kind of record keeps there.
template <class Record>
void CatalogueRow(ScriptWriter& out, const Record& record, int32_t column4, int32_t column7)
{
    // Record is a template parameter, so any type with these member names fits; the two columns
    // whose source differs come in as arguments.
    out.Int(record.m_number);
    out.TagCell(record.m_id);
    out.Text(record.m_name);
    out.Text(record.m_kind);
    out.Int(column4);
    out.Int(record.m_price);
    out.TagCell(record.m_attribute);
    out.Int(column7);
    out.Text(record.m_text);
    out.Int(record.m_chance);
}

}  // namespace

std::vector<uint8_t> ItemCatalogueScript(std::span<const CItemRecord> items)
{
    return TableScript(items, [](ScriptWriter& out, const CItemRecord& item) {
        // For items, column 4 is the greatest wear and column 7 the value; cards keep plain
        // columns there.
        CatalogueRow(out, item, item.m_maxWear, item.m_value);
    });
}

std::vector<uint8_t> CardCatalogueScript(std::span<const CCardRecord> cards)
{
    return TableScript(cards, [](ScriptWriter& out, const CCardRecord& card) {
        CatalogueRow(out, card, card.m_column4, card.m_column7);
    });
}

std::vector<uint8_t> WarriorTableScript(std::span<const CWarrior> warriors)
{
    return TableScript(warriors, [](ScriptWriter& out, const CWarrior& warrior) {
        out.Int(warrior.m_nId);
        out.TagCell(warrior.m_portrait);
        out.Text(warrior.m_strName);
        out.Int(warrior.m_nColumn3);
        // The base values, formation flags and volunteer kinds are written without counts, so the
        // sizes of these members fix where the later columns fall.
        for (int32_t value : warrior.m_base)
            out.Int(value);
        for (int32_t flag : warrior.m_formations)
            out.Int(flag);
        out.TagCell(warrior.m_originLord);
        for (Tag kind : warrior.m_volunteerKinds)
            out.TagCell(kind);
    });
}

std::vector<uint8_t> TitleTableScript(std::span<const CTitleEntry> titles)
{
    return TableScript(titles, [](ScriptWriter& out, const CTitleEntry& title) {
        out.Int(title.m_nFirst);
        out.Int(title.m_nSecond);
        out.Text(title.m_strName);
        out.Int(title.m_nTroops);
        out.Int(title.m_nFameCost);
    });
}

std::vector<uint8_t> StoreTableScript(std::span<const StoreRecord> stores)
{
    return TableScript(stores, [](ScriptWriter& out, const StoreRecord& store) {
        out.Int(store.m_nFirst);
        // Two fields share this one cell, so the record's eleven fields make ten cells.
        out.Words2(store.m_firstTag, store.m_buildingKind);
        out.Int(store.m_nCategory);
        out.Int(store.m_nBaseValue);
        out.Int(store.m_nPerformance);
        out.TagCell(store.m_workGainKey);
        out.Int(store.m_nWorkGain);
        out.TagCell(store.m_workLossKey);
        out.Int(store.m_nWorkLoss);
        out.Int(store.m_nWorkPayRate);
    });
}

std::vector<uint8_t> LevelTableScript(std::span<const LevelEntry> levels)
{
    return TableScript(levels, [](ScriptWriter& out, const LevelEntry& level) {
        out.Int(level.m_nFirst);
        out.Int(level.m_nExpNeeded);
    });
}

std::vector<uint8_t> IntegerTableScript(std::span<const int32_t> values)
{
    // Each integer counts as a record of one cell, so the caller must pass the values row after
    // row and in whole rows: 21 values make seven rows of 3 columns or three rows of 7.
    return TableScript(values, [](ScriptWriter& out, int32_t value) { out.Int(value); });
}

// Taking the array by reference keeps both dimensions in the type, so a table of another size does
// not compile.
std::vector<uint8_t> StockTrendTableScript(const int32_t (&table)[kStockTrendLevels][kStockTrendLevels])
{
    ScriptWriter out;
    for (int32_t level = 0; level < kStockTrendLevels; ++level) {
        // This cell is the loop index, not table data: the row for level 2 is 2 followed by
        // table[2][0] onwards.
        out.Int(level);
        for (int32_t chance : table[level])
            out.Int(chance);
    }
    return out.Finish();
}

}  // namespace content
