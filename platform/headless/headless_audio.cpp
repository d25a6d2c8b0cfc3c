// The headless audio device: a recorder on the virtual clock.
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <map>

#include "platform/audio_mixer.h"
#include "platform/headless/headless.h"

namespace plat {

namespace {

// What 1 status query costs on the virtual clock.
constexpr uint32_t kStatusQueryMs = 1;

// A voice's position is not ticked forward; it is worked out on demand from startPosition and the
// time since startClock. Code that changes where a voice is, or stops it, must go through Restart
// so the pair stays consistent.
struct Voice {
    headless::VoiceState state;
    bool playing = false;
    uint32_t startClock = 0;     // virtual time of the last play or position change
    uint32_t startPosition = 0;  // bytes, at startClock
};

struct Device {
    bool missing = false;
    bool open = false;
    // A map keeps its elements in place, so a Voice pointer from Find survives the creation of
    // other voices and ends with its own erase or the clear on close.
    std::map<VoiceId, Voice> voices;
    // Starts at 1 because CreateVoice returns 0 for failure. Closing the device does not reset it,
    // so an id from before a close does not name a voice made after it.
    VoiceId nextId = 1;
    std::vector<headless::AudioEvent> log;
};

Device& Dev()
{
    static Device* device = new Device;  // outlives the destructors that run at exit
    return *device;
}

Voice* Find(VoiceId id)
{
    Device& d = Dev();
    if (!d.open)
        return nullptr;
    auto it = d.voices.find(id);
    return it == d.voices.end() ? nullptr : &it->second;
}

void Log(headless::AudioEvent::Kind kind, VoiceId voice = 0, int32_t value = 0)
{
    Dev().log.push_back({kind, voice, value});
}

// The position a voice has reached on the virtual clock (bytes): a looping
// voice wraps, a voice played once stays at its end.
uint64_t Reached(const Voice& v)
{
    if (!v.playing)
        return v.startPosition;
    const WaveFormat& f = v.state.format;
    // The subtraction is done in 32 bits before widening, so it stays right when the clock wraps.
    uint64_t elapsed = headless::Clock() - v.startClock;
    // Dividing before the multiplication by blockAlign keeps the position on a whole sample block:
    // 16 ms at 22050 Hz with 2-byte blocks is 352 samples, so 704 bytes.
    uint64_t pos = v.startPosition + elapsed * f.samplesPerSec / 1000 * f.blockAlign;
    uint64_t size = v.state.pcm.size();
    return v.state.looping ? pos % size : std::min(pos, size);
}

// Moves the voice's starting point to now.
void Restart(Voice& v, uint64_t position)
{
    v.startPosition = uint32_t(position);
    v.startClock = headless::Clock();
}

}  // namespace

bool OpenAudioDevice()
{
    Device& d = Dev();
    if (d.missing)
        return false;
    if (!d.open) {
        d.open = true;
        Log(headless::AudioEvent::Kind::Open);
    }
    return true;
}

void CloseAudioDevice()
{
    Device& d = Dev();
    if (!d.open)
        return;
    // Voices dropped here get no Destroy event of their own; the log shows just the Close.
    d.voices.clear();
    d.open = false;
    Log(headless::AudioEvent::Kind::Close);
}

bool IsAudioDeviceOpen() { return Dev().open; }

VoiceId CreateVoice(const WaveFormat& format, std::span<const uint8_t> pcm)
{
    Device& d = Dev();
    if (!d.open || !IsSupportedVoiceFormat(format) || pcm.size() < format.blockAlign)
        return 0;
    VoiceId id = d.nextId++;
    Voice& v = d.voices[id];
    v.state.format = format;
    v.state.pcm.assign(pcm.begin(), pcm.end());
    Log(headless::AudioEvent::Kind::Create, id, int32_t(pcm.size()));
    return id;
}

void DestroyVoice(VoiceId voice)
{
    if (!Find(voice))
        return;
    Dev().voices.erase(voice);
    Log(headless::AudioEvent::Kind::Destroy, voice);
}

void PlayVoice(VoiceId voice, bool loop)
{
    Voice* v = Find(voice);
    if (!v)
        return;
    // The position is read before the looping flag changes, since Reached depends on the old one.
    // A 1000-byte voice stopped at 400 resumes at 400; one at 1000 starts over.
    uint64_t at = Reached(*v);
    Restart(*v, at >= v->state.pcm.size() ? 0 : at);
    v->playing = true;
    v->state.looping = loop;
    Log(headless::AudioEvent::Kind::Play, voice, loop ? 1 : 0);
}

void StopVoice(VoiceId voice)
{
    Voice* v = Find(voice);
    if (!v)
        return;
    // Must come before playing is cleared, or Reached would return the old starting point.
    Restart(*v, Reached(*v));
    v->playing = false;
    Log(headless::AudioEvent::Kind::Stop, voice);
}

void SetVoicePosition(VoiceId voice, uint32_t bytes)
{
    Voice* v = Find(voice);
    if (!v)
        return;
    // The position is clamped to the data, while the log keeps the number the caller asked for.
    Restart(*v, std::min<size_t>(bytes, v->state.pcm.size()));
    Log(headless::AudioEvent::Kind::SetPosition, voice, int32_t(bytes));
}

// Unlike GetVoiceStatus, this lets no virtual time pass.
uint32_t GetVoicePosition(VoiceId voice)
{
    Voice* v = Find(voice);
    if (!v)
        return 0;
    return uint32_t(Reached(*v));
}

void SetVoiceVolume(VoiceId voice, int32_t volume)
{
    Voice* v = Find(voice);
    if (!v)
        return;
    v->state.volume = std::clamp(volume, kVolumeMin, kVolumeMax);
    Log(headless::AudioEvent::Kind::SetVolume, voice, volume);
}

uint32_t GetVoiceStatus(VoiceId voice)
{
    Voice* v = Find(voice);
    if (!v)
        return 0;
    headless::AdvanceClock(kStatusQueryMs);
    // A voice played once is found to have ended here, not at the moment it runs out. Pinning it
    // at its end makes the next PlayVoice start from 0.
    if (v->playing && !v->state.looping && Reached(*v) >= v->state.pcm.size()) {
        Restart(*v, v->state.pcm.size());
        v->playing = false;
    }
    if (!v->playing)
        return 0;
    return VOICE_PLAYING | (v->state.looping ? uint32_t(VOICE_LOOPING) : 0u);
}

namespace headless {

void SetAudioDeviceMissing(bool missing) { Dev().missing = missing; }
const std::vector<AudioEvent>& AudioLog() { return Dev().log; }
void ClearAudioLog() { Dev().log.clear(); }

const VoiceState* FindVoice(VoiceId voice)
{
    Voice* v = Find(voice);
    return v ? &v->state : nullptr;
}

size_t VoiceCount() { return Dev().voices.size(); }

}  // namespace headless

}  // namespace plat
