#include "app/records_screen.h"

void CRecordsScreen::Load(CMainDlg*) {}
int32_t CRecordsScreen::Run() { return 0; }
void CRecordsScreen::Close() {}
