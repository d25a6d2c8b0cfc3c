// Writer of animation files (".rla"), the inverse of CAnimPlayer::Load: files
// written here read alike whole and streamed.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.h"
#include "engine/animation.h"

// Writes every sprite with its runs, the offsets (0, 0 for sprites without
// one) and the tables. The frame rate is written as it stands (0 reads as 20).
void WriteAnimation(ByteWriter& out, const Animation& animation);
std::vector<uint8_t> AnimationBytes(const Animation& animation);
