// The sample data set's warrior screens: the warrior information screen
// ("menu\m140\m140.menu" frame, "m141.menu" basic page, "m142.menu" other
// pages) and the item bag "menu\m50a.menu". Captions are labels drawn with
// the game's fonts, so these screens need no Unifont to be written; the tests
// load the same screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "content/menu_writer.h"

namespace content {

// Where the screens put their rows and slots.
inline constexpr int32_t kInfoRowLeft = 40;
inline constexpr int32_t kInfoRowTop = 110;
inline constexpr int32_t kInfoRowStep = 40;
// The list's panel spans x 20 .. 20 + kInfoPanelWidth (y 40 .. 430); its
// scroll bar's right edge stands at kInfoBarX within it.
inline constexpr int32_t kInfoPanelWidth = 600;
inline constexpr int32_t kInfoBarX = 596;

MenuFileData WarriorInfoFrameScreen();
MenuFileData WarriorInfoBasicPage();
MenuFileData WarriorInfoOtherPages();
MenuFileData ItemBagScreen();

bool WriteSampleWarriorScreens(const std::filesystem::path& root);

}  // namespace content
