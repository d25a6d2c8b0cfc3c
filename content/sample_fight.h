// The sample data set's fight files: the four fight tables, the taunts and
// fight sounds, the battle scenes, the unit and card-effect animations with
// their sounds, the battle HUD "menu\m750.menu" and, when the set has none
// yet, the gold-card pictures "rlc\Card\cardg.RLC".
#pragma once

#include <filesystem>
#include <vector>

#include "battle/fight_engine.h"
#include "engine/animation.h"

namespace content {

// Width and height of the sample battle scenes (taller than the field's 900).
inline constexpr int32_t kSampleSceneWidth = 1600;
inline constexpr int32_t kSampleSceneHeight = 1400;
// Soldiers a sample grid numbers (more than the largest title soldier count).
inline constexpr int32_t kSampleGridSoldiers = 240;

std::vector<FightOrder> SampleFightOrders();
std::vector<FormationDef> SampleFormations();
std::vector<FormationGrid> SampleFormationGrids();
std::vector<std::pair<int32_t, BattleCardDef>> SampleBattleCards();
std::vector<TauntCategory> SampleTaunts();

// A card's effect scene in the colour of its number: a burst of rings and
// sparks, played once, drawn additively.
Animation EffectAnimation(int32_t effect);

// The fight tables only (orders, formations, grids, cards): what an undrawn
// fight reads.
bool WriteSampleFightTables(const std::filesystem::path& root);
// Everything above. False when a file cannot be written (or unifont is missing).
bool WriteSampleFight(const std::filesystem::path& root);

}  // namespace content
