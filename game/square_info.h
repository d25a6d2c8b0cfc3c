// The data view: over the board, the version text with the cell under the
// mouse and the raw figures and formula values of the place there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CMainDlg;

struct DataViewLine {
    int32_t x = 0;
    int32_t y = 0;
    std::string text;  // Big5
};

// The data view's lines for a window point: the version line with the cell,
// then the figures of the place there, if any.
std::vector<DataViewLine> PlaceDebugLines(CMainDlg* mainDlg, int32_t mouseX, int32_t mouseY);
// Draws the data view's lines for the cell under the mouse.
void ShowPlaceDebugInfo(CMainDlg* mainDlg);
// One line in the plain debug text, white with a one-pixel shadow; two-byte
// (Big5) characters come from the 16-pixel face of the font table, as the
// debug glyphs are ASCII only.
void DrawDataViewLine(int32_t x, int32_t y, std::string_view text);
