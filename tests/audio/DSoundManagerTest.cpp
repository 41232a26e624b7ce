/*
 * Tests the sound manager by writing generated WAV files into a working folder, loading them under
 * ids, starting instances and rendering the mixer by hand, then reading the left and right samples
 * of the result. Expected levels come from Gain, which converts hundredths of a decibel to a
 * linear factor without the mixer. A failing case therefore points at the manager's volume, pan or
 * pitch handling and not at a shared formula. Two free-function tests check the volume and pitch
 * conversions directly, and the last test checks a manager built without a mixer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/DSoundManager.h"
#include "tests/audio/SoundFiles.h"
#include "tests/resources/WorkingFolderTest.h"

using namespace music_fixtures;
using namespace sound_files;

namespace {

// Large enough that the one-sample tolerance of the level checks is a tiny fraction of any
// expected value.
constexpr std::int16_t kSoundLevel = 16000;

// Gain of a level in hundredths of a decibel, worked out independently of
// the mixer.
double Gain(int hundredths)
{
    // Hundredths over 100 give decibels, and decibels over 20 give the amplitude exponent: -605
    // gives 10^-0.3025, about 0.498, so half volume costs about 6 dB.
    return std::pow(10.0, hundredths / 2000.0);
}

// A manager on a mixer that the test renders by hand, hearing what a player
// would.
class SoundManagerMix : public testing_support::WorkingFolderTest {
protected:
    // Loads a 44,100 Hz mono sound of constant samples into the id.
    void LoadConstant(SoundId id, int frames, std::int16_t level = kSoundLevel)
    {
        // The file name follows the id, so several ids can be loaded in one test without
        // overwriting each other; LoadSound gets the name without its .wav extension.
        const std::string name = "sound" + std::to_string(id);
        mFolder.WriteFile(name + ".wav", AsString(Wav(1, 44100, Constant(level, frames))));
        // ASSERT_TRUE returns only from this helper, so a failed load is reported but the calling
        // test keeps running.
        ASSERT_TRUE(mManager.LoadSound(id, name));
    }
    SoundInstance* Start(SoundId id, bool looping = false, bool autoRelease = false)
    {
        SoundInstance* instance = mManager.GetSoundInstance(id);
        // GetSoundInstance gives null when no channel is free; that is recorded as a failure and
        // the null is still returned.
        EXPECT_NE(instance, nullptr);
        if (instance) {
            EXPECT_TRUE(instance->Play(looping, autoRelease));
        }
        return instance;
    }
    // Interleaved stereo frames.
    std::vector<std::int16_t> Render(std::size_t frames)
    {
        // Two samples per frame, left then right, so out[0] is the first frame's left sample and
        // out[1] its right.
        std::vector<std::int16_t> out(frames * 2);
        mMixer.Render(out.data(), frames);
        return out;
    }
    // Frames from the start that carry sound on the left.
    static std::size_t AudibleFrames(const std::vector<std::int16_t>& out)
    {
        std::size_t frames = 0;
        // Stops at the first silent left sample or at the buffer's end, so a sound that fills the
        // whole render counts every frame.
        while (frames * 2 < out.size() && out[frames * 2] != 0)
            ++frames;
        return frames;
    }

    platform::AudioMixer mMixer;
    DSoundManager mManager{&mMixer};
};

} // namespace

TEST(VolumeToAttenuation, FollowsTheCurveAndFallsSilentBelowItsFloor)
{
    // Volumes map to negative hundredths of a decibel, and below a floor between 0.0433 and 0.043
    // the result jumps to -10000, which the mix tests treat as silence.
    const std::pair<double, int> cases[] = {
        {1.0, 0},     {0.85, -146},    {0.5, -605}, {0.25, -1138},  {0.1, -1682},
        {0.05, -1956}, {0.0433, -1999}, {0.043, -10000}, {0.0, -10000}, {-3.0, -10000},
    };
    for (const auto& [volume, hundredths] : cases)
        EXPECT_EQ(VolumeToAttenuation(volume), hundredths) << volume;
    // Above full volume the result is positive, a boost rather than an attenuation.
    EXPECT_GT(VolumeToAttenuation(2.0), 0);
}

TEST(PitchedFrequency, MovesBySemitonesFromTheOwnRateWithinLimits)
{
    // The semitone factor is a rounded constant and the rate is truncated,
    // so an octave down lands one hertz short.
    const std::tuple<std::uint32_t, double, std::uint32_t> cases[] = {
        {44100, 0, 44100}, {44100, 12, 88200}, {44100, -12, 22049}, {22050, 1, 23361},
        {44100, 100, 100000}, {44100, -100, 136}, {44100, -120, 100},
    };
    // Twelve steps double 44100 to 88200, and -12 gives 22049, not 22050. Results clamp at 100000
    // and 100, yet -100 steps still gives 136 above the lower limit.
    for (const auto& [base, steps, hertz] : cases)
        EXPECT_EQ(PitchedFrequency(base, steps), hertz) << base << " " << steps;
}

TEST_F(SoundManagerMix, VolumeIsTheProductOfInstanceBaseAndEffectVolumes)
{
    struct Case {
        double instance, base, effect;
        int hundredths;
    };
    // Each expected value is the attenuation of the product: 0.5 times 0.5 is 0.25, giving -1138,
    // and 0.5 times 0.04 is 0.02, below the floor, giving -10000.
    const Case cases[] = {
        {1.0, 1.0, 1.0, 0},     {0.5, 1.0, 1.0, -605},    {1.0, 0.5, 1.0, -605},
        {1.0, 1.0, 0.5, -605},  {0.5, 0.5, 1.0, -1138},   {0.5, 1.0, 0.04, -10000},
    };
    LoadConstant(1, 44100);
    for (const Case& c : cases) {
        // Effect and base volumes are set before Start because base values reach only new
        // instances; the instance volume is set after Play.
        mManager.SetVolume(c.effect);
        mManager.SetBaseVolume(1, c.base);
        SoundInstance* instance = Start(1);
        instance->SetVolume(c.instance);
        const std::vector<std::int16_t> out = Render(1);
        // -10000 is checked as exact silence rather than through Gain.
        const double expected = c.hundredths == -10000 ? 0.0 : kSoundLevel * Gain(c.hundredths);
        EXPECT_NEAR(out[0], expected, 1.0) << c.instance << " " << c.base << " " << c.effect;
        EXPECT_NEAR(out[1], expected, 1.0);
        // Releasing before the next case keeps this instance out of the next render, so out[0]
        // holds one voice.
        instance->Release();
    }
}

TEST_F(SoundManagerMix, EffectVolumeReachesInstancesAlreadyPlaying)
{
    LoadConstant(1, 44100);
    Start(1);
    mManager.SetVolume(0.25);
    // An instance started at full volume drops to Gain(-1138) once the effect volume becomes 0.25.
    EXPECT_NEAR(Render(1)[0], kSoundLevel * Gain(-1138), 1.0);
}

TEST_F(SoundManagerMix, BaseValuesGoOnlyToNewInstances)
{
    LoadConstant(1, 44100);
    Start(1);
    ASSERT_TRUE(mManager.SetBaseVolume(1, 0.5));
    // The already playing instance keeps its full level; kMaxSounds is the first id outside the
    // table, so both setters refuse it.
    EXPECT_EQ(Render(1)[0], kSoundLevel);
    EXPECT_FALSE(mManager.SetBaseVolume(kMaxSounds, 0.5));
    EXPECT_FALSE(mManager.SetBasePan(kMaxSounds, 0));
}

TEST_F(SoundManagerMix, PanAddsBaseAndInstancePanAndQuietensOneSide)
{
    LoadConstant(1, 44100);
    ASSERT_TRUE(mManager.SetBasePan(1, -500));
    SoundInstance* left = Start(1);
    left->SetPan(-500);
    // Base pan -500 plus instance pan -500 makes -1000, which leaves the left side full and lowers
    // the right by 10 dB: 16000 times 0.316 is about 5060.
    std::vector<std::int16_t> out = Render(1);
    EXPECT_EQ(out[0], kSoundLevel);
    EXPECT_NEAR(out[1], kSoundLevel * Gain(-1000), 1.0);
    left->Release();

    ASSERT_TRUE(mManager.SetBasePan(1, 0));
    SoundInstance* right = Start(1);
    right->SetPan(2000);
    out = Render(1);
    // Pan 2000 lowers the left side by 20 dB, to about 1600, and leaves the right side full.
    EXPECT_NEAR(out[0], kSoundLevel * Gain(-2000), 1.0);
    EXPECT_EQ(out[1], kSoundLevel);
}

TEST_F(SoundManagerMix, PitchStepsChangeHowLongTheSoundLasts)
{
    LoadConstant(1, 441);
    // A 441-frame sound lasts 221 mix frames up an octave and 882 down one; seven steps shrink it
    // to about 295. The 1000-frame render covers the longest case.
    const std::pair<double, std::size_t> cases[] = {{0, 441}, {12, 221}, {-12, 882}, {7, 295}};
    for (const auto& [steps, frames] : cases) {
        SoundInstance* instance = mManager.GetSoundInstance(1);
        instance->AdjustPitch(steps);
        instance->Play(false, false);
        EXPECT_NEAR(double(AudibleFrames(Render(1000))), double(frames), 1.0) << steps;
        instance->Release();
    }
}

TEST_F(SoundManagerMix, LoopingSoundPlaysOnAndAOneShotStops)
{
    LoadConstant(1, 100);
    SoundInstance* loop = Start(1, true);
    // A 100-frame loop fills all 1000 rendered frames, while the one-shot below leaves 900 silent
    // and reports it has stopped.
    EXPECT_EQ(AudibleFrames(Render(1000)), 1000u);
    EXPECT_TRUE(loop->IsPlaying());
    loop->Release();
    EXPECT_FALSE(loop->IsPlaying());

    SoundInstance* once = Start(1);
    EXPECT_EQ(AudibleFrames(Render(1000)), 100u);
    EXPECT_FALSE(once->IsPlaying());
}

TEST_F(SoundManagerMix, ThirtyTwoVoicesMixAndAThirtyThirdWaitsForAFreeChannel)
{
    LoadConstant(1, 44100, 500);
    std::vector<SoundInstance*> instances;
    for (int i = 0; i < kMaxPlayingSounds; ++i)
        instances.push_back(Start(1));
    // Thirty-two voices of 500 sum to 16000, which stays within 16-bit range, so the sum is exact.
    EXPECT_EQ(Render(1)[0], 32 * 500);
    EXPECT_EQ(mManager.GetSoundInstance(1), nullptr);

    instances[5]->Release();
    SoundInstance* next = mManager.GetSoundInstance(1);
    ASSERT_NE(next, nullptr);
    // The new instance holds the freed channel but has not been played, so only 31 voices are
    // heard.
    EXPECT_FALSE(next->IsPlaying());
    EXPECT_EQ(Render(1)[0], 31 * 500);
}

TEST_F(SoundManagerMix, FinishedAutoReleaseInstancesGiveBackTheirChannels)
{
    LoadConstant(1, 10);
    for (int i = 0; i < kMaxPlayingSounds; ++i)
        Start(1, false, true);
    EXPECT_EQ(mManager.GetSoundInstance(1), nullptr);
    // Ten-frame sounds end within 20 frames; their auto-release instances then free every channel,
    // so 32 instances can be taken again.
    Render(20);
    for (int i = 0; i < kMaxPlayingSounds; ++i)
        EXPECT_NE(mManager.GetSoundInstance(1), nullptr) << i;
}

TEST_F(SoundManagerMix, ManagerStopsKeepAutoReleaseSoInstancesAreReclaimed)
{
    LoadConstant(1, 44100);
    LoadConstant(2, 44100);
    SoundInstance* first = Start(1, false, true);
    SoundInstance* other = Start(2, false, true);
    EXPECT_EQ(mManager.FindPlayingInstance(1), first);
    // StopSound affects only id 1, and because that instance was started with auto-release it ends
    // up released; the id 2 instance plays on.
    mManager.StopSound(1);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_TRUE(first->IsReleased());
    EXPECT_EQ(mManager.FindPlayingInstance(1), nullptr);
    EXPECT_TRUE(other->IsPlaying());

    mManager.StopAllSounds();
    EXPECT_TRUE(other->IsReleased());

    // An instance its owner stops is not reclaimed behind its back.
    SoundInstance* owned = Start(1, false, true);
    owned->Stop();
    EXPECT_FALSE(owned->IsReleased());
}

TEST_F(SoundManagerMix, MasterVolumeIsTheMixersLevel)
{
    LoadConstant(1, 44100);
    Start(1);
    mManager.SetMasterVolume(0.5);
    // The master volume is kept as the mixer's integer level, so the value read back is compared
    // with a tolerance.
    EXPECT_EQ(mMixer.MasterLevel(), 32767);
    EXPECT_NEAR(mManager.GetMasterVolume(), 0.5, 1e-4);
    EXPECT_NEAR(Render(1)[0], kSoundLevel / 2, 1.0);
}

TEST_F(SoundManagerMix, LoadingByNameFillsIdsFromTheTopAndFindsLoadedNames)
{
    mFolder.WriteFile("a.wav", AsString(Wav(1, 8000, {1})));
    mFolder.WriteFile("b.wav", AsString(Wav(1, 8000, {1})));
    // Names loaded without an id take the highest free id first, 1023 then 1022, and a name
    // already loaded returns its existing id. The low ids stay free, so GetFreeSoundId answers 0.
    EXPECT_EQ(mManager.LoadSound("a"), 1023);
    EXPECT_EQ(mManager.LoadSound("b"), 1022);
    EXPECT_EQ(mManager.LoadSound("a"), 1023);
    EXPECT_EQ(mManager.GetNumSounds(), 2);
    EXPECT_EQ(mManager.GetFreeSoundId(), 0);

    // Releasing the sound frees its id for instances and counts, and loading the same name takes
    // 1023 again.
    mManager.ReleaseSound(1023);
    EXPECT_EQ(mManager.GetNumSounds(), 1);
    EXPECT_EQ(mManager.GetSoundInstance(1023), nullptr);
    EXPECT_EQ(mManager.LoadSound("a"), 1023);
}

TEST_F(SoundManagerMix, DamagedSoundLeavesItsIdWithoutSound)
{
    mFolder.WriteFile("bad.wav", "RIFF\x10\0\0\0WAVEdata\xFF\xFF\xFF\xFF");
    // A failed load by name returns -1 each time and takes no id, so the sound count stays 0.
    EXPECT_EQ(mManager.LoadSound("bad"), -1);
    EXPECT_EQ(mManager.LoadSound("bad"), -1);
    EXPECT_FALSE(mManager.LoadSound(7, "bad"));
    EXPECT_EQ(mManager.GetSoundInstance(7), nullptr);
    EXPECT_EQ(mManager.GetNumSounds(), 0);
}

TEST_F(SoundManagerMix, IdsOutsideTheTableAreRefused)
{
    mFolder.WriteFile("a.wav", AsString(Wav(1, 8000, {1})));
    // A negative id, the first id past the table and one further past are all refused;
    // ReleaseSound on them must just return.
    for (SoundId id : {-1, kMaxSounds, kMaxSounds + 7}) {
        EXPECT_FALSE(mManager.LoadSound(id, "a")) << id;
        EXPECT_EQ(mManager.GetSoundInstance(id), nullptr) << id;
        mManager.ReleaseSound(id);
    }
}

TEST_F(SoundManagerMix, ReleasedSoundKeepsPlayingInstancesWhole)
{
    LoadConstant(1, 44100);
    SoundInstance* instance = Start(1);
    mManager.ReleaseSounds();
    // Releasing the loaded sounds does not cut off an instance already playing; it still mixes at
    // full level.
    EXPECT_EQ(Render(1)[0], kSoundLevel);
    EXPECT_TRUE(instance->IsPlaying());
}

TEST(SoundManagerWithoutOutput, AnswersEveryCallWithSilence)
{
    // Without a mixer, loading still succeeds and instances still keep their settings, but Play
    // fails and each instance reports itself released. The master volume reads as 1.0.
    DSoundManager manager(nullptr);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(manager.LoadSound(5, "anything"));
    SoundInstance* instance = manager.GetSoundInstance(5);
    ASSERT_NE(instance, nullptr);
    instance->SetVolume(0.5);
    instance->AdjustPitch(3);
    EXPECT_EQ(instance->GetVolume(), 0.5);
    EXPECT_FALSE(instance->Play(false, true));
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());
    EXPECT_EQ(manager.GetMasterVolume(), 1.0);
}
