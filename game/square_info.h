// The square-information overlay of the data view.
#pragma once

class CMainDlg;

// Draws the facts of the square under the mouse; nothing so far.
void ShowPlaceDebugInfo(CMainDlg* mainDlg);
