// The six options, read at start-up and by code all over the program, and
// their file "save\sysSet.dat": six little-endian 32-bit values in this order.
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

// Reads the options file into g_settings: the defaults when it is missing or
// shorter than its 24 bytes, and every field clamped to its range. Then sets
// the volumes of sound groups 1 (music) and 0 (effects).
void LoadSystemSettings();
// Writes g_settings to the options file; nothing when it cannot be written.
void SaveSystemSettings();
