#pragma once

#include "platform/AudioMixer.h"

#include <cstdint>
#include <memory>

namespace platform {

class SilentOutput;

// The sound output: a mixer heard through the sound card at 44,100 Hz, 16-bit
// stereo. Without a sound card it plays to nowhere, at the same pace; the
// program never fails for lack of one.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Whether something pulls the mixer: the driver's output or a silent one.
    bool HasOutput() const { return mDeviceId != 0 || mSilentOutput != nullptr; }
    AudioMixer& Mixer() { return mMixer; }

    // A paused output stops pulling the mixer, so every voice holds still.
    void SetPaused(bool paused);

private:
    bool OpenOutput();

    AudioMixer mMixer;
    std::uint32_t mDeviceId = 0;
    std::unique_ptr<SilentOutput> mSilentOutput;
};

} // namespace platform
