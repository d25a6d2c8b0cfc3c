// The sample data set's front end: the intro (its step and sound scripts,
// animation, pictures and sounds), the title screen "menu\m000.menu", the
// system menu "menu\m040.menu" and the credits "menu\m04\m04d.menu" with
// their boats. The music tracks and the effect table come with the sounds
// (sample_sound.h), the font faces with sample_fonts.h.
#pragma once

#include <cstdint>
#include <filesystem>

namespace content {

// Where the title's six buttons stand (200 x 40 each, one below the other,
// in the order "劇情", "自由", "多人", "選項", "進度", "結束").
inline constexpr int32_t kTitleButtonX = 300;
inline constexpr int32_t kTitleButtonY = 250;
inline constexpr int32_t kTitleButtonStep = 50;
inline constexpr int32_t kTitleButtonWidth = 200;
inline constexpr int32_t kTitleButtonHeight = 40;

// Writes the files below root. False when Unifont (for the pictures' text)
// is missing or a file cannot be written.
bool WriteSampleFrontEnd(const std::filesystem::path& root);

}  // namespace content
