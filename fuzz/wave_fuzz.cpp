// Waves and sound caches: a file read as a wave and as the ".snd" cache of an
// intact wave by the sound manager, then played; and the wave's data mixed by
// the real backend's mixer.
#include "content/wave_writer.h"
#include "engine/sound.h"
#include "fuzz/fuzz_support.h"
#include "platform/audio_mixer.h"
#include "platform/wave_file.h"

namespace {

std::vector<uint8_t> SeedWave(uint16_t channels, uint32_t rate, uint16_t bits, size_t frames)
{
    std::vector<uint8_t> pcm(frames * channels * bits / 8);
    for (size_t k = 0; k < pcm.size(); ++k)
        pcm[k] = uint8_t(k * 37);
    return content::WaveFileBytes(content::PcmFormat(channels, rate, bits), pcm);
}

void LoadAndPlay(std::string_view path)
{
    SoundRecord record;
    if (g_sound.LoadWave(path, &record)) {
        g_sound.Play(&record, -300, false);
        g_sound.IsPlaying(&record);
        g_sound.PlayInGroup(&record, true, 1);
        g_sound.SetGroupVolume(-1000, 1);
        g_sound.FreeSound(&record);
    }
}

void Mix(std::span<const uint8_t> data)
{
    plat::WaveFileData wave;
    if (!plat::ParseWaveFile(data, wave))
        return;
    plat::AudioMixer mixer(44100);
    const plat::VoiceId voice = mixer.Create(wave.format, wave.data);
    if (!voice)
        return;
    std::vector<int16_t> out(2 * 512);
    mixer.Play(voice, true);
    mixer.Mix(out.data(), 512);
    mixer.SetPosition(voice, uint32_t(wave.data.size()) - 1);
    mixer.Play(voice, false);
    mixer.Mix(out.data(), 512);
    mixer.Position(voice);
    mixer.Status(voice);
}

}  // namespace

std::vector<FuzzSeed> FuzzSeeds()
{
    const std::vector<uint8_t> wave = SeedWave(1, 8000, 16, 40);
    plat::WaveFileData parsed;
    plat::ParseWaveFile(wave, parsed);
    return {{"mono16", wave},
            {"stereo8-22k", SeedWave(2, 22050, 8, 30)},
            {"mono8-100hz", SeedWave(1, 100, 8, 12)},
            {"cache", WriteSoundCache(parsed.format, parsed.data)}};
}

void FuzzOne(std::span<const uint8_t> data)
{
    static const std::vector<uint8_t> intact = SeedWave(1, 11025, 16, 20);
    fuzz::RemoveInput("sound\\f.snd");
    fuzz::WriteInput("sound\\f.wav", data);
    LoadAndPlay("sound\\f.wav");
    LoadAndPlay("sound\\f.wav");  // through the cache it wrote, if any

    fuzz::WriteInput("sound\\g.wav", intact);
    fuzz::WriteInput("sound\\g.snd", data);
    LoadAndPlay("sound\\g.wav");

    Mix(data);
}
