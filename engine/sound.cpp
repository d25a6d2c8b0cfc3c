#include "engine/sound.h"

CSoundManager g_sound;
SoundRecord g_musicSound;

int32_t CSoundManager::Create(CMainDlg*) { return 0; }
void CSoundManager::Release() {}

void PlayBackgroundMusic(std::string_view, bool) {}
