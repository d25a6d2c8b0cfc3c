#include "app/ending_screen.h"

void CEndingScreen::Load(CMainDlg*) {}
void CEndingScreen::Play() {}
void CEndingScreen::Close() {}
