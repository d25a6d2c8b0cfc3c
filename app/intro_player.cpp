#include "app/intro_player.h"

void CIntroPlayer::Load(CMainDlg*) {}
void CIntroPlayer::Run() {}
void CIntroPlayer::Close() {}
