// Run-length-encoded RGB565 pictures and picture collections.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/tag.h"

struct Sprite {
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t kind = 0;
    uint32_t* lineTable = nullptr;  // height entries: word index of the row's first run, or 0xFFFFFFFF
    uint32_t dataWords = 0;         // streamed animation frames: the frame's place in the file
    uint16_t* data = nullptr;
    Tag id = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
};
