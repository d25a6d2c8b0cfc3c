// The software mixer behind the real audio device: voices keep their own PCM
// data as loaded and are resampled to the device's format (16-bit stereo at
// the device rate) while they are mixed, so a voice costs what its file holds
// whatever its rate says. One lock guards the voices; the audio thread calls
// Mix and touches nothing else.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace plat {

// The sample rates a voice may have, as the system's sound buffers take them.
inline constexpr uint32_t kMinVoiceRate = 100;
inline constexpr uint32_t kMaxVoiceRate = 200000;

// 8- or 16-bit PCM of one or two channels at a rate of kMinVoiceRate to
// kMaxVoiceRate, with a consistent block size.
bool IsSupportedVoiceFormat(const WaveFormat& format);
// 10^(volume / 2000), the volume clamped to kVolumeMin..kVolumeMax.
float VolumeToGain(int32_t volume);

class AudioMixer {
public:
    explicit AudioMixer(uint32_t deviceRate) : m_deviceRate(deviceRate) {}

    VoiceId Create(const WaveFormat& format, std::span<const uint8_t> pcm);
    void Destroy(VoiceId voice);
    void DestroyAll();
    void Play(VoiceId voice, bool loop);
    void Stop(VoiceId voice);
    void SetPosition(VoiceId voice, uint32_t bytes);
    uint32_t Position(VoiceId voice);
    void SetVolume(VoiceId voice, int32_t volume);
    uint32_t Status(VoiceId voice);
    // The bytes of sample data the voices hold.
    size_t HeldBytes();

    // Fills frames stereo frames (interleaved left, right) with the sum of the
    // playing voices, advancing them.
    void Mix(int16_t* out, uint32_t frames);

private:
    struct Voice {
        WaveFormat format;
        std::vector<uint8_t> pcm;  // as given, whole frames only
        uint64_t frames = 0;       // source frames
        uint64_t pos = 0;          // in source frames, 32.32 fixed point
        uint64_t step = 0;         // source frames per device frame, 32.32
        bool playing = false;
        bool looping = false;
        float gain = 1.0f;
    };

    Voice* Find(VoiceId voice);
    static void MixVoice(Voice& v, std::span<float> acc);

    const uint32_t m_deviceRate;
    std::mutex m_lock;
    std::map<VoiceId, Voice> m_voices;
    VoiceId m_nextId = 1;
    std::vector<float> m_acc;
};

}  // namespace plat
