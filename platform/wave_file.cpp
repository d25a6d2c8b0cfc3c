#include "platform/wave_file.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/tag.h"

namespace plat {

namespace {

struct Chunk {
    size_t begin = 0;  // first byte after the chunk header
    size_t size = 0;   // as the header declares it
};

// Looks for the chunk `id` among the chunks in [pos, end); chunks are padded
// to an even length. The walk stops at a chunk that runs past `end`.
bool FindChunk(std::span<const uint8_t> file, size_t pos, size_t end, Tag id, Chunk& out)
{
    while (pos < end && end - pos >= 8) {
        ByteReader r(file.subspan(pos, 8));
        Tag chunkId = r.U32();
        size_t size = r.U32();
        size_t begin = pos + 8;
        if (chunkId == id) {
            out = {begin, size};
            return true;
        }
        if (size >= end - begin)
            return false;
        pos = begin + size + (size & 1);
    }
    return false;
}

bool InFile(std::span<const uint8_t> file, const Chunk& c)
{
    return c.begin <= file.size() && c.size <= file.size() - c.begin;
}

}  // namespace

bool ParseWaveFile(std::span<const uint8_t> file, WaveFileData& out)
{
    Chunk riff;
    if (!FindChunk(file, 0, file.size(), "RIFF"_tag, riff) || file.size() - riff.begin < 4)
        return false;
    if (ByteReader(file.subspan(riff.begin, 4)).U32() != "WAVE"_tag)
        return false;
    // A RIFF size beyond the file (a common slip of writers) ends at the file's end.
    size_t end = riff.begin + std::min(riff.size, file.size() - riff.begin);

    Chunk fmt;
    if (!FindChunk(file, riff.begin + 4, end, "fmt "_tag, fmt) || !InFile(file, fmt))
        return false;
    if (fmt.size < 16)
        return false;
    ByteReader formatBytes(file.subspan(fmt.begin, fmt.size));
    WaveFormat format = ReadWaveFormat(formatBytes, fmt.size >= 18);

    // The data chunk is looked for after the format chunk, and must be whole.
    Chunk data;
    size_t afterFmt = fmt.begin + fmt.size + (fmt.size & 1);
    if (!FindChunk(file, afterFmt, end, "data"_tag, data) || !InFile(file, data))
        return false;
    out.format = format;
    out.data = file.subspan(data.begin, data.size);
    return true;
}

WaveFormat ReadWaveFormat(ByteReader& r, bool withExtraSize)
{
    WaveFormat f;
    f.formatTag = r.U16();
    f.channels = r.U16();
    f.samplesPerSec = r.U32();
    f.avgBytesPerSec = r.U32();
    f.blockAlign = r.U16();
    f.bitsPerSample = r.U16();
    f.extraSize = withExtraSize ? r.U16() : 0;
    return f;
}

void WriteWaveFormat(ByteWriter& w, const WaveFormat& f, bool withExtraSize)
{
    w.U16(f.formatTag);
    w.U16(f.channels);
    w.U32(f.samplesPerSec);
    w.U32(f.avgBytesPerSec);
    w.U16(f.blockAlign);
    w.U16(f.bitsPerSample);
    if (withExtraSize)
        w.U16(f.extraSize);
}

}  // namespace plat
