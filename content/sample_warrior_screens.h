// The sample data set's warrior screens: the warrior information screen
// ("menu\m140\m140.menu" frame, "m141.menu" basic page, "m142.menu" other
// pages), the item bag "menu\m50a.menu", the holdings screen and the value
// rankings. Captions are labels drawn with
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
// The holdings screen: the lord panel "menu\m130.menu" (a whole-screen
// backdrop with the right-hand column), the totals "m131.menu" and the
// dismissal overlay "m50g.menu"; the value rankings "menu\m150\m150.menu"
// (pages and player tabs over the warrior list's panel) and its pages
// "m151.menu", "m152.menu", "m153.menu".
MenuFileData HoldingsLordPanel();
MenuFileData HoldingsTotalsScreen();
MenuFileData DismissalOverlay();
MenuFileData ValueMainScreen();
MenuFileData ValueBasicPage();
MenuFileData ValueValuesPage();
MenuFileData ValueShopPage();

bool WriteSampleWarriorScreens(const std::filesystem::path& root);

}  // namespace content
