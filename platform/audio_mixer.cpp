/*
 * Resamples PCM voices and sums them into 16-bit stereo. Create checks the format, copies the
 * samples and fixes a 32.32 step per device frame; the control calls then change a voice's state,
 * and Mix moves its position on by that step. MixVoice adds a playing voice into a float
 * accumulator, which Mix clamps to 16 bits at the end. The public methods take m_lock themselves,
 * so they must not call one another: the mutex is not recursive.
 */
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
    // The exponent counts hundredths of a decibel: 0 gives 1.0, and -2000, if within the limits,
    // gives 0.1.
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
    // Low byte first; the int16_t cast brings back the sign, so FF FF becomes -1.
    return float(int16_t(uint16_t(pcm[at] | pcm[at + 1] << 8)));
}

// One frame of the voice at source position pos (32.32), channel c of the
// device, linearly interpolated toward the next frame (the last one repeats).
int16_t InterpolatedSample(const WaveFormat& f, std::span<const uint8_t> pcm, uint64_t frames, uint64_t pos,
                           int c)
{
    const size_t i = size_t(pos >> 32);
    // Needs frames >= 1, or frames - 1 would wrap; Create refuses anything shorter than one block.
    const size_t next = std::min<size_t>(i + 1, size_t(frames - 1));
    // The low half of pos is the fraction: 0x80000000 gives 0.5, midway between a and b.
    const float frac = float(double(pos & 0xFFFFFFFFu) / 4294967296.0);
    const int channel = f.channels == 2 ? c : 0;
    const float a = SourceSample(f, pcm, i, channel);
    const float b = SourceSample(f, pcm, next, channel);
    return int16_t(std::lround(a + (b - a) * frac));
}

}  // namespace

VoiceId AudioMixer::Create(const WaveFormat& format, std::span<const uint8_t> pcm)
{
    if (!IsSupportedVoiceFormat(format) || pcm.size() < format.blockAlign)
        return 0;
    Voice v;
    v.format = format;
    // Rounds down: 10 bytes in blocks of 4 make 2 frames, and the last 2 bytes are not copied.
    v.frames = pcm.size() / format.blockAlign;
    v.pcm.assign(pcm.begin(), pcm.begin() + ptrdiff_t(v.frames * format.blockAlign));
    // A 22050 Hz voice on a 44100 Hz device gets 0x80000000, half a source frame per device frame.
    v.step = (uint64_t(format.samplesPerSec) << 32) / m_deviceRate;
    // Locked only now, so that copying the samples does not hold up Mix.
    std::lock_guard lock(m_lock);
    VoiceId id = m_nextId++;
    m_voices.emplace(id, std::move(v));
    return id;
}

// Call with m_lock held, and drop the pointer before releasing it: Destroy may erase the voice.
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
        // A stopped voice resumes where it was; one that ran to its end starts over.
        if ((v->pos >> 32) >= v->frames)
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
    if (Voice* v = Find(voice))
        v->pos = std::min<uint64_t>(bytes / v->format.blockAlign, v->frames) << 32;
}

uint32_t AudioMixer::Position(VoiceId voice)
{
    std::lock_guard lock(m_lock);
    Voice* v = Find(voice);
    if (!v)
        return 0;
    // The last step may carry pos beyond the end, hence the clamp; the fraction is dropped.
    return uint32_t(std::min<uint64_t>(v->pos >> 32, v->frames) * v->format.blockAlign);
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

size_t AudioMixer::HeldBytes()
{
    std::lock_guard lock(m_lock);
    size_t bytes = 0;
    for (const auto& [id, v] : m_voices)
        bytes += v.pcm.capacity();
    return bytes;
}

void AudioMixer::MixVoice(Voice& v, std::span<float> acc)
{
    const uint64_t end = v.frames << 32;
    for (size_t k = 0; k < acc.size() && v.playing; k += 2) {
        if (v.pos >= end) {
            if (!v.looping) {
                v.playing = false;
                break;
            }
            v.pos = 0;
        }
        for (int c = 0; c < 2; ++c)
            acc[k + size_t(c)] += float(InterpolatedSample(v.format, v.pcm, v.frames, v.pos, c)) * v.gain;
        v.pos += v.step;
    }
    // A voice that ends exactly with the buffer stops here, so Status need not wait for the next
    // Mix.
    if (v.pos >= end && !v.looping)
        v.playing = false;
}

void AudioMixer::Mix(int16_t* out, uint32_t frames)
{
    std::lock_guard lock(m_lock);
    m_acc.assign(size_t(frames) * 2, 0.0f);
    for (auto& [id, v] : m_voices)
        if (v.playing)
            MixVoice(v, m_acc);
    // Clamped after summing, so loud voices saturate instead of wrapping: 30000 + 10000 gives
    // 32767.
    for (size_t k = 0; k < m_acc.size(); ++k)
        out[k] = int16_t(std::lround(std::clamp(m_acc[k], -32768.0f, 32767.0f)));
}

}  // namespace plat
