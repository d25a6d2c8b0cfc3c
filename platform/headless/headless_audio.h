// Test control of the headless audio device: it records every call, keeps each
// voice's data, and plays a voice for its length on the virtual clock. Each
// status query lets 1 ms of virtual time pass, so a loop that only polls a
// sound's status ends.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace plat::headless {

// While set, OpenAudioDevice fails as on a machine without a sound device.
void SetAudioDeviceMissing(bool missing);

struct AudioEvent {
    enum class Kind { Open, Close, Create, Destroy, Play, Stop, SetPosition, SetVolume };
    Kind kind;
    VoiceId voice = 0;
    int32_t value = 0;  // Play: 1 looping; SetPosition: bytes; SetVolume: the volume
    bool operator==(const AudioEvent&) const = default;
};

// Every call that reached an open device, in order.
const std::vector<AudioEvent>& AudioLog();
void ClearAudioLog();

struct VoiceState {
    WaveFormat format;
    std::vector<uint8_t> pcm;
    int32_t volume = 0;
    bool looping = false;
};

// A live voice, or null.
const VoiceState* FindVoice(VoiceId voice);
size_t VoiceCount();

}  // namespace plat::headless
