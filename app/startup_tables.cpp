// Start-up tables. Stand-ins until the tables are built: nothing is loaded.
#include "app/main_dlg.h"

void CMainDlg::LoadSoundEffects() {}
void CMainDlg::LoadFontTable() {}
void CMainDlg::LoadPlaceAiTable() {}
void CMainDlg::FreeSoundEffects() {}
void CMainDlg::FreeFontTable() {}
