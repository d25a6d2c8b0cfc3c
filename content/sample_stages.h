// The sample data set's stages: the story's stage list "data\stage\stage.csc"
// (eight chapters of four stages on four shared story stage files), the free
// stages' list "data\stage\MULTISTAGE.CSC" with their lord files
// "MUSER01..06.CSC", treasure and condition files "A001..A006.CSC", maps
// "A002..A006.map" (copies of the sample map) and descriptions "m001..m006.csc".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "content/stage_writer.h"

namespace content {

// Where the lords' pieces start on the sample map (road cells), player 0 first.
inline constexpr std::array<StageStart, 4> kSampleStarts = {
    StageStart{3, 3, 0}, StageStart{12, 3, 1}, StageStart{12, 12, 2}, StageStart{3, 12, 3}};

// The calendar of the story: from 190/1 to 191/6.
inline constexpr int32_t kSampleStartYear = 190;
inline constexpr int32_t kSampleDeadlineYear = 191;

// What story stage `stage` (0..3 of every chapter) asks, in UTF-8 with CR LF
// line breaks, as the victory-conditions screen shows it.
std::string StoryGoalText(int32_t stage);

// Writes the files below root; the sample map must be written first. False
// when a file cannot be written.
bool WriteSampleStages(const std::filesystem::path& root);

}  // namespace content
