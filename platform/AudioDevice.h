#pragma once

#include "platform/AudioMixer.h"

#include <cstdint>

namespace platform {

// The sound output: a mixer heard through the sound card at 44,100 Hz, 16-bit
// stereo. Without a sound card it plays to nowhere; the program never fails
// for lack of one.
class AudioDevice {
public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False when not even a silent output could be opened; the mixer still
    // works then, but nothing pulls it.
    bool HasOutput() const { return mDeviceId != 0; }
    AudioMixer& Mixer() { return mMixer; }

    // A paused output stops pulling the mixer, so every voice holds still.
    void SetPaused(bool paused);

private:
    bool OpenOutput();

    AudioMixer mMixer;
    std::uint32_t mDeviceId = 0;
};

} // namespace platform
