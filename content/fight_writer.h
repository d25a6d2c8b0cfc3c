// Writers of the fight data files, the inverse of the fight engine's loaders:
// the duel orders, the formations, the formation grids, the battle card
// definitions, the taunts and the fight sound list.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/fight_engine.h"

namespace content {

// "data\fight\fight.csc": six integer cells an order.
std::vector<uint8_t> FightOrdersScript(std::span<const FightOrder> orders);
// "data\fight\arrdef.csc": an integer, the name and seven advantages a formation.
std::vector<uint8_t> FormationsScript(std::span<const FormationDef> formations);
// "data\Fight\array.csc": a Tag cell and 560 integer cells a grid.
std::vector<uint8_t> FormationGridsScript(std::span<const FormationGrid> grids);
// "data\fight\i_card2.csc": the slot number, then fields 1..9 and 11..16.
std::vector<uint8_t> BattleCardsScript(std::span<const std::pair<int32_t, BattleCardDef>> slots);
// "data\fight\fTalk.csc": the Tag, the two prefixes and the lines of each category.
std::vector<uint8_t> TauntsScript(std::span<const TauntCategory> taunts);
// "sound\fight\fSound.csc": pairs of a sound Tag and a wave path.
std::vector<uint8_t> FightSoundsScript(std::span<const std::pair<Tag, std::string>> sounds);

}  // namespace content
