/*
 * Runs plat::ParseWaveFile on WAVE files built in memory, well formed and damaged. Wave gives a
 * complete file from the content writer, which the tests use whole or spoil at chosen bytes. Riff
 * puts chunks together in the order given, with FormatChunk supplying a format body cut out of a
 * Wave file.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"
#include "base/tag.h"
#include "content/wave_writer.h"
#include "platform/wave_file.h"

namespace {

const std::vector<uint8_t> kPcm = {1, 2, 3, 4, 5, 6};

std::vector<uint8_t> Wave(bool extra = false)
{
    plat::WaveFormat f = content::PcmFormat(1, 11025, 16);
    // Not zero, so that ReadsFormatAndData can tell a stored extra size from an absent one.
    f.extraSize = 7;
    return content::WaveFileBytes(f, kPcm, extra);
}

// A RIFF WAVE file made of the given chunks.
std::vector<uint8_t> Riff(std::initializer_list<std::pair<Tag, std::vector<uint8_t>>> chunks)
{
    ByteWriter w;
    w.U32("RIFF"_tag);
    // A placeholder, patched below once the total is known: the RIFF size leaves out the first 8
    // bytes, its own tag and size field.
    w.U32(0);
    w.U32("WAVE"_tag);
    for (const auto& [id, body] : chunks) {
        w.U32(id);
        w.U32(uint32_t(body.size()));
        w.Bytes(body);
        // The pad byte keeps chunks at even offsets and is not counted in the size: a 3-byte body
        // is stored with size 3 but takes 4 bytes.
        if (body.size() & 1)
            w.U8(0);
    }
    w.PatchU32(4, uint32_t(w.Size() - 8));
    return w.Take();
}

std::vector<uint8_t> FormatChunk(size_t size)
{
    std::vector<uint8_t> fmt = Wave(true);
    // The format body starts at 20, after the 12-byte RIFF header and the chunk's own 8-byte
    // header.
    return std::vector<uint8_t>(fmt.begin() + 20, fmt.begin() + 20 + ptrdiff_t(size));
}

}  // namespace

TEST(WaveFile, ReadsFormatAndData)
{
    for (bool extra : {false, true}) {
        plat::WaveFileData wave;
        std::vector<uint8_t> file = Wave(extra);
        ASSERT_TRUE(plat::ParseWaveFile(file, wave));
        EXPECT_EQ(wave.format.formatTag, 1);
        EXPECT_EQ(wave.format.channels, 1);
        EXPECT_EQ(wave.format.samplesPerSec, 11025u);
        EXPECT_EQ(wave.format.avgBytesPerSec, 22050u);
        EXPECT_EQ(wave.format.blockAlign, 2);
        EXPECT_EQ(wave.format.bitsPerSample, 16);
        // A 16-byte format chunk has no extra-size field: it reads as 0.
        EXPECT_EQ(wave.format.extraSize, extra ? 7 : 0);
        EXPECT_EQ(std::vector<uint8_t>(wave.data.begin(), wave.data.end()), kPcm);
    }
}

TEST(WaveFile, SkipsOtherChunksWithTheirPadding)
{
    std::vector<uint8_t> file = Riff({{"LIST"_tag, {9, 9, 9}},
                                      {"fmt "_tag, FormatChunk(16)},
                                      {"fact"_tag, {1}},
                                      {"data"_tag, kPcm}});
    plat::WaveFileData wave;
    ASSERT_TRUE(plat::ParseWaveFile(file, wave));
    EXPECT_EQ(std::vector<uint8_t>(wave.data.begin(), wave.data.end()), kPcm);
}

TEST(WaveFile, ToleratesARiffSizeBeyondTheFile)
{
    std::vector<uint8_t> file = Wave();
    ByteWriter w;
    w.Bytes(file);
    w.PatchU32(4, 1000000);
    plat::WaveFileData wave;
    EXPECT_TRUE(plat::ParseWaveFile(w.Data(), wave));
}

TEST(WaveFile, RefusesDamagedFiles)
{
    std::vector<uint8_t> notWave = Wave();
    notWave[8] = 'X';
    std::vector<uint8_t> notRiff = Wave();
    notRiff[0] = 'X';
    std::vector<uint8_t> dataCut = Wave();
    // The data chunk still announces 6 bytes while 4 are left.
    dataCut.erase(dataCut.end() - 2, dataCut.end());
    std::vector<uint8_t> hugeData = Wave();
    ByteWriter w;
    w.Bytes(hugeData);
    // The size field lies just before the samples, which end the file. A 32-bit sum of offset and
    // size would wrap: 44 + 0xFFFFFFF0 gives 28, which seems to lie inside the file.
    w.PatchU32(hugeData.size() - kPcm.size() - 4, 0xFFFFFFF0u);
    hugeData = w.Take();
    std::vector<uint8_t> headerOnly = Wave();
    // Keeps the RIFF tag, size and WAVE tag, with no chunk after them.
    headerOnly.resize(12);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"header only", headerOnly},
        {"not RIFF", notRiff},
        {"not WAVE", notWave},
        {"no format chunk", Riff({{"data"_tag, kPcm}})},
        {"short format chunk", Riff({{"fmt "_tag, FormatChunk(14)}, {"data"_tag, kPcm}})},
        {"no data chunk", Riff({{"fmt "_tag, FormatChunk(16)}})},
        {"data before format", Riff({{"data"_tag, kPcm}, {"fmt "_tag, FormatChunk(16)}})},
        {"data cut short", dataCut},
        {"data size near 4 GB", hugeData},
    };
    for (const auto& [name, file] : cases) {
        plat::WaveFileData wave;
        EXPECT_FALSE(plat::ParseWaveFile(file, wave)) << name;
    }
}
