/*
 * Checks how the system settings travel between g_settings and save/sysSet.dat, and from there to
 * the volumes of playing sounds. The file is six 32-bit integers in the order of the structure's
 * fields, and the tests build it by hand to feed the loader short or out-of-range data. g_settings
 * is global and outlives each test, so the tests set it themselves before they rely on it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/settings.h"
#include "app/system_menu.h"
#include "base/bytes.h"
#include "content/wave_writer.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Lists the fields in file order, so that a whole structure can be compared with one EXPECT_EQ.
std::vector<int32_t> Fields(const SystemSettings& s)
{
    return {s.musicVolume, s.effectVolume, s.gameSpeed, s.messageSpeed, s.voice, s.showComputerBattles};
}

std::vector<uint8_t> File(std::initializer_list<int32_t> fields)
{
    ByteWriter w;
    for (int32_t f : fields)
        w.I32(f);
    return w.Take();
}

class Settings : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        fs::create_directories("save");
    }
    TempDataDir m_dir;
};

}  // namespace

TEST_F(Settings, RoundTrip)
{
    g_settings = {2500, 1850, 2, 0, 0, 1};
    SaveSystemSettings();
    EXPECT_EQ(fs::file_size("save/sysSet.dat"), 24u);
    std::vector<uint8_t> bytes;
    // Read under another spelling than the one it was saved with: game paths ignore case.
    ASSERT_TRUE(plat::ReadFile("save\\sysset.dat", bytes));
    EXPECT_EQ(bytes, File({2500, 1850, 2, 0, 0, 1}));
    g_settings = {};
    LoadSystemSettings();
    EXPECT_EQ(Fields(g_settings), (std::vector<int32_t>{2500, 1850, 2, 0, 0, 1}));
}

TEST_F(Settings, MissingOrShortFileGivesTheDefaults)
{
    const std::vector<int32_t> defaults = Fields(SystemSettings{});
    // Values that differ from the defaults, so a load that left g_settings alone would fail the
    // check.
    g_settings = {1, 2, 0, 0, 0, 0};
    LoadSystemSettings();
    EXPECT_EQ(Fields(g_settings), defaults);

    // With 23 of the 24 bytes the first five fields are still whole, yet none is taken: 100 and
    // 200 must not appear in the result.
    std::vector<uint8_t> shortFile = File({100, 200, 0, 0, 0, 0});
    shortFile.pop_back();
    ASSERT_TRUE(plat::WriteFileReplace("save\\sysSet.dat", shortFile));
    g_settings = {1, 2, 0, 0, 0, 0};
    LoadSystemSettings();
    EXPECT_EQ(Fields(g_settings), defaults);
}

TEST_F(Settings, FieldsOutOfRangeAreClamped)
{
    // Each field is cut to its own limits: -5 rises to 0, 9000 falls to 5000, 5 to 2, 7 to 3, 2 to
    // 1, and -1 rises to 0.
    ASSERT_TRUE(plat::WriteFileReplace("save\\sysSet.dat", File({-5, 9000, 5, 7, 2, -1})));
    LoadSystemSettings();
    EXPECT_EQ(Fields(g_settings), (std::vector<int32_t>{0, 5000, 2, 3, 1, 0}));
}

TEST_F(Settings, NoSaveFolderIsSkippedSilently)
{
    fs::remove_all("save");
    g_settings.musicVolume = 1234;
    SaveSystemSettings();
    EXPECT_FALSE(plat::FileExists("save\\sysSet.dat"));
    EXPECT_EQ(g_settings.musicVolume, 1234);
}

TEST_F(Settings, LoadingSetsTheVolumesOfTheMusicAndEffectGroups)
{
    ASSERT_EQ(g_sound.Create(nullptr), 1);
    fs::create_directories("sound");
    ASSERT_TRUE(plat::WriteFileReplace(
        "sound\\a.wav", content::WaveFileBytes(content::PcmFormat(1, 8000, 8), std::vector<uint8_t>(8, 128))));
    SoundRecord music, effect;
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &music), 1);
    ASSERT_EQ(g_sound.LoadWave("sound\\a.wav", &effect), 1);
    // Group 1 follows musicVolume and group 0 follows effectVolume. Both sounds play before the
    // load, which must change voices already started.
    g_sound.PlayInGroup(&music, true, 1);
    g_sound.PlayInGroup(&effect, false, 0);

    CSystemMenu menu;
    menu.LoadSettings();  // no file: full volume
    EXPECT_EQ(plat::headless::FindVoice(music.m_voice)->volume, 0);
    EXPECT_EQ(plat::headless::FindVoice(effect.m_voice)->volume, 0);

    // A voice's volume is the setting less 5000, so 0 is full: 3000 gives -2000 and 1000 gives
    // -4000.
    ASSERT_TRUE(plat::WriteFileReplace("save\\sysSet.dat", File({3000, 1000, 1, 1, 1, 1})));
    menu.LoadSettings();
    EXPECT_EQ(plat::headless::FindVoice(music.m_voice)->volume, -2000);
    EXPECT_EQ(plat::headless::FindVoice(effect.m_voice)->volume, -4000);
    g_sound.Release();
}
