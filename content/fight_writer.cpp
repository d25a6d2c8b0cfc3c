/*
 * Turns fight records into data scripts. Each function hands TableScript its span and a lambda
 * that emits the cells of one record, so the order of the calls inside a lambda is the column
 * order of the file. Nothing but position tells the columns apart here, so a call moved, added or
 * dropped shifts all that follow it in the record.
 */
#include "content/fight_writer.h"

#include "content/script_writer.h"

namespace content {

std::vector<uint8_t> FightOrdersScript(std::span<const FightOrder> orders)
{
    return TableScript(orders, [](ScriptWriter& out, const FightOrder& order) {
        for (int32_t value : {order.value, order.damage, order.defence, order.gauge, order.further[0], order.further[1]})
            out.Int(value);
    });
}

std::vector<uint8_t> FormationsScript(std::span<const FormationDef> formations)
{
    return TableScript(formations, [](ScriptWriter& out, const FormationDef& formation) {
        out.Int(formation.number);
        out.Text(formation.name);
        for (int32_t advantage : formation.advantage)
            out.Int(advantage);
    });
}

std::vector<uint8_t> FormationGridsScript(std::span<const FormationGrid> grids)
{
    return TableScript(grids, [](ScriptWriter& out, const FormationGrid& grid) {
        out.TagCell(grid.id);
        // The row is as long as the cells array; no count goes before it.
        for (int32_t cell : grid.cells)
            out.Int(cell);
    });
}

std::vector<uint8_t> BattleCardsScript(std::span<const std::pair<int32_t, BattleCardDef>> slots)
{
    return TableScript(slots, [](ScriptWriter& out, const std::pair<int32_t, BattleCardDef>& slot) {
        const BattleCardDef& def = slot.second;
        // The slot number comes from the pair, not the definition, so the caller decides which
        // slot a card takes.
        out.Int(slot.first);
        out.TagCell(def.kind);
        out.Text(def.name);
        out.TagCell(def.effect);
        out.Int(def.baseValue);
        out.Int(def.battleKind);
        out.Int(def.targetMode);
        out.Int(def.duration);
        out.TagCell(def.counterFormation);
        out.TagCell(def.counterOrder);
        // Field 10 has no cell, so from here a cell's index is one below its field number: this is
        // field 11 in cell 10, and the last, field 16, is in cell 15.
        out.TagCell(def.formationCode);
        out.Int(def.counterBonus);
        out.Int(def.field13);
        out.TagCell(def.effectName);
        out.Text(def.message);
        out.Int(def.field16);
    });
}

std::vector<uint8_t> TauntsScript(std::span<const TauntCategory> taunts)
{
    return TableScript(taunts, [](ScriptWriter& out, const TauntCategory& taunt) {
        out.TagCell(taunt.id);
        out.Text(taunt.leftPrefix);
        out.Text(taunt.rightPrefix);
        // No line count is written, so categories with different numbers of lines give rows of
        // different lengths.
        for (const std::string& line : taunt.lines)
            out.Text(line);
    });
}

std::vector<uint8_t> FightSoundsScript(std::span<const std::pair<Tag, std::string>> sounds)
{
    return TableScript(sounds, [](ScriptWriter& out, const std::pair<Tag, std::string>& sound) {
        out.TagCell(sound.first);
        out.Text(sound.second);
    });
}

}  // namespace content
