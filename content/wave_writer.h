// Writers of RIFF WAVE files and synthesised sounds (tones, noise bursts,
// short music loops) for tests and the sample data set.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace content {

// The PCM format of channels x bits at rate samples a second.
plat::WaveFormat PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits);

// A RIFF WAVE file: "fmt " (16 bytes, or 18 with the extra-size field) and
// "data" holding pcm (padded to an even length).
std::vector<uint8_t> WaveFileBytes(const plat::WaveFormat& format, std::span<const uint8_t> pcm,
                                   bool withExtraSize = false);

// 16-bit samples as little-endian bytes.
std::vector<uint8_t> Pcm16Bytes(std::span<const int16_t> samples);

// Mono 16-bit sounds at `rate`, each faded in and out over a few ms so that
// it neither clicks when it starts nor when it loops.
std::vector<int16_t> SynthTone(float frequency, uint32_t ms, uint32_t rate, float amplitude = 0.5f);
// A noise burst that decays to silence (a click, a hit, a drum).
std::vector<int16_t> SynthNoiseBurst(uint32_t ms, uint32_t rate, uint32_t seed, float amplitude = 0.5f);

// One note of a music loop: a frequency (0: a rest) and its length in beats.
struct Note {
    float frequency;
    uint32_t beats;
};
// A loop of a melody over a bass line (both repeat to the melody's length),
// with a soft noise beat, at `bpm` beats a minute.
std::vector<int16_t> SynthMusicLoop(std::span<const Note> melody, std::span<const Note> bass, uint32_t bpm,
                                    uint32_t rate);

}  // namespace content
