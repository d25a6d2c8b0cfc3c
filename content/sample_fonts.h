// The sample data set's mouse cursor animation and bitmap font faces.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "base/tag.h"
#include "engine/animation.h"

namespace content {

struct SampleFont {
    Tag code;                  // the "~font" code, such as "c002"
    std::string_view facePath;  // the face file, a game path
    int32_t size;              // pixel height
};

// The font table of the sample set, in the order of "font\font.csc" (entry 3
// is the one drawn by index). Codes may share a face file.
inline constexpr SampleFont kSampleFonts[] = {
    {"c000"_tag, "font\\face12.fnt", 12},
    {"c001"_tag, "font\\face14.fnt", 14},
    {"c002"_tag, "font\\face16.fnt", 16},
    {"c003"_tag, "font\\face16.fnt", 16},
    {"c004"_tag, "font\\face24.fnt", 24},
};

inline constexpr std::string_view kCursorAnimationPath = "rla\\CUSR.rla";

// The cursor: one direction with the actions "CR00" (an arrow with a glint
// running down it), "CR01" (the arrow pressed) and "AUTO" (a turning ring),
// each looping; the arrow's tip and the ring's centre are the hot spot.
Animation BuildCursorAnimation();

// Writes the cursor animation and the font faces (rendered from Unifont)
// below root. False when Unifont is missing or a file cannot be written.
bool WriteSampleCursorAndFonts(const std::filesystem::path& root);

}  // namespace content
