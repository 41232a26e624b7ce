#include "platform/AudioDevice.h"

#include "platform/DebugOutput.h"
#include "platform/FakeAudioOutput.h"
#include "platform/SilentOutput.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using platform::AudioDevice;
using platform::AudioOutput;
using platform::FakeAudioOutput;
using platform::SoundBuffer;

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kBlock = 1024;

std::shared_ptr<const SoundBuffer> Sound(std::size_t frames)
{
    return SoundBuffer::Create({1, 16, platform::AudioMixer::kSampleRate}, frames * 2);
}

// A rising ramp from 1000 at the mixer's rate: the first frames heard show
// whether the sound was heard from its start.
std::shared_ptr<const SoundBuffer> Ramp(std::size_t frames)
{
    std::shared_ptr<SoundBuffer> buffer = SoundBuffer::Create({1, 16, platform::AudioMixer::kSampleRate}, frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto sample = std::int16_t(1000 + i);
        std::memcpy(buffer->Bytes().data() + 2 * i, &sample, 2);
    }
    return buffer;
}

bool IsSilent(const std::vector<std::int16_t>& frames)
{
    return std::all_of(frames.begin(), frames.end(), [](std::int16_t sample) { return sample == 0; });
}

bool StartsTheRamp(const std::vector<std::int16_t>& frames)
{
    return frames.size() >= 4 && frames[0] == 1000 && frames[1] == 1000 && frames[2] == 1001 && frames[3] == 1001;
}

// A device on an output that the test pulls by hand.
class QuietDevice : public testing::Test {
protected:
    void Pull(std::size_t frames)
    {
        for (std::size_t pulled = 0; pulled < frames; pulled += kBlock)
            mOutput->PullFrames(kBlock);
    }
    // Open (or not) at once: nothing may change on its own.
    bool IsOpenNow(int openings) { return mOutput->WaitFor(openings, true, 0s); }

    FakeAudioOutput* mOutput = new FakeAudioOutput;
    AudioDevice mDevice{kBlock, std::unique_ptr<AudioOutput>(mOutput)};
};

} // namespace

// With no sound card (as on a build machine) the output must still open, on
// the silent driver if need be; the program never fails for lack of one.
TEST(AudioDevice, PlaysWhateverDriverIsAsked)
{
    for (const char* driver : {"dummy", "no-such-driver"}) {
        testing_support::ScopedEnvironment environment("SDL_AUDIODRIVER", driver);
        AudioDevice device(kBlock);
        auto voice = device.Mixer().CreateVoice(Sound(400));
        voice->Play(false);
        for (int i = 0; i < 1000 && voice->IsPlaying(); ++i)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(voice->IsPlaying()) << driver;
    }
}

TEST_F(QuietDevice, ClosesAfterASilentWhileButNotWhileAVoicePlays)
{
    auto voice = mDevice.Mixer().CreateVoice(Ramp(100));
    voice->Play(true);
    Pull(2 * AudioDevice::kSilentFramesBeforeClosing);
    EXPECT_TRUE(IsOpenNow(1));
    voice->Stop();
    Pull(AudioDevice::kSilentFramesBeforeClosing - kBlock);
    EXPECT_TRUE(IsOpenNow(1));
    Pull(kBlock);
    EXPECT_TRUE(mOutput->WaitFor(1, false));
}

TEST_F(QuietDevice, AVoiceOpensTheClosedOutputAndIsHeardFromItsStart)
{
    Pull(AudioDevice::kSilentFramesBeforeClosing);
    ASSERT_TRUE(mOutput->WaitFor(1, false));
    auto voice = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    voice->Play(false);
    ASSERT_TRUE(mOutput->WaitFor(2, true));
    EXPECT_TRUE(StartsTheRamp(mOutput->PullFrames(kBlock)));
}

// A voice that starts after the silent while, before the output has closed,
// is not begun on the closing output and cut off: it waits for the next one.
TEST_F(QuietDevice, AVoiceStartedWhileTheOutputClosesIsKeptWhole)
{
    Pull(AudioDevice::kSilentFramesBeforeClosing);
    auto voice = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    voice->Play(false);
    int opening = 0;
    std::vector<std::int16_t> first = mOutput->PullFrames(kBlock, &opening);
    // The output may already have closed and opened again for the voice.
    if (opening == 1) {
        // Pulled before or after the close: nothing of the voice either way.
        EXPECT_TRUE(IsSilent(first));
        ASSERT_TRUE(mOutput->WaitFor(2, true));
        first = mOutput->PullFrames(kBlock);
    }
    EXPECT_TRUE(StartsTheRamp(first));
}

TEST_F(QuietDevice, PausedTheOutputClosesAndTheVoicesWaitForTheEndOfThePause)
{
    auto playing = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    playing->Play(false);
    mDevice.SetPaused(true);
    ASSERT_TRUE(mOutput->WaitFor(1, false));
    auto started = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    started->Play(false);
    playing->Stop();
    EXPECT_FALSE(mOutput->WaitFor(2, true, 0s));
    mDevice.SetPaused(false);
    ASSERT_TRUE(mOutput->WaitFor(2, true));
    EXPECT_TRUE(StartsTheRamp(mOutput->PullFrames(kBlock)));
}

// A card that fails to open again once is not given up: the next sound
// tries it again and is heard. The sound that found it failing is lost.
TEST_F(QuietDevice, AnOutputThatFailsToOpenAgainIsTriedAgainAtTheNextSound)
{
    Pull(AudioDevice::kSilentFramesBeforeClosing);
    ASSERT_TRUE(mOutput->WaitFor(1, false));
    mOutput->FailOpenings(1);
    auto lost = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    lost->Play(false);
    ASSERT_TRUE(mOutput->WaitFor(2, false));
    auto heard = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    lost->Stop();
    heard->Play(false);
    ASSERT_TRUE(mOutput->WaitFor(3, true));
    EXPECT_TRUE(StartsTheRamp(mOutput->PullFrames(kBlock)));
}

// A card that keeps failing is asked again after ever more sounds, not at
// every one, and the failure is told once.
TEST_F(QuietDevice, AnOutputThatKeepsFailingIsTriedAfterEverMoreSounds)
{
    std::string told;
    platform::SetDebugOutputSink([&](std::string_view text) { told += text; });
    Pull(AudioDevice::kSilentFramesBeforeClosing);
    ASSERT_TRUE(mOutput->WaitFor(1, false));
    mOutput->FailOpenings(1000);
    auto voice = mDevice.Mixer().CreateVoice(Ramp(4 * kBlock));
    // Openings tried by the end of each sound: the card is asked at the
    // first, second, fourth and eighth.
    const int triedAfter[] = {2, 3, 3, 4, 4, 4, 4, 5};
    for (const int openings : triedAfter) {
        voice->Stop();
        voice->Play(false);
        ASSERT_TRUE(mOutput->WaitFor(openings, false));
    }
    platform::SetDebugOutputSink(nullptr);
    EXPECT_EQ(told, "Sound: the sound card did not open again; it is tried again at the next sound\n");
}

// Closed, the silent pace's thread stops pulling until it is opened again.
TEST(SilentOutput, PullsOnlyWhileOpen)
{
    std::atomic<int> pulls{0};
    std::atomic<bool> closed{false};
    std::atomic<bool> pulledWhileClosed{false};
    const AudioOutput::Pull pull = [&](std::int16_t*, std::size_t) {
        pulledWhileClosed = pulledWhileClosed || closed;
        ++pulls;
    };
    const auto waitForPulls = [&](int count) {
        for (int i = 0; i < 1000 && pulls < count; ++i)
            std::this_thread::sleep_for(10ms);
        return pulls >= count;
    };
    platform::SilentOutput output(256);
    output.Open(pull);
    ASSERT_TRUE(waitForPulls(2));
    output.Close();
    closed = true;
    const int pullsWhenClosed = pulls;
    // Several blocks' time: a pace still running would have pulled.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(pulledWhileClosed);
    EXPECT_EQ(pullsWhenClosed, pulls);
    closed = false;
    output.Open(pull);
    EXPECT_TRUE(waitForPulls(pullsWhenClosed + 2));
}
