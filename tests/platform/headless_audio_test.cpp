/*
 * Plays voices on the headless audio device and checks their status and byte position against the
 * virtual clock. The fixture resets the backend and opens the device before a test creates its
 * voice; time then passes through status polls or an explicit clock advance. The calls are also
 * checked in an event log, and the last test does without the fixture to run with no device at
 * all.
 */
#include <gtest/gtest.h>

#include "content/wave_writer.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"

namespace {

using Kind = plat::headless::AudioEvent::Kind;

class HeadlessAudio : public testing::Test {
protected:
    void SetUp() override
    {
        plat::headless::Reset();
        ASSERT_TRUE(plat::OpenAudioDevice());
    }
    // One second of 8-bit mono at 1000 Hz: 1000 bytes.
    plat::VoiceId OneSecond()
    {
        // One byte lasts one millisecond, so positions in bytes read as milliseconds. 128 is
        // silence in unsigned 8-bit samples.
        return plat::CreateVoice(content::PcmFormat(1, 1000, 8), std::vector<uint8_t>(1000, 128));
    }
};

}  // namespace

TEST_F(HeadlessAudio, ASoundEndsAfterItsLengthAndPollingLetsTimePass)
{
    plat::VoiceId v = OneSecond();
    plat::PlayVoice(v, false);
    const uint32_t start = plat::headless::Clock();
    int polls = 0;
    // Each poll moves the clock by 1 ms: 999 polls find the voice playing and the 1000th finds it
    // ended.
    while (plat::GetVoiceStatus(v) != 0)  // no message, no present: only the polls
        ++polls;
    EXPECT_EQ(plat::headless::Clock() - start, 1000u);
    EXPECT_EQ(polls, 999);
    EXPECT_EQ(plat::GetVoicePosition(v), 1000u);
}

TEST_F(HeadlessAudio, LoopingSoundPlaysOnAndWraps)
{
    plat::VoiceId v = OneSecond();
    plat::SetVoicePosition(v, 200);
    plat::PlayVoice(v, true);
    plat::headless::AdvanceClock(2500);
    // This poll adds the one millisecond that makes 2501; 2701 modulo 1000 is 701.
    EXPECT_EQ(plat::GetVoiceStatus(v), uint32_t(plat::VOICE_PLAYING | plat::VOICE_LOOPING));
    EXPECT_EQ(plat::GetVoicePosition(v), 701u);  // 200 + 2501 ms, wrapped
    plat::StopVoice(v);
    plat::headless::AdvanceClock(100);
    EXPECT_EQ(plat::GetVoiceStatus(v), 0u);
    EXPECT_EQ(plat::GetVoicePosition(v), 701u);
}

TEST_F(HeadlessAudio, RecordsTheCallsAndKeepsTheData)
{
    plat::headless::ClearAudioLog();
    plat::VoiceId v = OneSecond();
    plat::SetVoiceVolume(v, -2500);
    plat::PlayVoice(v, true);
    ASSERT_NE(plat::headless::FindVoice(v), nullptr);
    EXPECT_EQ(plat::headless::FindVoice(v)->pcm.size(), 1000u);
    EXPECT_EQ(plat::headless::FindVoice(v)->volume, -2500);
    plat::DestroyVoice(v);
    EXPECT_EQ(plat::headless::FindVoice(v), nullptr);
    // The third value depends on the call: bytes of data for Create, the volume for SetVolume, 1
    // for a looping Play.
    const std::vector<plat::headless::AudioEvent> expected = {
        {Kind::Create, v, 1000}, {Kind::SetVolume, v, -2500}, {Kind::Play, v, 1}, {Kind::Destroy, v, 0}};
    EXPECT_EQ(plat::headless::AudioLog(), expected);
}

TEST(HeadlessAudioDevice, CanBeMissing)
{
    plat::headless::SetAudioDeviceMissing(true);
    EXPECT_FALSE(plat::OpenAudioDevice());
    EXPECT_FALSE(plat::IsAudioDeviceOpen());
    // 0 is the id for "no voice", and the failed call leaves no entry in the log.
    EXPECT_EQ(plat::CreateVoice(content::PcmFormat(1, 1000, 8), std::vector<uint8_t>(10, 0)), 0u);
    EXPECT_EQ(plat::GetVoiceStatus(1), 0u);
    EXPECT_TRUE(plat::headless::AudioLog().empty());
}
