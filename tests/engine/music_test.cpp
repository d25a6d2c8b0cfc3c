/*
 * Checks the background music through the log of the headless audio device. PlayBackgroundMusic
 * holds one sound, g_musicSound, and records the requested path in g_currentMusic; a repeated
 * request for that path does nothing, and another path replaces the sound. PlayRandomMusic picks a
 * path with g_random and leaves it in the same two globals. The fixture writes its wave files and
 * creates g_sound before it clears the log, so the tests see only events they cause.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/random.h"
#include "content/wave_writer.h"
#include "engine/options.h"
#include "engine/sound.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Kind = plat::headless::AudioEvent::Kind;
using Event = plat::headless::AudioEvent;

class Music : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        fs::create_directories("music");
        // Each file holds 80 samples of 8 bits at 8000 a second, 10 ms of silence, since 128 is
        // the midpoint of unsigned 8-bit sound.
        for (const char* name : {"music\\Mu20.wav", "music\\Mu21.wav"})
            ASSERT_TRUE(plat::WriteFileReplace(
                name, content::WaveFileBytes(content::PcmFormat(1, 8000, 8), std::vector<uint8_t>(80, 128))));
        ASSERT_EQ(g_sound.Create(nullptr), 1);
        plat::headless::ClearAudioLog();
    }
    void TearDown() override { g_sound.Release(); }

    // Reduces the log to the kinds of its events, so that a test can compare their order without
    // voices or volumes.
    static std::vector<Kind> Kinds()
    {
        std::vector<Kind> kinds;
        for (const Event& e : plat::headless::AudioLog())
            kinds.push_back(e.kind);
        return kinds;
    }

    // As a member it is built before SetUp writes the relative paths and destroyed after TearDown
    // has released the sound.
    TempDataDir m_dir;
};

}  // namespace

TEST_F(Music, StartsLoopingAtTheMusicVolumeAndTheSamePathGoesOn)
{
    g_settings.musicVolume = 3000;
    PlayBackgroundMusic("music\\Mu20.wav", true);
    const plat::VoiceId voice = g_musicSound.m_voice;
    ASSERT_NE(voice, 0u);
    EXPECT_EQ(g_currentMusic, "music\\Mu20.wav");
    // 3000 - 5000 = -2000, the same shift as for effects.
    EXPECT_EQ(plat::headless::FindVoice(voice)->volume, -2000);
    EXPECT_EQ(g_sound.IsPlaying(&g_musicSound), uint32_t(plat::VOICE_PLAYING | plat::VOICE_LOOPING));
    ASSERT_EQ(g_sound.PlayingList().size(), 1u);
    EXPECT_EQ(g_sound.PlayingList()[0].group, 1);

    // An unchanged event count covers every kind of event, so even a repeated volume change would
    // be noticed.
    const size_t events = plat::headless::AudioLog().size();
    PlayBackgroundMusic("music\\Mu20.wav", true);
    EXPECT_EQ(plat::headless::AudioLog().size(), events);  // neither loaded nor restarted
    EXPECT_EQ(g_musicSound.m_voice, voice);
}

TEST_F(Music, SwitchingFreesTheOldMusicFirstAndTheEmptyPathStopsIt)
{
    PlayBackgroundMusic("music\\Mu20.wav", true);
    const plat::VoiceId first = g_musicSound.m_voice;
    plat::headless::ClearAudioLog();
    PlayBackgroundMusic("music\\Mu21.wav", true);
    // Stop and Destroy come before Create, so two pieces of music never hold voices together. The
    // volume is set both before and after Play.
    const std::vector<Kind> switching = {Kind::Stop, Kind::Destroy, Kind::Create, Kind::SetVolume,
                                         Kind::SetPosition, Kind::Play, Kind::SetVolume};
    EXPECT_EQ(Kinds(), switching);
    // Entry 1 is the Destroy, and it must name the voice of the first music.
    EXPECT_EQ(plat::headless::AudioLog()[1].voice, first);

    PlayBackgroundMusic("", true);
    EXPECT_FALSE(g_musicSound.IsLoaded());
    EXPECT_EQ(plat::headless::VoiceCount(), 0u);
    EXPECT_TRUE(g_sound.PlayingList().empty());
    EXPECT_EQ(g_currentMusic, "");
}

// The path is recorded even when loading fails. Asking for it on every frame therefore costs no
// repeated file access, but a file that appears later is not picked up while that path stays
// current.
TEST_F(Music, AFailedPathIsNotRetried)
{
    PlayBackgroundMusic("music\\none.wav", true);
    EXPECT_FALSE(g_musicSound.IsLoaded());
    EXPECT_EQ(g_currentMusic, "music\\none.wav");
    ASSERT_TRUE(plat::WriteFileReplace(
        "music\\none.wav", content::WaveFileBytes(content::PcmFormat(1, 8000, 8), std::vector<uint8_t>(8, 128))));
    PlayBackgroundMusic("music\\none.wav", true);
    EXPECT_FALSE(g_musicSound.IsLoaded());
    EXPECT_TRUE(plat::headless::AudioLog().empty());
}

TEST_F(Music, RandomMusicDrawsOnceForAnyNonEmptyList)
{
    // The seed fixes the draws that the picks below depend on.
    g_random.Seed(1);  // first draws: 41, 18467
    g_random.ResetDrawCount();
    PlayRandomMusic({});
    EXPECT_EQ(g_random.Draws(), 0u);
    EXPECT_EQ(g_currentMusic, "");

    // A list of one still uses up a draw, 41 % 1 = 0, though there is nothing to choose. This
    // keeps later random numbers independent of the list's length, as long as it is not empty.
    PlayRandomMusic({"music\\Mu20.wav"});
    EXPECT_EQ(g_random.Draws(), 1u);
    EXPECT_EQ(g_currentMusic, "music\\Mu20.wav");

    PlayRandomMusic({"music\\Mu20.wav", "music\\Mu21.wav"});  // 18467 % 2 = 1
    EXPECT_EQ(g_random.Draws(), 2u);
    EXPECT_EQ(g_currentMusic, "music\\Mu21.wav");
    EXPECT_TRUE(g_musicSound.IsLoaded());
}

// Stands outside the fixture, whose SetUp demands that Create succeed. The draw must not depend on
// the sound device, or the same seed would give different random numbers on a machine without one.
TEST(MusicWithoutDevice, RandomMusicStillDrawsOnce)
{
    plat::headless::SetAudioDeviceMissing(true);
    g_sound.Create(nullptr);
    g_random.ResetDrawCount();
    PlayRandomMusic({"music\\Mu20.wav"});
    EXPECT_EQ(g_random.Draws(), 1u);
    EXPECT_FALSE(g_musicSound.IsLoaded());
}
