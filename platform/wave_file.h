// Reading RIFF WAVE files held in memory: our own chunk walker in place of the
// system's multimedia file calls. Every size is checked against the bytes
// that are there.
#pragma once

#include <cstdint>
#include <span>

#include "base/bytes.h"
#include "platform/platform.h"

namespace plat {

struct WaveFileData {
    WaveFormat format;
    std::span<const uint8_t> data;  // the "data" chunk's bytes, inside the file
};

// Finds the RIFF chunk of form "WAVE", its "fmt " chunk and, after it, its
// "data" chunk. A format chunk of 16 bytes (no extra-size field) reads with an
// extra size of 0. False for anything else: not RIFF WAVE, a missing or short
// chunk, a data chunk that runs past the end of the file.
bool ParseWaveFile(std::span<const uint8_t> file, WaveFileData& out);

// The format's fields in file order: 16 bytes, or 18 with the extra size.
WaveFormat ReadWaveFormat(ByteReader& r, bool withExtraSize);
void WriteWaveFormat(ByteWriter& w, const WaveFormat& format, bool withExtraSize);

}  // namespace plat
