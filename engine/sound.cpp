/*
 * Turns wave files into device voices and tracks the ones that must be found again. A load fills a
 * SoundRecord from the cache or the wave itself; playing it through PlayTagged also enters it in
 * the manager's list. The list and the records point at each other, so moving, clearing or
 * destroying a record updates the list, and emptying the list resets the records. Background music
 * is one shared record plus the path last asked for, built on the same load, play and free calls.
 */
#include "engine/sound.h"

#include <utility>

#include "base/big5.h"
#include "base/bytes.h"
#include "base/random.h"
#include "engine/options.h"
#include "platform/wave_file.h"

// Defined before the records below, so it is destroyed after them: a record still listed at exit
// can unlist itself from a live manager.
CSoundManager g_sound;
EffectTable g_effects;
SoundRecord g_musicSound;
std::string g_currentMusic;

// --- sound records ------------------------------------------------------------------

SoundRecord::~SoundRecord() { Clear(); }

SoundRecord::SoundRecord(SoundRecord&& other) noexcept { TakeFrom(other); }

SoundRecord& SoundRecord::operator=(SoundRecord&& other) noexcept
{
    if (this != &other) {
        Clear();
        TakeFrom(other);
    }
    return *this;
}

// Expects this record to be empty, since the old voice would be overwritten without being
// destroyed; move assignment therefore clears first.
void SoundRecord::TakeFrom(SoundRecord& other)
{
    m_dataSize = std::exchange(other.m_dataSize, 0);
    m_voice = std::exchange(other.m_voice, 0);
    m_format = std::exchange(other.m_format, {});
    m_pListedIn = std::exchange(other.m_pListedIn, nullptr);
    // The list holds plain addresses, so a listed record that moves, as when a vector of them
    // grows, must have its entry redirected.
    if (m_pListedIn)
        m_pListedIn->Relist(&other, this);
}

void SoundRecord::Clear()
{
    if (m_pListedIn)
        m_pListedIn->Unlist(this);
    if (m_voice)
        plat::DestroyVoice(m_voice);
    m_voice = 0;
    m_dataSize = 0;
    m_format = {};
}

// --- the cache and the wave file ------------------------------------------------------

namespace {

constexpr size_t kFormatBytes = 18;

// A cache is used only when its length is exactly what its data size says.
bool ReadSoundCache(const std::string& path, plat::WaveFormat& format, std::vector<uint8_t>& pcm)
{
    std::vector<uint8_t> bytes;
    if (!plat::ReadFile(path, bytes))
        return false;
    ByteReader r(bytes);
    uint64_t size = r.U32();
    // For 1000 bytes of PCM the file must be 4 + 1000 + 18 = 1022 bytes long. The 64-bit size
    // keeps this sum from wrapping for a huge stored value.
    if (r.Failed() || bytes.size() != 4 + size + kFormatBytes)
        return false;
    pcm.assign(bytes.begin() + 4, bytes.begin() + 4 + ptrdiff_t(size));
    r.Skip(size);
    format = plat::ReadWaveFormat(r, true);
    return r.Ok();
}

bool ReadWaveFile(std::string_view path, plat::WaveFormat& format, std::vector<uint8_t>& pcm)
{
    std::vector<uint8_t> bytes;
    plat::WaveFileData wave;
    if (!plat::ReadFile(path, bytes) || !plat::ParseWaveFile(bytes, wave) || wave.format.formatTag != 1)
        return false;
    format = wave.format;
    pcm.assign(wave.data.begin(), wave.data.end());
    return true;
}

}  // namespace

std::string SoundCachePath(std::string_view wavePath)
{
    std::string path = big5::LowerAscii(wavePath);
    size_t at = path.find(".wav");
    if (at == std::string::npos)
        return {};
    // Every occurrence is replaced, so "a.wav.wav" becomes "a.snd.snd"; both extensions are four
    // characters long, so the search resumes just past the replacement.
    for (; at != std::string::npos; at = path.find(".wav", at + 4))
        path.replace(at, 4, ".snd");
    return path;
}

std::vector<uint8_t> WriteSoundCache(const plat::WaveFormat& format, std::span<const uint8_t> pcm)
{
    ByteWriter w;
    w.U32(uint32_t(pcm.size()));
    w.Bytes(pcm);
    plat::WriteWaveFormat(w, format, true);
    return w.Take();
}

// --- the manager ------------------------------------------------------------------------

CSoundManager::~CSoundManager() { ClearList(); }

int32_t CSoundManager::Create(CMainDlg*)
{
    m_bDevice = plat::OpenAudioDevice();
    if (!m_bDevice)
        plat::MessageBox("DirectSound Create error!", "");
    return m_bDevice ? 1 : 0;
}

void CSoundManager::Release()
{
    // The music's voice goes with the device: the next device starts silent.
    if (m_bDevice)
        g_musicSound.Clear();
    // Forgetting the path lets the same music be started again after another Create; otherwise
    // PlayBackgroundMusic would take it as already playing.
    g_currentMusic.clear();
    ClearList();
    plat::CloseAudioDevice();
    m_bDevice = false;
}

int32_t CSoundManager::LoadWave(std::string_view path, SoundRecord* record)
{
    if (!m_bDevice || !record)
        return 0;
    // Clearing before the load leaves the record empty on each later failure, and also takes it
    // off the playing list.
    record->Clear();
    plat::WaveFormat format;
    std::vector<uint8_t> pcm;
    const std::string cachePath = SoundCachePath(path);
    plat::VoiceId voice = 0;
    if (!cachePath.empty() && ReadSoundCache(cachePath, format, pcm))
        voice = plat::CreateVoice(format, pcm);
    // A cache that is missing, damaged or refused by the device gives way to
    // the wave, and is written again from it.
    if (!voice) {
        // Overwrites whatever a refused cache left in format and pcm, so the new cache is written
        // from the wave's data alone.
        if (!ReadWaveFile(path, format, pcm))
            return 0;
        voice = plat::CreateVoice(format, pcm);
        if (!voice)
            return 0;
        // A cache that cannot be written only costs the next load a decode.
        if (!cachePath.empty())
            plat::WriteFileReplace(cachePath, WriteSoundCache(format, pcm));
    }
    record->m_voice = voice;
    record->m_dataSize = uint32_t(pcm.size());
    record->m_format = format;
    return 1;
}

void CSoundManager::Play(SoundRecord* record, int32_t volume, bool loop)
{
    if (!m_bDevice || !record || !record->m_voice)
        return;
    plat::SetVoiceVolume(record->m_voice, volume);
    plat::SetVoicePosition(record->m_voice, 0);
    plat::PlayVoice(record->m_voice, loop);
}

void CSoundManager::PlayInGroup(SoundRecord* record, bool loop, int32_t group)
{
    PlayTagged(record, loop, 0, group);
}

void CSoundManager::PlayTagged(SoundRecord* record, bool loop, Tag tag, int32_t group)
{
    if (!m_bDevice || !record || !record->m_voice)
        return;
    // A record already listed keeps its first tag and group, even when played again with others.
    // The entry outlasts the sound's end and goes only when the record or the list is cleared.
    if (!record->m_pListedIn) {
        m_playing.push_back({tag, group, record});
        record->m_pListedIn = this;
    }
    plat::SetVoicePosition(record->m_voice, 0);
    plat::PlayVoice(record->m_voice, loop);
}

void CSoundManager::SetGroupVolume(int32_t volume, int32_t group)
{
    if (!m_bDevice)
        return;
    // No voice check is needed: only records with a voice are listed, and Clear unlists a record
    // before zeroing its voice.
    for (const PlayingSound& p : m_playing)
        if (p.group == group)
            plat::SetVoiceVolume(p.record->m_voice, volume);
}

void CSoundManager::FreeSound(SoundRecord* record)
{
    if (!m_bDevice || !record || !record->m_voice)
        return;
    plat::StopVoice(record->m_voice);
    record->Clear();
}

uint32_t CSoundManager::IsPlaying(const SoundRecord* record) const
{
    if (!m_bDevice || !record || !record->m_voice)
        return 0;
    return plat::GetVoiceStatus(record->m_voice);
}

void CSoundManager::Unlist(SoundRecord* record)
{
    std::erase_if(m_playing, [record](const PlayingSound& p) { return p.record == record; });
    record->m_pListedIn = nullptr;
}

// Changes only the address, so the entry keeps its tag, group and place.
void CSoundManager::Relist(const SoundRecord* from, SoundRecord* to)
{
    for (PlayingSound& p : m_playing)
        if (p.record == from)
            p.record = to;
}

// Voices stay alive here; only the links are cut, so records destroyed later don't call back into
// this manager.
void CSoundManager::ClearList()
{
    for (PlayingSound& p : m_playing)
        p.record->m_pListedIn = nullptr;
    m_playing.clear();
}

// --- background music -------------------------------------------------------------------

void PlayBackgroundMusic(std::string_view path, bool loop)
{
    if (path == g_currentMusic)
        return;
    // If the previous path failed to load, the record has no voice and FreeSound returns at once.
    if (!g_currentMusic.empty())
        g_sound.FreeSound(&g_musicSound);
    if (!path.empty() && g_sound.LoadWave(path, &g_musicSound)) {
        // An option of 3000 gives -2000, and 5000 gives 0. It is set before playing so the music
        // doesn't begin at another volume, then applied to everything else listed in group 1.
        const int32_t volume = DeviceVolume(g_settings.musicVolume);
        plat::SetVoiceVolume(g_musicSound.m_voice, volume);
        g_sound.PlayInGroup(&g_musicSound, loop, 1);
        g_sound.SetGroupVolume(volume, 1);
    }
    // Stored even when the load failed or the path is empty, which is what stops a repeated call
    // from trying again.
    g_currentMusic = path;
}

void PlayRandomMusic(std::span<const std::string_view> paths)
{
    if (paths.empty())
        return;
    // With three paths a draw of 7 picks index 1. A single path still uses up a draw, as does a
    // choice that is already playing.
    const size_t chosen = size_t(GameRand()) % paths.size();
    PlayBackgroundMusic(paths[chosen], true);
}
