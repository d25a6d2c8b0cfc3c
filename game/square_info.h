// The data view: over the board, the version text with the cell under the
// mouse and the raw figures and formula values of the place there.
#pragma once

#include <cstdint>
#include <string_view>

class CMainDlg;

// Draws the data view's lines for the cell under the mouse.
void ShowPlaceDebugInfo(CMainDlg* mainDlg);
// One line in the plain debug text, white with a one-pixel shadow; two-byte
// (Big5) characters come from the 16-pixel face of the font table, as the
// debug glyphs are ASCII only.
void DrawDataViewLine(int32_t x, int32_t y, std::string_view text);
