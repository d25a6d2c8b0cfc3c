/*
 * Checks a software mixer that adds up voices of different formats into interleaved 16-bit stereo.
 * A voice is created from a format and its bytes, which gives an id, or 0 if it is refused; it
 * then sounds once it is played. Each call to Mix moves the playing voices on by the frames asked
 * for, so status and position depend on the calls made before. The helpers supply constant waves,
 * whose mixed value can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "content/wave_writer.h"
#include "platform/audio_mixer.h"

namespace {

// A voice at this same rate gives one source frame per device frame, so the expected indices below
// are plain frame counts.
constexpr uint32_t kRate = 8000;

// A constant wave keeps its value under interpolation, so only volume, summing and length can
// change the output.
std::vector<uint8_t> Constant16(int16_t value, size_t frames)
{
    return content::Pcm16Bytes(std::vector<int16_t>(frames, value));
}

// The buffer starts at 12345, so samples the mixer fails to write show up, silence included. Frame
// i has its left sample at 2 * i and its right one at 2 * i + 1.
std::vector<int16_t> Mix(plat::AudioMixer& mixer, uint32_t frames)
{
    std::vector<int16_t> out(size_t(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

}  // namespace

TEST(AudioMixer, SumsVoicesAtTheirVolumes)
{
    plat::AudioMixer mixer(kRate);
    const plat::WaveFormat mono = content::PcmFormat(1, kRate, 16);
    plat::VoiceId a = mixer.Create(mono, Constant16(10000, 100));
    plat::VoiceId b = mixer.Create(mono, Constant16(-8000, 40));
    plat::VoiceId quiet = mixer.Create(mono, Constant16(30000, 100));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    mixer.SetVolume(b, -602);  // 10^(-602/2000): half, within 0.01 %
    mixer.SetVolume(quiet, -10000);
    mixer.Play(a, false);
    mixer.Play(b, false);
    mixer.Play(quiet, false);

    std::vector<int16_t> out = Mix(mixer, 60);
    EXPECT_EQ(out[0], 10000 - 4000);  // the silent end of the scale gives 30000 x 10^-5
    EXPECT_EQ(out[1], out[0]);
    EXPECT_EQ(out[39 * 2], 10000 - 4000);
    EXPECT_EQ(out[40 * 2], 10000);  // b has ended
    EXPECT_EQ(mixer.Status(b), 0u);
    EXPECT_EQ(mixer.Status(a), uint32_t(plat::VOICE_PLAYING));

    // Voice a has 100 frames and 60 are played, so 40 remain: index 39 is its last and index 40 is
    // silent.
    out = Mix(mixer, 60);
    EXPECT_EQ(out[39 * 2], 10000);
    EXPECT_EQ(out[40 * 2], 0);  // everything has ended: silence
    EXPECT_EQ(mixer.Status(a), 0u);
}

TEST(AudioMixer, ClampsTheSum)
{
    plat::AudioMixer mixer(kRate);
    const plat::WaveFormat mono = content::PcmFormat(1, kRate, 16);
    for (int k = 0; k < 2; ++k)
        mixer.Play(mixer.Create(mono, Constant16(-30000, 10)), false);
    // The sum is -60000. Cut to 16 bits it would wrap round to 5536, a loud click, so it must stop
    // at the lowest value.
    EXPECT_EQ(Mix(mixer, 1)[0], -32768);
}

TEST(AudioMixer, ConvertsEightBitStereoAtAnotherRate)
{
    plat::AudioMixer mixer(kRate);
    // Two frames at half the device rate: left 128 -> 0, 192 -> 16384; right 0 -> -32768.
    const std::vector<uint8_t> pcm = {128, 0, 192, 0};
    plat::VoiceId v = mixer.Create(content::PcmFormat(2, kRate / 2, 8), pcm);
    ASSERT_NE(v, 0u);
    mixer.Play(v, true);
    std::vector<int16_t> out = Mix(mixer, 5);
    // The source position moves by half a frame: 0, 0.5, 1, 1.5, then back to 0. At 0.5 the value
    // is halfway, 8192; at 1.5 the last frame is held and not blended with the start of the loop.
    const int16_t left[] = {0, 8192, 16384, 16384, 0};  // interpolated, then looped
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(out[i * 2], left[i]) << i;
        EXPECT_EQ(out[i * 2 + 1], -32768) << i;
    }
    EXPECT_EQ(mixer.Status(v), uint32_t(plat::VOICE_PLAYING | plat::VOICE_LOOPING));
}

TEST(AudioMixer, PositionIsInTheVoicesOwnBytes)
{
    plat::AudioMixer mixer(kRate * 2);
    plat::VoiceId v = mixer.Create(content::PcmFormat(1, kRate, 16), Constant16(1, 100));
    // Byte 50 is frame 25 of a 16-bit mono voice. The 10 source frames mixed below add 20 bytes,
    // which gives 70.
    mixer.SetPosition(v, 50);
    EXPECT_EQ(mixer.Position(v), 50u);
    mixer.Play(v, false);
    Mix(mixer, 20);  // 10 source frames
    EXPECT_EQ(mixer.Position(v), 70u);
    // Stopping keeps the position: the next Mix must neither move it nor rewind it.
    mixer.Stop(v);
    Mix(mixer, 20);
    EXPECT_EQ(mixer.Position(v), 70u);
}

TEST(AudioMixer, RefusesWhatItCannotPlay)
{
    plat::AudioMixer mixer(kRate);
    plat::WaveFormat floats = content::PcmFormat(1, kRate, 32);
    floats.formatTag = 3;
    plat::WaveFormat badBlock = content::PcmFormat(2, kRate, 16);
    // Two channels of 16 bits need 4 bytes a frame, so 3 contradicts the other fields.
    badBlock.blockAlign = 3;
    EXPECT_EQ(mixer.Create(floats, Constant16(0, 10)), 0u);
    EXPECT_EQ(mixer.Create(content::PcmFormat(3, kRate, 16), Constant16(0, 10)), 0u);
    EXPECT_EQ(mixer.Create(content::PcmFormat(1, 0, 16), Constant16(0, 10)), 0u);
    EXPECT_EQ(mixer.Create(badBlock, Constant16(0, 10)), 0u);
    // A single byte is less than one 16-bit frame, so there is nothing to play.
    EXPECT_EQ(mixer.Create(content::PcmFormat(1, kRate, 16), std::vector<uint8_t>{1}), 0u);
    // Rates a sound device does not play are refused.
    const std::vector<uint8_t> bytes(10, 0x80);
    EXPECT_EQ(mixer.Create(content::PcmFormat(1, 1, 8), bytes), 0u);
    EXPECT_EQ(mixer.Create(content::PcmFormat(1, plat::kMinVoiceRate - 1, 8), bytes), 0u);
    EXPECT_EQ(mixer.Create(content::PcmFormat(1, plat::kMaxVoiceRate + 1, 8), bytes), 0u);
    EXPECT_NE(mixer.Create(content::PcmFormat(1, plat::kMinVoiceRate, 8), bytes), 0u);
    EXPECT_NE(mixer.Create(content::PcmFormat(1, plat::kMaxVoiceRate, 8), bytes), 0u);
    // Volumes are hundredths of a decibel: -2000 is -20 dB, a gain of 10^-1. Values below the
    // minimum count as the minimum.
    EXPECT_FLOAT_EQ(plat::VolumeToGain(-2000), 0.1f);
    EXPECT_FLOAT_EQ(plat::VolumeToGain(0), 1.0f);
    EXPECT_FLOAT_EQ(plat::VolumeToGain(-20000), plat::VolumeToGain(plat::kVolumeMin));
}

// A damaged rate field of 100 Hz once made a 152 KB wave a 268 MB voice at the
// device rate: voices now hold their own data and are resampled as they play.
TEST(AudioMixer, AVoiceAtTheLowestRateHoldsOnlyItsOwnData)
{
    plat::AudioMixer mixer(44100);
    const std::vector<uint8_t> pcm = Constant16(1000, 76000);  // 152 KB, 12.7 minutes at 100 Hz
    std::vector<plat::VoiceId> voices;
    for (int k = 0; k < 4; ++k)
        voices.push_back(mixer.Create(content::PcmFormat(1, plat::kMinVoiceRate, 16), pcm));
    for (plat::VoiceId v : voices)
        ASSERT_NE(v, 0u);
    // Four voices of 152000 bytes make 608000. Data converted to the device rate would be 441
    // times as many frames.
    EXPECT_EQ(mixer.HeldBytes(), 4 * pcm.size());

    // It plays at its rate: 441 device frames to a source frame.
    mixer.Play(voices[0], false);
    // 1324 device frames: three source frames of 441 each, plus the first of the fourth. The
    // position is therefore frame 3, or byte 6.
    std::vector<int16_t> out = Mix(mixer, 441 * 3 + 1);
    EXPECT_EQ(out[0], 1000);
    EXPECT_EQ(out.back(), 1000);
    EXPECT_EQ(mixer.Position(voices[0]), 3u * 2);
    EXPECT_EQ(mixer.Status(voices[0]), uint32_t(plat::VOICE_PLAYING));
}
