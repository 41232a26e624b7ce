/*
 * Drives MusicLibrary with no sound device and pulls mixed 16-bit stereo output from its mixer by
 * hand. This lets each test compare exact samples against what it loaded. The tests load streams
 * from memory, play them, and check the rendered samples, IsActive state, byte positions and
 * LastError. They cover layered volumes, pan, seeking, looping, teardown after Free, and MP3 input
 * that is recognised by its bytes.
 */
#include "platform/music/MusicLibrary.h"

#include "tests/platform/MusicFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace music_fixtures;

namespace {

// The library on a mixer that plays nowhere, rendered by hand to hear it.
class MusicLibraryOffline : public ::testing::Test {
protected:
    // BASS_DEVICE_NOSOUND keeps the output off any device, so the tests hear it only through
    // Render.
    void SetUp() override { ASSERT_TRUE(mLibrary.Init(BASS_DEVICE_NOSOUND)); }

    // The first argument marks the data as in memory; the offset is 0 and the length is the whole
    // file.
    HSTREAM Load(const Bytes& file) { return mLibrary.CreateStream(true, file.data(), 0, file.size(), 0); }

    std::vector<std::int16_t> Render(std::size_t frames)
    {
        // Two samples per frame, interleaved left then right.
        std::vector<std::int16_t> out(frames * 2);
        mLibrary.Mixer()->Render(out.data(), frames);
        return out;
    }

    music::MusicLibrary mLibrary;
};

Bytes ConstantStereo(std::int16_t left, std::int16_t right, int frames)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(left);
        samples.push_back(right);
    }
    return Wav(2, 44100, samples);
}

} // namespace

TEST_F(MusicLibraryOffline, StreamPlaysItsSamples)
{
    const HSTREAM stream = Load(Wav(2, 44100, StereoRamp(100)));
    ASSERT_TRUE(mLibrary.Play(stream, true));
    // The 100-frame stream is rendered across two calls of 50 and 60 frames, so it is still
    // playing after the first call.
    auto out = Render(50);
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_PLAYING);
    const auto rest = Render(60);
    // Only the 50 frames (100 samples) that remain of the stream are taken from the second render.
    // The last 10 frames (20 samples) must be silence once it has stopped.
    out.insert(out.end(), rest.begin(), rest.begin() + 100);
    EXPECT_EQ(out, StereoRamp(100));
    EXPECT_EQ(std::vector<std::int16_t>(rest.begin() + 100, rest.end()), std::vector<std::int16_t>(20, 0));
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(MusicLibraryOffline, ChannelVolumeGlobalVolumeAndOutputVolumeMultiply)
{
    const HSTREAM stream = Load(ConstantStereo(20000, -20000, 1000));
    mLibrary.Play(stream, true);
    struct Case {
        DWORD streamGlobal;
        int channelPercent;
        DWORD outputPercent;
        double gain;
    };
    // Each row gives the stream global volume (0 to 10000), the channel volume percent and the
    // output volume percent. The expected gain is their product; for example 10000, 85, 50 gives
    // 1.0 × 0.85 × 0.5 = 0.425.
    const Case cases[] = {{10000, 100, 100, 1.0}, {4000, 100, 100, 0.4}, {4000, 50, 100, 0.2},
                          {10000, 85, 50, 0.425}, {10000, 0, 100, 0.0}, {0, 100, 100, 0.0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(mLibrary.SetConfig(BASS_CONFIG_GVOL_STREAM, c.streamGlobal));
        ASSERT_TRUE(mLibrary.SetAttributes(stream, BASS_KEEP_FREQUENCY, c.channelPercent, BASS_KEEP_PAN));
        ASSERT_TRUE(mLibrary.SetVolume(c.outputPercent));
        const auto out = Render(1);
        // Levels pass through hundredths of a decibel: within 0.2 %.
        EXPECT_NEAR(out[0], 20000 * c.gain, 40.0) << c.streamGlobal << " " << c.channelPercent;
        EXPECT_NEAR(out[1], -20000 * c.gain, 40.0) << c.streamGlobal << " " << c.channelPercent;
    }
}

TEST_F(MusicLibraryOffline, MusicGlobalVolumeLeavesStreamsAlone)
{
    const HSTREAM stream = Load(ConstantStereo(10000, 10000, 100));
    mLibrary.Play(stream, true);
    // Sets the music global volume to 0. The stream global volume stays at its full 10000, and
    // streams still render at full level.
    ASSERT_TRUE(mLibrary.SetGlobalVolumes(0, 40, -1));
    EXPECT_EQ(mLibrary.GetConfig(BASS_CONFIG_GVOL_MUSIC), 0u);
    EXPECT_EQ(mLibrary.GetConfig(BASS_CONFIG_GVOL_STREAM), 10000u);
    EXPECT_NEAR(Render(1)[0], 10000, 20.0);
    // 10000 is the top of the stream global range and 101 is above a percentage, so both settings
    // are refused.
    EXPECT_FALSE(mLibrary.SetConfig(BASS_CONFIG_GVOL_STREAM, 10001));
    EXPECT_FALSE(mLibrary.SetGlobalVolumes(101, 0, 0));
}

TEST_F(MusicLibraryOffline, PanMovesTheStreamToOneSide)
{
    const HSTREAM stream = Load(ConstantStereo(10000, 10000, 100));
    mLibrary.Play(stream, true);
    // Pan -100 sends everything left: the left channel keeps 10000 and the right falls to 0.
    ASSERT_TRUE(mLibrary.SetAttributes(stream, BASS_KEEP_FREQUENCY, BASS_KEEP_VOLUME, -100));
    auto out = Render(1);
    EXPECT_EQ(out[0], 10000);
    EXPECT_EQ(out[1], 0);
    // Pan 50 roughly halves the left channel and leaves the right at full level.
    ASSERT_TRUE(mLibrary.SetAttributes(stream, BASS_KEEP_FREQUENCY, BASS_KEEP_VOLUME, 50));
    out = Render(1);
    EXPECT_NEAR(out[0], 5000, 10.0);
    EXPECT_EQ(out[1], 10000);
}

TEST_F(MusicLibraryOffline, BytePositionsSeekStreamsAndRestartRewinds)
{
    const HSTREAM stream = Load(Wav(2, 44100, StereoRamp(100)));
    // Positions are in bytes: frame 40 of 16-bit stereo is 40 × 4 = 160, and the ramp sample there
    // is 40 × 10 = 400.
    ASSERT_TRUE(mLibrary.SetPosition(stream, 40 * 4));
    EXPECT_EQ(mLibrary.Position(stream), 160u);
    // Playing with false keeps the seeked position; playing with true later rewinds to frame 0,
    // whose sample is 0.
    mLibrary.Play(stream, false);
    EXPECT_EQ(Render(1)[0], 400);
    // Frame 101 lies past the 100-frame stream, so the seek is refused.
    EXPECT_FALSE(mLibrary.SetPosition(stream, 101 * 4));
    EXPECT_EQ(music::MusicLibrary::LastError(), BASS_ERROR_POSITION);
    mLibrary.Play(stream, true);
    EXPECT_EQ(Render(1)[0], 0);
}

TEST_F(MusicLibraryOffline, LoopFlagDecidesWhetherAStreamStartsOver)
{
    const HSTREAM stream = Load(Wav(2, 44100, StereoRamp(10)));
    ASSERT_TRUE(mLibrary.SetFlags(stream, BASS_SAMPLE_LOOP));
    mLibrary.Play(stream, true);
    auto out = Render(25);
    // With looping on, 25 frames of a 10-frame ramp wrap twice. Sample index 24 is frame 12, which
    // is frame 2 of the second pass, with value 20.
    EXPECT_EQ(out[2 * 12], 20);
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_PLAYING);
    ASSERT_TRUE(mLibrary.SetFlags(stream, 0));
    // With looping cleared, the resumed stream has only 5 frames left and stops within the next
    // 25.
    mLibrary.Play(stream, false);
    Render(25);
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(MusicLibraryOffline, StoppedOutputStillAnswersAndFreeEndsEverything)
{
    // Stop and Start succeed even without a device. After Free the mixer is gone, and both a
    // second Free and a stream load report BASS_ERROR_INIT.
    EXPECT_TRUE(mLibrary.Stop());
    EXPECT_TRUE(mLibrary.Start());
    ASSERT_TRUE(mLibrary.Free());
    EXPECT_EQ(mLibrary.Mixer(), nullptr);
    EXPECT_FALSE(mLibrary.Free());
    EXPECT_EQ(music::MusicLibrary::LastError(), BASS_ERROR_INIT);
    const Bytes wav = Wav(2, 44100, StereoRamp(10));
    EXPECT_EQ(mLibrary.CreateStream(true, wav.data(), 0, wav.size(), 0), 0u);
    EXPECT_EQ(music::MusicLibrary::LastError(), BASS_ERROR_INIT);
}

// MP3 is told from the other streams by its bytes, and then plays as they do.
TEST_F(MusicLibraryOffline, Mp3StreamPlaysPausesSeeksLoopsAndFollowsItsVolume)
{
    const std::string text = testing_support::TempFolder::ReadFile(testing_support::FixturePath("music/tone441.mp3"));
    const HSTREAM stream = Load(Bytes(text.begin(), text.end()));
    ASSERT_NE(stream, 0u);
    // 5512 frames of 16-bit mono take 11,024 bytes.
    EXPECT_EQ(mLibrary.Length(stream), 5512u * 2) << "bytes of 16-bit mono";
    // Returns the largest absolute sample value in a freshly rendered block of the given size.
    const auto loudness = [this](std::size_t frames) {
        const auto out = Render(frames);
        return std::abs(*std::max_element(out.begin(), out.end(), [](std::int16_t a, std::int16_t b) {
            return std::abs(a) < std::abs(b);
        }));
    };

    mLibrary.Play(stream, true);
    EXPECT_GT(loudness(1000), 8000);
    ASSERT_TRUE(mLibrary.Pause(stream));
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_PAUSED);
    // A paused stream adds nothing to the mix.
    EXPECT_EQ(loudness(100), 0);
    ASSERT_TRUE(mLibrary.SetAttributes(stream, BASS_KEEP_FREQUENCY, 0, BASS_KEEP_PAN));
    // Resumed at volume 0, only near-silence may come through.
    mLibrary.Play(stream, false);
    EXPECT_LT(loudness(100), 40) << "at volume 0";
    ASSERT_TRUE(mLibrary.SetAttributes(stream, BASS_KEEP_FREQUENCY, 100, BASS_KEEP_PAN));

    // 5000 frames × 2 bytes = 10,000; 6000 frames lies past the 5512-frame end and is refused.
    ASSERT_TRUE(mLibrary.SetPosition(stream, 5000 * 2));
    EXPECT_EQ(mLibrary.Position(stream), 10000u);
    EXPECT_FALSE(mLibrary.SetPosition(stream, 6000 * 2));
    // 512 frames at 22,050 Hz are over within 1100 at 44,100.
    Render(1100);
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_STOPPED);

    ASSERT_TRUE(mLibrary.SetFlags(stream, BASS_SAMPLE_LOOP));
    mLibrary.Play(stream, true);
    // At 22,050 Hz the stream's 5512 frames last about 11,024 output frames, so it can only still
    // be playing after 15,000 if it looped.
    Render(15000);
    EXPECT_EQ(mLibrary.IsActive(stream), BASS_ACTIVE_PLAYING) << "looped past its end";
    EXPECT_GT(loudness(1000), 8000);

    const Bytes damaged(text.begin(), text.begin() + 100);
    // The first 100 bytes alone are refused with BASS_ERROR_FORMAT.
    EXPECT_EQ(Load(damaged), 0u);
    EXPECT_EQ(music::MusicLibrary::LastError(), BASS_ERROR_FORMAT);
}
