#include "platform/AudioDevice.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

// With no sound card (as on a build machine) the output must still open, on
// the silent driver if need be; the program never fails for lack of one.
TEST(AudioDevice, OpensAnOutputWhateverDriverIsAsked)
{
    for (const char* driver : {"dummy", "no-such-driver"}) {
        testing_support::ScopedEnvironment environment("SDL_AUDIODRIVER", driver);
        platform::AudioDevice device;
        EXPECT_TRUE(device.HasOutput()) << driver;
        auto voice = device.Mixer().CreateVoice(platform::SoundBuffer::Create({2, 16, 44100}, 400));
        voice->Play(true);
        device.SetPaused(true);
        EXPECT_TRUE(voice->IsPlaying()) << driver;
    }
}
