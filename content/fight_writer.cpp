#include "content/fight_writer.h"

#include "content/script_writer.h"

namespace content {

std::vector<uint8_t> FightOrdersScript(std::span<const FightOrder> orders)
{
    ScriptWriter out;
    for (const FightOrder& order : orders) {
        for (int32_t value : {order.value, order.damage, order.defence, order.gauge, order.further[0], order.further[1]})
            out.Int(value);
    }
    return out.Finish();
}

std::vector<uint8_t> FormationsScript(std::span<const FormationDef> formations)
{
    ScriptWriter out;
    for (const FormationDef& formation : formations) {
        out.Int(formation.number);
        out.Text(formation.name);
        for (int32_t advantage : formation.advantage)
            out.Int(advantage);
    }
    return out.Finish();
}

std::vector<uint8_t> FormationGridsScript(std::span<const FormationGrid> grids)
{
    ScriptWriter out;
    for (const FormationGrid& grid : grids) {
        out.TagCell(grid.id);
        for (int32_t cell : grid.cells)
            out.Int(cell);
    }
    return out.Finish();
}

std::vector<uint8_t> BattleCardsScript(std::span<const std::pair<int32_t, BattleCardDef>> slots)
{
    ScriptWriter out;
    for (const auto& [slot, def] : slots) {
        out.Int(slot);
        out.TagCell(def.kind);
        out.Text(def.name);
        out.TagCell(def.effect);
        out.Int(def.baseValue);
        out.Int(def.battleKind);
        out.Int(def.targetMode);
        out.Int(def.duration);
        out.TagCell(def.counterFormation);
        out.TagCell(def.counterOrder);
        out.TagCell(def.formationCode);
        out.Int(def.counterBonus);
        out.Int(def.field13);
        out.TagCell(def.effectName);
        out.Text(def.message);
        out.Int(def.field16);
    }
    return out.Finish();
}

std::vector<uint8_t> TauntsScript(std::span<const TauntCategory> taunts)
{
    ScriptWriter out;
    for (const TauntCategory& taunt : taunts) {
        out.TagCell(taunt.id);
        out.Text(taunt.leftPrefix);
        out.Text(taunt.rightPrefix);
        for (const std::string& line : taunt.lines)
            out.Text(line);
    }
    return out.Finish();
}

std::vector<uint8_t> FightSoundsScript(std::span<const std::pair<Tag, std::string>> sounds)
{
    ScriptWriter out;
    for (const auto& [id, path] : sounds) {
        out.TagCell(id);
        out.Text(path);
    }
    return out.Finish();
}

}  // namespace content
