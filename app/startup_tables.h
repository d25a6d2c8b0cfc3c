// The start-up tables that live for the whole run: the sound effects
// (g_effects, engine/sound.h), the fonts (g_fonts, engine/font.h) and the
// computer players' place weights. CMainDlg loads them at start-up and frees
// the first two at shut-down.
#pragma once

#include <cstdint>

inline constexpr int32_t kPlaceAiRows = 15;

inline constexpr const char* kEffectTablePath = "sound\\effect.csc";
inline constexpr const char* kFontTablePath = "font\\font.csc";
inline constexpr const char* kPlaceAiTablePath = "data\\script\\placeAI.CSC";

// "data\script\placeAI.CSC": four weights a row, read by the route finder.
extern int32_t g_placeAiTable[kPlaceAiRows][4];
