#include "game/square_info.h"

void ShowPlaceDebugInfo(CMainDlg*) {}
