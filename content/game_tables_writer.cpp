#include "content/game_tables_writer.h"

#include "content/script_writer.h"

namespace content {

std::vector<uint8_t> ItemCatalogueScript(std::span<const CItemRecord> items)
{
    ScriptWriter out;
    for (const CItemRecord& item : items) {
        out.Int(item.m_number);
        out.TagCell(item.m_id);
        out.Text(item.m_name);
        out.Text(item.m_kind);
        out.Int(item.m_maxWear);
        out.Int(item.m_price);
        out.TagCell(item.m_attribute);
        out.Int(item.m_value);
        out.Text(item.m_text);
        out.Int(item.m_chance);
    }
    return out.Finish();
}

std::vector<uint8_t> CardCatalogueScript(std::span<const CCardRecord> cards)
{
    ScriptWriter out;
    for (const CCardRecord& card : cards) {
        out.Int(card.m_number);
        out.TagCell(card.m_id);
        out.Text(card.m_name);
        out.Text(card.m_kind);
        out.Int(card.m_column4);
        out.Int(card.m_price);
        out.TagCell(card.m_attribute);
        out.Int(card.m_column7);
        out.Text(card.m_text);
        out.Int(card.m_chance);
    }
    return out.Finish();
}

std::vector<uint8_t> WarriorTableScript(std::span<const CWarrior> warriors)
{
    ScriptWriter out;
    for (const CWarrior& warrior : warriors) {
        out.Int(warrior.m_nId);
        out.TagCell(warrior.m_portrait);
        out.Text(warrior.m_strName);
        out.Int(warrior.m_nColumn3);
        for (int32_t value : warrior.m_base)
            out.Int(value);
        for (int32_t flag : warrior.m_formations)
            out.Int(flag);
        out.TagCell(warrior.m_originLord);
        for (Tag kind : warrior.m_volunteerKinds)
            out.TagCell(kind);
    }
    return out.Finish();
}

std::vector<uint8_t> TitleTableScript(std::span<const CTitleEntry> titles)
{
    ScriptWriter out;
    for (const CTitleEntry& title : titles) {
        out.Int(title.m_nFirst);
        out.Int(title.m_nSecond);
        out.Text(title.m_strName);
        out.Int(title.m_nTroops);
        out.Int(title.m_nFameCost);
    }
    return out.Finish();
}

std::vector<uint8_t> StoreTableScript(std::span<const StoreRecord> stores)
{
    ScriptWriter out;
    for (const StoreRecord& store : stores) {
        out.Int(store.m_nFirst);
        out.Words2(store.m_firstTag, store.m_buildingKind);
        out.Int(store.m_nCategory);
        out.Int(store.m_nBaseValue);
        out.Int(store.m_nPerformance);
        out.TagCell(store.m_workGainKey);
        out.Int(store.m_nWorkGain);
        out.TagCell(store.m_workLossKey);
        out.Int(store.m_nWorkLoss);
        out.Int(store.m_nWorkPayRate);
    }
    return out.Finish();
}

std::vector<uint8_t> LevelTableScript(std::span<const LevelEntry> levels)
{
    ScriptWriter out;
    for (const LevelEntry& level : levels) {
        out.Int(level.m_nFirst);
        out.Int(level.m_nExpNeeded);
    }
    return out.Finish();
}

std::vector<uint8_t> IntegerTableScript(std::span<const int32_t> values)
{
    ScriptWriter out;
    for (int32_t value : values)
        out.Int(value);
    return out.Finish();
}

std::vector<uint8_t> StockTrendTableScript(const int32_t (&table)[kStockTrendLevels][kStockTrendLevels])
{
    ScriptWriter out;
    for (int32_t level = 0; level < kStockTrendLevels; ++level) {
        out.Int(level);
        for (int32_t chance : table[level])
            out.Int(chance);
    }
    return out.Finish();
}

}  // namespace content
