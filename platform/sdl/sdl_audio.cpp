// The audio device on SDL: the software mixer fed to SDL's audio callback.
#include <SDL.h>

#include "platform/audio_mixer.h"
#include "platform/platform.h"

namespace plat {

namespace {

constexpr int kDeviceRate = 44100;
constexpr Uint16 kDeviceSamples = 1024;

SDL_AudioDeviceID g_device = 0;
// Made with the first device and never destroyed: the audio thread and the
// destructors of sound records that run at exit may still reach it.
AudioMixer* g_mixer = nullptr;

void SDLCALL MixCallback(void* userdata, Uint8* stream, int len)
{
    static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream),
                                            uint32_t(len) / (2 * sizeof(int16_t)));
}

AudioMixer* Mixer() { return g_device ? g_mixer : nullptr; }

}  // namespace

bool OpenAudioDevice()
{
    if (g_device)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (!g_mixer)
        g_mixer = new AudioMixer(kDeviceRate);
    SDL_AudioSpec want{};
    want.freq = kDeviceRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceSamples;
    want.callback = MixCallback;
    want.userdata = g_mixer;
    // No changes allowed: SDL converts our 16-bit stereo to the hardware's format.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!g_device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void CloseAudioDevice()
{
    if (!g_device)
        return;
    SDL_CloseAudioDevice(g_device);  // waits for the callback to finish
    g_device = 0;
    g_mixer->DestroyAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool IsAudioDeviceOpen() { return g_device != 0; }

VoiceId CreateVoice(const WaveFormat& format, std::span<const uint8_t> pcm)
{
    AudioMixer* m = Mixer();
    return m ? m->Create(format, pcm) : 0;
}

void DestroyVoice(VoiceId voice)
{
    if (AudioMixer* m = Mixer())
        m->Destroy(voice);
}

void PlayVoice(VoiceId voice, bool loop)
{
    if (AudioMixer* m = Mixer())
        m->Play(voice, loop);
}

void StopVoice(VoiceId voice)
{
    if (AudioMixer* m = Mixer())
        m->Stop(voice);
}

void SetVoicePosition(VoiceId voice, uint32_t bytes)
{
    if (AudioMixer* m = Mixer())
        m->SetPosition(voice, bytes);
}

uint32_t GetVoicePosition(VoiceId voice)
{
    AudioMixer* m = Mixer();
    return m ? m->Position(voice) : 0;
}

void SetVoiceVolume(VoiceId voice, int32_t volume)
{
    if (AudioMixer* m = Mixer())
        m->SetVolume(voice, volume);
}

uint32_t GetVoiceStatus(VoiceId voice)
{
    AudioMixer* m = Mixer();
    return m ? m->Status(voice) : 0;
}

}  // namespace plat
