/*
 * Synthesises single-channel sounds and wraps PCM data as WAVE files in memory. The Synth
 * functions build float samples, fade both ends and convert to 16 bits last, so voices can be
 * added together before anything is clamped. Pcm16Bytes turns the samples into bytes, and
 * WaveFileBytes puts the RIFF header in front of them, using a format such as PcmFormat fills in.
 */
#include "content/wave_writer.h"

#include <algorithm>
#include <cmath>

#include "base/bytes.h"
#include "base/tag.h"
#include "platform/wave_file.h"

namespace content {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kFadeMs = 5;

// Scales the first and last few ms linearly to and from silence.
void Fade(std::vector<float>& s, uint32_t rate)
{
    // Limited to half the samples so that the two fades never overlap. At 22050 Hz the fade is 110
    // samples; with fewer than two samples n is 0 and the loop is skipped.
    size_t n = std::min(s.size() / 2, size_t(rate) * kFadeMs / 1000);
    for (size_t i = 0; i < n; ++i) {
        float k = float(i) / float(n);
        s[i] *= k;
        s[s.size() - 1 - i] *= k;
    }
}

std::vector<int16_t> ToSamples(const std::vector<float>& s)
{
    std::vector<int16_t> out(s.size());
    // Clamped before the conversion because a mix can exceed 1, which would not fit 16 bits. Both
    // signs scale by 32767, so -32768 does not occur.
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

// Multiplied in 64 bits: 100000 ms at 44100 Hz is 4.41 billion, more than 32 bits hold.
size_t Samples(uint32_t ms, uint32_t rate) { return size_t(uint64_t(ms) * rate / 1000); }

// A small generator of our own, so the noise is the same on every build.
struct Noise {
    uint32_t state;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        // Takes the upper 24 bits, 0 to 0xFFFFFF, and shifts them to the range from -1 to just
        // below 1.
        return float(int32_t(state >> 8) - 0x800000) / float(0x800000);
    }
};

// Adds a sine voice with a decaying envelope from `start` for `length` samples.
void AddNote(std::vector<float>& s, size_t start, size_t length, float frequency, float amplitude,
             uint32_t rate)
{
    for (size_t i = 0; i < length && start + i < s.size(); ++i) {
        float t = float(i) / float(rate);
        // Decays to e^-3, about 5 percent, by the note's end. The rise over the first 64 samples
        // avoids a click at its start.
        float env = std::exp(-3.0f * float(i) / float(length)) * std::min(1.0f, float(i) / 64.0f);
        s[start + i] += amplitude * env * float(std::sin(2.0 * kPi * frequency * t));
    }
}

// Lays the notes end to end, repeating them until `total` samples are filled.
void AddLine(std::vector<float>& s, std::span<const Note> notes, size_t samplesPerBeat, float amplitude,
             uint32_t rate)
{
    if (notes.empty())
        return;
    size_t at = 0;
    // Counting at least one beat per note makes the position advance. When samplesPerBeat is 0,
    // SynthMusicLoop passes an empty buffer, so the loop does not start.
    for (size_t k = 0; at < s.size(); k = (k + 1) % notes.size()) {
        size_t length = samplesPerBeat * std::max<uint32_t>(1, notes[k].beats);
        // A frequency of 0 or less is a rest: time passes but nothing is added.
        if (notes[k].frequency > 0)
            AddNote(s, at, length, notes[k].frequency, amplitude, rate);
        at += length;
    }
}

}  // namespace

plat::WaveFormat PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits)
{
    plat::WaveFormat f;
    f.formatTag = 1;
    f.channels = channels;
    f.samplesPerSec = rate;
    // Must be set before avgBytesPerSec, which uses it: two channels of 16 bits give 4 bytes a
    // block, and at 22050 Hz 88200 bytes a second.
    f.blockAlign = uint16_t(channels * bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    f.bitsPerSample = bits;
    return f;
}

std::vector<uint8_t> WaveFileBytes(const plat::WaveFormat& f, std::span<const uint8_t> pcm, bool withExtraSize)
{
    ByteWriter w;
    w.U32("RIFF"_tag);
    w.U32(0);  // patched below
    w.U32("WAVE"_tag);
    w.U32("fmt "_tag);
    // Has to match what WriteWaveFormat puts out: the two more bytes are the extra-size field.
    w.U32(withExtraSize ? 18 : 16);
    plat::WriteWaveFormat(w, f, withExtraSize);
    w.U32("data"_tag);
    w.U32(uint32_t(pcm.size()));
    w.Bytes(pcm);
    // RIFF chunks are padded to an even length. The pad byte is left out of the data chunk's size
    // but counts in the RIFF size patched below.
    if (pcm.size() & 1)
        w.U8(0);
    // The RIFF size leaves out the 8 bytes of the tag and of the size field itself.
    w.PatchU32(4, uint32_t(w.Size() - 8));
    return w.Take();
}

std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples)
{
    ByteWriter w;
    for (int16_t s : samples)
        w.I16(s);
    return w.Take();
}

std::vector<int16_t> SynthTone(float frequency, uint32_t ms, uint32_t rate, float amplitude)
{
    std::vector<float> s(Samples(ms, rate));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * float(std::sin(2.0 * kPi * frequency * double(i) / double(rate)));
    Fade(s, rate);
    return ToSamples(s);
}

std::vector<int16_t> SynthNoiseBurst(uint32_t ms, uint32_t rate, uint32_t seed, float amplitude)
{
    std::vector<float> s(Samples(ms, rate));
    Noise noise{seed};
    // The envelope falls to e^-5, under 1 percent, at the end of the burst.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * noise.Next() * std::exp(-5.0f * float(i) / float(s.size()));
    Fade(s, rate);
    return ToSamples(s);
}

std::vector<int16_t> SynthMusicLoop(std::span<const Note> melody, std::span<const Note> bass, uint32_t bpm,
                                    uint32_t rate)
{
    // 120 beats a minute at 22050 Hz give 11025 samples a beat. A bpm of 0 counts as 1 to avoid
    // dividing by zero.
    const size_t samplesPerBeat = size_t(rate) * 60 / std::max<uint32_t>(1, bpm);
    uint32_t beats = 0;
    // The melody alone sets the loop's length; the bass is repeated or cut to fit, and an empty
    // melody gives no samples. Zero beats count as one, as in AddLine.
    for (const Note& n : melody)
        beats += std::max<uint32_t>(1, n.beats);
    std::vector<float> s(samplesPerBeat * beats);
    AddLine(s, melody, samplesPerBeat, 0.30f, rate);
    AddLine(s, bass, samplesPerBeat, 0.25f, rate);
    Noise noise{beats};
    for (size_t beat = 0; beat < beats; ++beat)
        for (size_t i = 0; i < samplesPerBeat / 8; ++i)
            s[beat * samplesPerBeat + i] += 0.08f * noise.Next() * (1.0f - float(i * 8) / float(samplesPerBeat));
    Fade(s, rate);
    return ToSamples(s);
}

}  // namespace content
