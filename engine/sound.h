// The sound manager: every effect, voice and music of the program. A sound is
// loaded whole from a RIFF WAVE file (PCM only) into its own voice of the
// audio device; the decoded data is cached in a ".snd" file beside the wave.
// Sounds that must be found again (music, battle sounds) are kept in a
// playing list with a group (0 effects, 1 music) whose volume changes at once.
// Without a sound device every operation does nothing.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "platform/platform.h"

class CMainDlg;
class CSoundManager;

// Option volumes run 0..5000; the device takes them as value - 5000.
constexpr int32_t DeviceVolume(int32_t optionVolume) { return optionVolume - 5000; }

// A sound, owned by whoever loaded it: empty -> loaded (its data copied into a
// voice) -> freed. A record destroyed while loaded frees its voice and leaves the
// playing list, so the list never refers to a record that is gone.
class SoundRecord {
public:
    SoundRecord() = default;
    ~SoundRecord();
    SoundRecord(SoundRecord&& other) noexcept;
    SoundRecord& operator=(SoundRecord&& other) noexcept;
    SoundRecord(const SoundRecord&) = delete;
    SoundRecord& operator=(const SoundRecord&) = delete;

    bool IsLoaded() const { return m_voice != 0; }

    uint32_t m_dataSize = 0;    // bytes of PCM data
    plat::VoiceId m_voice = 0;  // the device's voice, holding the data (0 none)
    plat::WaveFormat m_format;

private:
    friend class CSoundManager;
    void TakeFrom(SoundRecord& other);
    // Frees the voice and leaves the playing list: empty again.
    void Clear();

    CSoundManager* m_pListedIn = nullptr;  // the manager whose playing list holds it
};

struct PlayingSound {
    Tag tag = 0;  // stored, not read
    int32_t group = 0;
    SoundRecord* record = nullptr;  // not owned
};

class CSoundManager {
public:
    CSoundManager() = default;
    virtual ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // Opens the sound device: 1, or 0 without one (a message box says so).
    int32_t Create(CMainDlg* owner);
    // Empties the playing list and closes the device (at shut-down only).
    void Release();
    bool HasDevice() const { return m_bDevice; }

    // Loads a wave (through its cache) into the record: 1 loaded, 0 failed
    // (the record is then empty). Without a device: 0, the record untouched.
    int32_t LoadWave(std::string_view path, SoundRecord* record);
    // Sets the volume, rewinds and plays; not listed.
    void Play(SoundRecord* record, int32_t volume, bool loop);
    // Lists the record (once) and rewinds and plays it at its current volume.
    void PlayInGroup(SoundRecord* record, bool loop, int32_t group);
    void PlayTagged(SoundRecord* record, bool loop, Tag tag, int32_t group);
    // Sets the volume of every listed record of the group.
    void SetGroupVolume(int32_t volume, int32_t group);
    // Unlists, stops and releases the sound; the record is empty afterwards.
    void FreeSound(SoundRecord* record);
    // The voice's status (non-zero while playing); 0 without device or voice.
    uint32_t IsPlaying(const SoundRecord* record) const;

    const std::vector<PlayingSound>& PlayingList() const { return m_playing; }

private:
    friend class SoundRecord;
    void Unlist(SoundRecord* record);
    void Relist(const SoundRecord* from, SoundRecord* to);
    void ClearList();

    std::vector<PlayingSound> m_playing;
    bool m_bDevice = false;
};

extern CSoundManager g_sound;

// The ".snd" cache of a wave path: the path lower-cased (ASCII letters that
// are not Big5 trail bytes) with ".wav" replaced by ".snd"; empty when the
// path holds no ".wav" (such a sound is loaded without a cache).
std::string SoundCachePath(std::string_view wavePath);
// The cache file: u32 data size n, n bytes of PCM, the 18-byte wave format.
std::vector<uint8_t> WriteSoundCache(const plat::WaveFormat& format, std::span<const uint8_t> pcm);

// One row of the sound-effect table ("sound\effect.csc"): the effect id (0 for
// a row whose sound did not load) and its sound.
struct EffectEntry {
    Tag id = 0;
    SoundRecord sound;
};

using EffectTable = std::vector<EffectEntry>;
extern EffectTable g_effects;

// The background music: its sound and the path now playing (empty: none).
extern SoundRecord g_musicSound;
extern std::string g_currentMusic;

// Switches the looping background music; the path already playing goes on,
// the empty path stops it, a path that failed to load is not retried.
void PlayBackgroundMusic(std::string_view path, bool loop);
// Plays one of the paths as the looping music, chosen with one draw of the
// game's generator (so every machine of a network game picks the same); an
// empty list draws nothing and changes nothing.
void PlayRandomMusic(std::span<const std::string_view> paths);
inline void PlayRandomMusic(std::initializer_list<std::string_view> paths)
{
    PlayRandomMusic(std::span(paths.begin(), paths.size()));
}
