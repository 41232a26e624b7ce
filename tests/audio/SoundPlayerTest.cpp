/*
 * Tests SoundPlayer over a real DSoundManager and mixer. SetUp loads a one-second beep of constant
 * samples, so every playing copy adds kSampleLevel to each rendered left sample. CopiesHeard
 * renders one frame and divides by that level to count copies, while Tick calls Update to advance
 * the player's tick count. The tests cover throttling of repeated requests by tick interval and
 * the counting of looped-sound users.
 */
#include <gtest/gtest.h>

#include "audio/DSoundManager.h"
#include "audio/SoundPlayer.h"
#include "tests/audio/SoundFiles.h"
#include "tests/resources/WorkingFolderTest.h"

using namespace music_fixtures;
using namespace sound_files;

namespace {

constexpr std::int16_t kSampleLevel = 1000;
constexpr SoundId kBeep = 3;

// The player over a real manager: how many copies of a sound play is heard
// in the mix, each adding kSampleLevel.
class SoundPlayerMix : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        mFolder.WriteFile("beep.wav", AsString(Wav(1, 44100, Constant(kSampleLevel, 44100))));
        ASSERT_TRUE(mManager.LoadSound(kBeep, "beep"));
    }
    int CopiesHeard()
    {
        std::int16_t frame[2];
        mMixer.Render(frame, 1);
        // Integer division gives an exact count, since up to 32 copies of 1000 stay within 16-bit
        // range.
        return frame[0] / kSampleLevel;
    }
    void Tick(int count)
    {
        for (int i = 0; i < count; ++i)
            mPlayer.Update();
    }

    platform::AudioMixer mMixer;
    DSoundManager mManager{&mMixer};
    SoundPlayer mPlayer{&mManager};
};

} // namespace

TEST_F(SoundPlayerMix, SecondRequestWithinOneTickIsSkipped)
{
    mPlayer.PlaySample(kBeep, 0);
    // Same sound in the same tick: the second request adds no copy.
    mPlayer.PlaySample(kBeep, 0);
    EXPECT_EQ(CopiesHeard(), 1);
    Tick(1);
    mPlayer.PlaySample(kBeep, 0);
    EXPECT_EQ(CopiesHeard(), 2);
}

TEST_F(SoundPlayerMix, IntervalCountsTicksSinceTheLastRequest)
{
    Tick(100);
    mPlayer.PlaySample(kBeep, 5);
    for (int tick = 101; tick <= 105; ++tick) {
        Tick(1);
        mPlayer.PlaySample(kBeep, 5);
        // With interval 5, each request in the five ticks after the last one is skipped.
        EXPECT_EQ(CopiesHeard(), 1) << tick;
    }
    Tick(1);
    mPlayer.PlaySample(kBeep, 5);
    EXPECT_EQ(CopiesHeard(), 2);
    // A negative interval plays even in the same tick as the previous copy.
    mPlayer.PlaySample(kBeep, -1);
    EXPECT_EQ(CopiesHeard(), 3);
}

TEST_F(SoundPlayerMix, RequestWithoutAChannelStillCountsForTheInterval)
{
    for (int i = 0; i < kMaxPlayingSounds; ++i)
        ASSERT_NE(mManager.GetSoundInstance(kBeep), nullptr);
    mPlayer.PlaySample(kBeep, 10);
    mManager.ReleaseChannels();
    Tick(10);
    mPlayer.PlaySample(kBeep, 10);
    // The earlier request found no channel yet still set the time of the last request, so ten
    // ticks later the next one is skipped and the eleventh tick plays.
    EXPECT_EQ(CopiesHeard(), 0);
    Tick(1);
    mPlayer.PlaySample(kBeep, 10);
    EXPECT_EQ(CopiesHeard(), 1);
}

TEST_F(SoundPlayerMix, LoopPlaysWhileAnyUserWantsIt)
{
    mPlayer.StartLoopedSound(kBeep);
    mPlayer.StartLoopedSound(kBeep);
    EXPECT_EQ(CopiesHeard(), 1);
    // Each start is counted; the loop stops only when the last user stops it, and extra stops or
    // an unknown id are ignored.
    mPlayer.StopLoopedSound(kBeep);
    EXPECT_EQ(CopiesHeard(), 1);
    mPlayer.StopLoopedSound(kBeep);
    EXPECT_EQ(CopiesHeard(), 0);
    mPlayer.StopLoopedSound(kBeep);
    mPlayer.StopLoopedSound(7);
    EXPECT_EQ(CopiesHeard(), 0);
}

TEST_F(SoundPlayerMix, AllLoopsStopAndStartAfreshAfterwards)
{
    mPlayer.StartLoopedSound(kBeep);
    mPlayer.StartLoopedSound(kBeep);
    // Stopping all loops clears the counts, so one later start needs only one stop.
    mPlayer.StopAllLoopedSounds();
    EXPECT_EQ(CopiesHeard(), 0);
    mPlayer.StartLoopedSound(kBeep);
    EXPECT_EQ(CopiesHeard(), 1);
    mPlayer.StopLoopedSound(kBeep);
    EXPECT_EQ(CopiesHeard(), 0);
}

TEST_F(SoundPlayerMix, LoopOfAnIdWithoutSoundIsNotRecorded)
{
    mPlayer.StartLoopedSound(9);
    mFolder.WriteFile("other.wav", AsString(Wav(1, 44100, Constant(kSampleLevel, 44100))));
    ASSERT_TRUE(mManager.LoadSound(9, "other"));
    // The start made before the sound was loaded was not counted, so a single stop ends this loop.
    mPlayer.StartLoopedSound(9);
    mPlayer.StopLoopedSound(9);
    EXPECT_EQ(CopiesHeard(), 0);
}
