// The player's options, read by the engine (message speed, volumes) and by the
// rest of the program. The program fills them in at start-up from its options
// file and changes them in its options menu.
#pragma once

#include <cstdint>

struct SystemSettings {
    int32_t musicVolume = 5000;    // 0..5000
    int32_t effectVolume = 5000;   // 0..5000
    int32_t gameSpeed = 1;         // 0..2
    int32_t messageSpeed = 1;      // 0..3
    int32_t voice = 1;             // 0 or 1
    int32_t showComputerBattles = 1;  // 0 or 1
};

extern SystemSettings g_settings;
