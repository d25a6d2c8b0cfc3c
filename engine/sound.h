// The sound manager. Stand-in until the sound device is built: silent.
#pragma once

#include <cstdint>
#include <string_view>

class CMainDlg;

class CSoundManager {
public:
    int32_t Create(CMainDlg* owner);
    void Release();
};

struct SoundRecord {
    void* buffer = nullptr;
};

extern CSoundManager g_sound;
extern SoundRecord g_musicSound;

// Switches the background music; the empty path stops it.
void PlayBackgroundMusic(std::string_view path, bool loop);
