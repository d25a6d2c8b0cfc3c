// The sample data set's screens and pictures of a game's start and its
// stages: the story and free lord screens "menu\m010.menu" and
// "menu\m032.menu" with the stage panel "menu\m034.menu", the lords'
// selection animation "rla\m010\selking.rla" and portraits
// "rlc\warrior\mwarrpic.RLC", the wait notice "menu\txtMenu.menu", the board
// screen's head-up display, story panel and pictures "menu\m100.menu", the
// players' panels "menu\m110-00..07.menu", the board overview panel
// "menu\board.menu", the mission screen "menu\m200.menu", the warriors' and
// lords' portraits "rlc\warrior\warrpic.RLC" and the stratagem cards
// "rlc\Card\cards.RLC" (the turn's screens write the walk's arrows and the
// dice and gold card pictures).
#pragma once

#include <cstdint>
#include <filesystem>

namespace content {

// Where the lord screens put lord d's widget "wa0d" and the buttons.
inline constexpr int32_t kStoryLordX = 20;
inline constexpr int32_t kStoryLordStep = 96;
inline constexpr int32_t kStoryLordY = 380;
inline constexpr int32_t kFreeLordX = 20;
inline constexpr int32_t kFreeLordStepX = 118;
inline constexpr int32_t kFreeLordY = 110;
inline constexpr int32_t kFreeLordStepY = 210;

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleStartScreens(const std::filesystem::path& root);

}  // namespace content
