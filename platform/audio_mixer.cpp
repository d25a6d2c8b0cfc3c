#include "platform/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

bool IsSupportedVoiceFormat(const WaveFormat& f)
{
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= kMinVoiceRate &&
           f.samplesPerSec <= kMaxVoiceRate && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

float VolumeToGain(int32_t volume)
{
    volume = std::clamp(volume, kVolumeMin, kVolumeMax);
    return float(std::pow(10.0, double(volume) / 2000.0));
}

namespace {

// One sample of the source as a 16-bit value (8-bit PCM is unsigned).
float SourceSample(const WaveFormat& f, std::span<const uint8_t> pcm, size_t frame, int channel)
{
    size_t at = frame * f.blockAlign + size_t(channel) * (f.bitsPerSample / 8);
    if (f.bitsPerSample == 8)
        return float((int32_t(pcm[at]) - 128) * 256);
    return float(int16_t(uint16_t(pcm[at] | pcm[at + 1] << 8)));
}

// The number of frames the PCM data makes at the device rate.
uint64_t DeviceFrames(const WaveFormat& f, std::span<const uint8_t> pcm, uint32_t deviceRate)
{
    return std::max<uint64_t>(1, uint64_t(pcm.size() / f.blockAlign) * deviceRate / f.samplesPerSec);
}

// Stereo 16-bit samples at the device rate, linearly interpolated.
std::vector<int16_t> ConvertToDevice(const WaveFormat& f, std::span<const uint8_t> pcm,
                                     uint32_t deviceRate)
{
    size_t sourceFrames = pcm.size() / f.blockAlign;
    size_t frames = size_t(DeviceFrames(f, pcm, deviceRate));
    std::vector<int16_t> out(frames * 2);
    double step = double(f.samplesPerSec) / double(deviceRate);
    for (size_t j = 0; j < frames; ++j) {
        double t = double(j) * step;
        size_t i = std::min(size_t(t), sourceFrames - 1);
        size_t next = std::min(i + 1, sourceFrames - 1);
        float frac = float(t - double(i));
        for (int c = 0; c < 2; ++c) {
            int channel = f.channels == 2 ? c : 0;
            float a = SourceSample(f, pcm, i, channel);
            float b = SourceSample(f, pcm, next, channel);
            out[j * 2 + size_t(c)] = int16_t(std::lround(a + (b - a) * frac));
        }
    }
    return out;
}

}  // namespace

VoiceId AudioMixer::Create(const WaveFormat& format, std::span<const uint8_t> pcm)
{
    if (!IsSupportedVoiceFormat(format) || pcm.size() < format.blockAlign ||
        DeviceFrames(format, pcm, m_deviceRate) > kMaxVoiceFrames)
        return 0;
    Voice v;
    v.samples = ConvertToDevice(format, pcm, m_deviceRate);
    v.frames = uint32_t(v.samples.size() / 2);
    v.sourceRate = format.samplesPerSec;
    v.sourceBlock = format.blockAlign;
    v.sourceBytes = uint32_t(pcm.size());
    std::lock_guard lock(m_lock);
    VoiceId id = m_nextId++;
    m_voices.emplace(id, std::move(v));
    return id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId voice)
{
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? nullptr : &it->second;
}

void AudioMixer::Destroy(VoiceId voice)
{
    std::lock_guard lock(m_lock);
    m_voices.erase(voice);
}

void AudioMixer::DestroyAll()
{
    std::lock_guard lock(m_lock);
    m_voices.clear();
}

void AudioMixer::Play(VoiceId voice, bool loop)
{
    std::lock_guard lock(m_lock);
    if (Voice* v = Find(voice)) {
        if (v->pos >= v->frames)
            v->pos = 0;
        v->playing = true;
        v->looping = loop;
    }
}

void AudioMixer::Stop(VoiceId voice)
{
    std::lock_guard lock(m_lock);
    if (Voice* v = Find(voice))
        v->playing = false;
}

void AudioMixer::SetPosition(VoiceId voice, uint32_t bytes)
{
    std::lock_guard lock(m_lock);
    if (Voice* v = Find(voice)) {
        uint64_t frame = uint64_t(bytes / v->sourceBlock) * m_deviceRate / v->sourceRate;
        v->pos = uint32_t(std::min<uint64_t>(frame, v->frames));
    }
}

uint32_t AudioMixer::Position(VoiceId voice)
{
    std::lock_guard lock(m_lock);
    Voice* v = Find(voice);
    if (!v)
        return 0;
    uint64_t frame = uint64_t(v->pos) * v->sourceRate / m_deviceRate;
    return uint32_t(std::min<uint64_t>(frame * v->sourceBlock, v->sourceBytes));
}

void AudioMixer::SetVolume(VoiceId voice, int32_t volume)
{
    std::lock_guard lock(m_lock);
    if (Voice* v = Find(voice))
        v->gain = VolumeToGain(volume);
}

uint32_t AudioMixer::Status(VoiceId voice)
{
    std::lock_guard lock(m_lock);
    Voice* v = Find(voice);
    if (!v || !v->playing)
        return 0;
    return VOICE_PLAYING | (v->looping ? uint32_t(VOICE_LOOPING) : 0u);
}

void AudioMixer::MixVoice(Voice& v, std::span<float> acc)
{
    size_t done = 0;
    size_t want = acc.size() / 2;
    while (done < want && v.playing) {
        size_t n = std::min<size_t>(want - done, v.frames - v.pos);
        const int16_t* src = v.samples.data() + size_t(v.pos) * 2;
        float* dst = acc.data() + done * 2;
        for (size_t k = 0; k < n * 2; ++k)
            dst[k] += float(src[k]) * v.gain;
        done += n;
        v.pos += uint32_t(n);
        if (v.pos >= v.frames) {
            if (v.looping)
                v.pos = 0;
            else
                v.playing = false;
        }
    }
}

void AudioMixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(m_lock);
    m_acc.assign(size_t(frames) * 2, 0.0f);
    for (auto& [id, v] : m_voices)
        if (v.playing)
            MixVoice(v, m_acc);
    for (size_t k = 0; k < m_acc.size(); ++k)
        out[k] = int16_t(std::lround(std::clamp(m_acc[k], -32768.0f, 32767.0f)));
}

}  // namespace plat
