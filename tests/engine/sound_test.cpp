/*
 * Loads, plays and frees sounds through the global g_sound on the headless audio device, then
 * checks the device's voices, its event log and the cache files on disk. A load turns a .wav path
 * into a .snd cache path, takes a usable cache in place of the wave, and otherwise reads the wave
 * and writes the cache. The fixture creates g_sound before a test and releases it afterwards,
 * because the tests share that one object. Playing with a tag or group puts the record in the
 * playing list, which group volumes act on.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/bytes.h"
#include "content/wave_writer.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = plat::headless::AudioEvent::Kind;

const std::vector<uint8_t> kPcm = {0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00};

void WriteFile(std::string_view gamePath, std::span<const uint8_t> bytes)
{
    ASSERT_TRUE(plat::WriteFileReplace(gamePath, bytes));
}

std::vector<uint8_t> ReadFile(std::string_view gamePath)
{
    std::vector<uint8_t> bytes;
    plat::ReadFile(gamePath, bytes);
    return bytes;
}

class SoundManager : public testing::Test {
protected:
    // Create runs after the headless state is reset, and the log is cleared last so that Count
    // sees only what the test itself causes.
    void SetUp() override
    {
        plat::headless::Reset();
        fs::create_directories("sound");
        ASSERT_EQ(g_sound.Create(nullptr), 1);
        plat::headless::ClearAudioLog();
    }
    void TearDown() override { g_sound.Release(); }

    // A 16-bit mono wave with a plain 16-byte format chunk.
    void WriteWave(std::string_view path, const std::vector<uint8_t>& pcm = kPcm, uint16_t formatTag = 1)
    {
        plat::WaveFormat f = content::PcmFormat(1, 8000, 16);
        f.formatTag = formatTag;
        WriteFile(path, content::WaveFileBytes(f, pcm));
    }

    // The PCM data the device was given for the record.
    static std::vector<uint8_t> DeviceData(const SoundRecord& r)
    {
        // A record whose voice the device does not know yields an empty vector, so the comparison
        // with kPcm fails instead of a null pointer being followed.
        const plat::headless::VoiceState* v = plat::headless::FindVoice(r.m_voice);
        return v ? v->pcm : std::vector<uint8_t>{};
    }

    static size_t Count(Kind kind)
    {
        size_t n = 0;
        for (const auto& e : plat::headless::AudioLog())
            n += e.kind == kind;
        return n;
    }

    TempDataDir m_dir;
};

// The cache as its format says: data size, data, the 18-byte wave format.
std::vector<uint8_t> ExpectedCache(const std::vector<uint8_t>& pcm)
{
    ByteWriter w;
    w.U32(uint32_t(pcm.size()));
    w.Bytes(pcm);
    for (uint16_t v : {1, 1})
        w.U16(v);
    w.U32(8000);
    w.U32(16000);
    for (uint16_t v : {2, 16, 0})  // block, bits, extra size (0: the file had none)
        w.U16(v);
    return w.Take();
}

}  // namespace

TEST(SoundCache, PathLowerCasesAsciiOnlyAndSwapsTheExtension)
{
    EXPECT_EQ(SoundCachePath("Sound\\Click.WAV"), "sound\\click.snd");
    // The trail byte of the pair is 'A': it stays.
    EXPECT_EQ(SoundCachePath("Sound\\乙B.Wav"_b5), std::string("sound\\乙b.snd"_b5));
    EXPECT_EQ(SoundCachePath("sound\\voice.raw"), "");
}

TEST_F(SoundManager, FirstLoadWritesTheCacheAndTheSecondNeedsNoWave)
{
    WriteWave("Sound\\Click.WAV");
    SoundRecord first;
    ASSERT_EQ(g_sound.LoadWave("Sound\\Click.WAV", &first), 1);
    EXPECT_EQ(ReadFile("sound\\click.snd"), ExpectedCache(kPcm));
    EXPECT_EQ(DeviceData(first), kPcm);
    EXPECT_EQ(first.m_dataSize, kPcm.size());

    // With the wave gone, the second load can take its data and format only from the cache.
    ASSERT_TRUE(plat::RemoveFile("sound\\Click.WAV"));
    SoundRecord second;
    ASSERT_EQ(g_sound.LoadWave("Sound\\Click.WAV", &second), 1);
    EXPECT_EQ(DeviceData(second), kPcm);
    EXPECT_EQ(second.m_format.samplesPerSec, 8000u);
}

TEST_F(SoundManager, ACacheOfTheWrongLengthIsIgnored)
{
    WriteWave("sound\\a.wav");
    // The cache holds 2 data bytes unlike kPcm, so its sound cannot pass for the wave's. Its 24
    // bytes then disagree with the patched size of 1000.
    std::vector<uint8_t> damaged = ExpectedCache({9, 9});
    ByteWriter w;
    w.Bytes(damaged);
    w.PatchU32(0, 1000);  // says more data than the file holds
    WriteFile("sound\\a.snd", w.Data());

    SoundRecord r;
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &r), 1);
    EXPECT_EQ(DeviceData(r), kPcm);
    EXPECT_EQ(ReadFile("sound\\a.snd"), ExpectedCache(kPcm));  // written again
}

// A cache of the right length whose format the device refuses: the sound
// once stayed silent for good; now the wave is read and the cache rewritten.
TEST_F(SoundManager, ACacheTheDeviceRefusesGivesWayToTheWave)
{
    WriteWave("sound\\a.wav");
    std::vector<uint8_t> refused = ExpectedCache(kPcm);
    ByteWriter w;
    w.Bytes(refused);
    // Offset 4 + 8 + 4 = 16 skips the data size, the data, the format tag and the channel count,
    // landing on the sample rate. The length stays right, so only the device can turn this cache
    // down.
    w.PatchU32(4 + kPcm.size() + 4, 7);  // a rate no device plays
    WriteFile("sound\\a.snd", w.Data());

    SoundRecord r;
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &r), 1);
    EXPECT_EQ(DeviceData(r), kPcm);
    EXPECT_EQ(r.m_format.samplesPerSec, 8000u);
    EXPECT_EQ(ReadFile("sound\\a.snd"), ExpectedCache(kPcm));
}

TEST_F(SoundManager, ACacheThatCannotBeWrittenDoesNotFailTheLoad)
{
    WriteWave("sound\\a.wav");
    fs::create_directories("sound/a.snd");  // the cache's name is taken by a folder
    SoundRecord r;
    EXPECT_EQ(g_sound.LoadWave("sound\\a.wav", &r), 1);
    EXPECT_EQ(DeviceData(r), kPcm);
}

TEST_F(SoundManager, FailedLoadsLeaveTheRecordEmpty)
{
    WriteWave("sound\\float.wav", kPcm, 3);
    WriteFile("sound\\junk.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 1});
    for (const char* path : {"sound\\float.wav", "sound\\junk.wav", "sound\\missing.wav"}) {
        SoundRecord r;
        EXPECT_EQ(g_sound.LoadWave(path, &r), 0) << path;
        EXPECT_FALSE(r.IsLoaded());
        EXPECT_EQ(r.m_dataSize, 0u);
    }
    // A refused wave must leave no cache behind, or a later load would find that first.
    EXPECT_FALSE(plat::FileExists("sound\\float.snd"));
    EXPECT_EQ(plat::headless::VoiceCount(), 0u);
}

TEST_F(SoundManager, APathWithoutWavUsesNoCache)
{
    WriteWave("sound\\voice.raw");
    SoundRecord r;
    ASSERT_EQ(g_sound.LoadWave("sound\\voice.raw", &r), 1);
    // SetUp makes the folder and only the wave is added, so a single entry proves that no cache
    // was written under any name.
    EXPECT_EQ(fs::directory_iterator("sound")->path().filename(), "voice.raw");
    EXPECT_EQ(std::distance(fs::directory_iterator("sound"), fs::directory_iterator()), 1);
}

TEST_F(SoundManager, PlayingTwiceListsOnceAndFreeingUnlists)
{
    WriteWave("sound\\a.wav");
    SoundRecord r;
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &r), 1);
    g_sound.PlayTagged(&r, true, "TEST"_tag, 0);
    // The second play finds the record already listed: no entry is added and the tag from the
    // first call stays, though the device is rewound and played again.
    g_sound.PlayInGroup(&r, false, 0);
    ASSERT_EQ(g_sound.PlayingList().size(), 1u);
    EXPECT_EQ(g_sound.PlayingList()[0].record, &r);
    EXPECT_EQ(g_sound.PlayingList()[0].tag, "TEST"_tag);
    EXPECT_EQ(Count(Kind::Play), 2u);
    EXPECT_EQ(Count(Kind::SetPosition), 2u);  // rewound each time

    // Taken before FreeSound empties the record, since the id is needed to ask the device whether
    // the voice is gone.
    const plat::VoiceId voice = r.m_voice;
    g_sound.FreeSound(&r);
    EXPECT_TRUE(g_sound.PlayingList().empty());
    EXPECT_FALSE(r.IsLoaded());
    EXPECT_EQ(plat::headless::FindVoice(voice), nullptr);
}

TEST_F(SoundManager, ARecordGoneWithoutFreeSoundLeavesNoListing)
{
    WriteWave("sound\\a.wav");
    std::vector<SoundRecord> records(1);
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &records[0]), 1);
    g_sound.PlayInGroup(&records[0], true, 1);
    records.resize(20);  // moves the record: the listing follows it
    ASSERT_EQ(g_sound.PlayingList().size(), 1u);
    EXPECT_EQ(g_sound.PlayingList()[0].record, &records[0]);
    // The volume reaches the voice through the moved record, so a listing that still held the old
    // address would fail here.
    g_sound.SetGroupVolume(-1234, 1);
    EXPECT_EQ(plat::headless::FindVoice(records[0].m_voice)->volume, -1234);

    records.clear();
    EXPECT_TRUE(g_sound.PlayingList().empty());
    EXPECT_EQ(plat::headless::VoiceCount(), 0u);
}

TEST_F(SoundManager, VolumesReachTheDeviceAsGiven)
{
    WriteWave("sound\\a.wav");
    WriteWave("sound\\b.wav");
    SoundRecord effect, music;
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &effect), 1);
    ASSERT_EQ(g_sound.LoadWave("sound\\b.wav", &music), 1);
    // DeviceVolume lowers its argument by 5000 in these cases: 5000 gives 0, 0 gives -5000 and
    // 1850 gives -3150.
    g_sound.Play(&effect, DeviceVolume(5000), false);
    EXPECT_EQ(plat::headless::FindVoice(effect.m_voice)->volume, 0);
    g_sound.Play(&effect, DeviceVolume(0), false);
    EXPECT_EQ(plat::headless::FindVoice(effect.m_voice)->volume, -5000);
    EXPECT_TRUE(g_sound.PlayingList().empty());  // Play does not list

    g_sound.PlayInGroup(&music, true, 1);
    g_sound.SetGroupVolume(DeviceVolume(1850), 1);
    // The effect was started by Play and is not listed, so it keeps -5000 instead of taking -4900.
    g_sound.SetGroupVolume(DeviceVolume(100), 0);  // no listed effect: nothing changes
    EXPECT_EQ(plat::headless::FindVoice(music.m_voice)->volume, -3150);
    EXPECT_EQ(plat::headless::FindVoice(effect.m_voice)->volume, -5000);
    EXPECT_NE(g_sound.IsPlaying(&music), 0u);
}

// The fixture cannot serve here, because its SetUp asserts that Create succeeds.
TEST(SoundManagerWithoutDevice, DoesNothing)
{
    TempDataDir dir;
    plat::headless::SetAudioDeviceMissing(true);
    EXPECT_EQ(g_sound.Create(nullptr), 0);
    ASSERT_EQ(plat::headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(plat::headless::MessageBoxLog()[0], "DirectSound Create error!");

    fs::create_directories("sound");
    plat::WriteFileReplace("sound\\a.wav", content::WaveFileBytes(content::PcmFormat(1, 8000, 16), kPcm));
    SoundRecord r;
    // A non-zero marker tells a record left alone from one reset to zero.
    r.m_dataSize = 77;
    EXPECT_EQ(g_sound.LoadWave("sound\\a.wav", &r), 0);
    EXPECT_EQ(r.m_dataSize, 77u);  // untouched
    g_sound.PlayInGroup(&r, true, 1);
    EXPECT_TRUE(g_sound.PlayingList().empty());
    EXPECT_EQ(g_sound.IsPlaying(&r), 0u);
    EXPECT_FALSE(plat::FileExists("sound\\a.snd"));
}
