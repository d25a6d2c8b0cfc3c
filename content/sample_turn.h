// The sample data set's screens and pictures of a turn: the choice panel
// "menu\m110.menu", the walk's arrows "menu\arrw.menu", and the dice and gold
// card pictures "rlc\Card\card.RLC" and "rlc\Card\cardg.RLC".
#pragma once

#include <filesystem>

#include <cstdint>

#include "base/tag.h"

namespace content {

// Where the choice panel puts its slots (the tests read them back).
inline constexpr int32_t kChoicePanelTop = 486;
inline constexpr int32_t kArrowCentreX = 153;
inline constexpr int32_t kArrowCentreY = 123;
// The colours of the arrows right, down, left and up.
inline constexpr uint16_t kArrowColours[4] = {0xF81F, 0x07FF, 0x07E0, 0x001F};
// The effect a walking piece plays on the head-up display.
inline constexpr Tag kWalkEffect = "走路"_tag;

bool WriteSampleTurnScreens(const std::filesystem::path& root);

}  // namespace content
