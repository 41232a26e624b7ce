#include "platform/SdlAudioOutput.h"

#include "platform/AudioMixer.h"
#include "platform/Thread.h"

#include <SDL.h>

namespace platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::OpenFirst(std::size_t framesPerPull, const Pull& pull)
{
    const bool driverChosen = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(framesPerPull));
        if (output->Open(pull))
            return output;
    }
    // The driver may be shared with another user in this process, whose
    // driver must not be switched under it.
    if (driverChosen)
        return nullptr;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return nullptr;
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(framesPerPull));
    return output->Open(pull) ? std::move(output) : nullptr;
}

// The audio subsystem is held from here to the destructor, so that a closed
// stream opens again on the same driver.
SdlAudioOutput::SdlAudioOutput(std::size_t framesPerPull) : mFramesPerPull(framesPerPull) {}

SdlAudioOutput::~SdlAudioOutput()
{
    Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open(const Pull& pull)
{
    if (mDeviceId != 0)
        return true;
    mPull = pull;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = Uint16(mFramesPerPull);
    wanted.callback = Fill;
    wanted.userdata = this;
    mDeviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (mDeviceId == 0)
        return false;
    SDL_PauseAudioDevice(mDeviceId, 0);
    return true;
}

void SdlAudioOutput::Close()
{
    if (mDeviceId == 0)
        return;
    SDL_CloseAudioDevice(mDeviceId);
    mDeviceId = 0;
}

void SdlAudioOutput::Fill(void* output, std::uint8_t* stream, int byteCount)
{
    PrepareThreadForCrashes();
    static_cast<SdlAudioOutput*>(output)->mPull(reinterpret_cast<std::int16_t*>(stream),
                                                std::size_t(byteCount) / (2 * sizeof(std::int16_t)));
}

} // namespace platform
