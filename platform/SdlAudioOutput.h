#pragma once

#include "platform/AudioOutput.h"

#include <cstdint>
#include <memory>

namespace platform {

// The sound card's stream, through SDL's audio driver, in the mixer's format
// (SDL converts to what the card wants).
class SdlAudioOutput : public AudioOutput {
public:
    // Open already, on the desktop's driver, else on SDL's silent one where
    // this process has not chosen a driver yet; null when neither gives a
    // stream (a card that takes one stream, already taken).
    static std::unique_ptr<SdlAudioOutput> OpenFirst(std::size_t framesPerPull, const Pull& pull);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool Open(const Pull& pull) override;
    void Close() override;

private:
    explicit SdlAudioOutput(std::size_t framesPerPull);
    static void Fill(void* output, std::uint8_t* stream, int byteCount);

    const std::size_t mFramesPerPull;
    Pull mPull;
    std::uint32_t mDeviceId = 0;
};

} // namespace platform
