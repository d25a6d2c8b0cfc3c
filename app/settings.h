// The options file "save\sysSet.dat": the six options of g_settings
// (engine/options.h) as six little-endian 32-bit values in their order.
#pragma once

#include "engine/options.h"

// Reads the options file into g_settings: the defaults when it is missing or
// shorter than its 24 bytes, and every field clamped to its range. Then sets
// the volumes of sound groups 1 (music) and 0 (effects).
void LoadSystemSettings();
// Writes g_settings to the options file; nothing when it cannot be written.
void SaveSystemSettings();
