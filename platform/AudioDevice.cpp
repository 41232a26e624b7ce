#include "platform/AudioDevice.h"

#include "platform/SilentOutput.h"
#include "platform/Thread.h"

#include <SDL.h>

namespace platform {

namespace {

constexpr Uint16 kCallbackFrames = 1024;

void FillOutput(void* mixer, Uint8* stream, int byteCount)
{
    PrepareThreadForCrashes();
    static_cast<AudioMixer*>(mixer)->Render(reinterpret_cast<std::int16_t*>(stream),
                                            std::size_t(byteCount) / (2 * sizeof(std::int16_t)));
}

} // namespace

AudioDevice::AudioDevice()
{
    if (OpenOutput())
        return;
    // No usable sound card: the silent driver keeps the mixer running. The
    // audio subsystem may be shared with another user in this process, whose
    // driver must not be switched under it.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (OpenOutput())
            return;
    }
    // The shared driver gives no second output (a card that takes one
    // stream): the mixer is pulled all the same, as the silent driver would.
    mSilentOutput = std::make_unique<SilentOutput>(mMixer);
}

AudioDevice::~AudioDevice()
{
    mSilentOutput.reset();
    if (mDeviceId == 0)
        return;
    SDL_CloseAudioDevice(mDeviceId);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::OpenOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kCallbackFrames;
    wanted.callback = FillOutput;
    wanted.userdata = &mMixer;
    // SDL converts to whatever the card wants, so the mixer's format is fixed.
    mDeviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (mDeviceId == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(mDeviceId, 0);
    return true;
}

void AudioDevice::SetPaused(bool paused)
{
    if (mDeviceId != 0)
        SDL_PauseAudioDevice(mDeviceId, paused ? 1 : 0);
    if (mSilentOutput)
        mSilentOutput->SetPaused(paused);
}

} // namespace platform
