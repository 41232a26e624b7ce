/*
 * Checks that a stream voice plays a PCM stream into the mixer's output in the right order:
 * straight through, at half rate, looping, after a seek, and when the stream is empty.
 * CountingStream gives each frame its own index as its sample value, so a dropped, repeated or
 * shifted frame shows up as a wrong number. RenderLeft takes the left channel out of the mixer's
 * interleaved stereo output. Each test creates a voice, calls Play, and only then renders.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

using platform::AudioMixer;

namespace {

// A mono stream of frames 0, 1, 2, ... handed out in small uneven pieces, so
// the mixer's read-ahead meets many seams.
class CountingStream : public platform::AudioStream {
public:
    explicit CountingStream(std::uint64_t frames, int rate = 44100) : mFrames(frames), mRate(rate) {}

    platform::PcmFormat Format() const override { return {1, 16, mRate}; }
    bool SeekFrame(std::uint64_t frame) override
    {
        if (frame > mFrames)
            return false;
        mPosition = frame;
        return true;
    }
    std::uint64_t FramePosition() const override { return mPosition; }
    std::uint64_t FrameCount() const override { return mFrames; }
    std::size_t Read(std::int16_t* frames, std::size_t frameCount) override
    {
        // Each read returns the smallest of the frames asked for, 77, and the frames left. For
        // 3000 frames that is 38 reads of 77 and a last read of 74, so the mixer's read-ahead
        // crosses many uneven seams.
        const std::size_t count = std::min<std::uint64_t>({frameCount, 77, mFrames - mPosition});
        for (std::size_t i = 0; i < count; ++i)
            frames[i] = std::int16_t(mPosition + i);
        mPosition += count;
        return count;
    }

private:
    std::uint64_t mFrames;
    int mRate;
    std::uint64_t mPosition = 0;
};

std::vector<std::int16_t> RenderLeft(AudioMixer& mixer, std::size_t frames)
{
    // Render writes two interleaved samples per frame, so the buffer holds frames * 2 values and
    // the left channel is at the even indices.
    std::vector<std::int16_t> out(frames * 2);
    mixer.Render(out.data(), frames);
    std::vector<std::int16_t> left(frames);
    for (std::size_t i = 0; i < frames; ++i)
        left[i] = out[2 * i];
    return left;
}

} // namespace

TEST(AudioStreamVoice, PlaysEveryFrameOnceAcrossReadAheadSeamsThenStops)
{
    AudioMixer mixer;
    auto voice = mixer.CreateStreamVoice(std::make_unique<CountingStream>(3000));
    voice->Play(false);
    // Rendering 100 frames past the stream's 3000 lets the test check what follows the last frame.
    const auto left = RenderLeft(mixer, 3100);
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(left[i], i) << "frame " << i;
    // Once the stream has ended the voice adds silence and stops playing.
    EXPECT_EQ(left[3000], 0);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST(AudioStreamVoice, HalfRateStreamInterpolatesAcrossSeams)
{
    AudioMixer mixer;
    auto voice = mixer.CreateStreamVoice(std::make_unique<CountingStream>(3000, 22050));
    voice->Play(false);
    const auto left = RenderLeft(mixer, 5000);
    // Each 22050 Hz frame spans two output frames. An odd output frame falls midway between two
    // source frames. For example, output 3 lies between source 1 and 2, giving 1.5, which is
    // rounded to 2, that is (3 + 1) / 2.
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(left[i], (i + 1) / 2) << "frame " << i; // halves round away from zero
}

TEST(AudioStreamVoice, LoopingStreamStartsAgainAtItsEnd)
{
    AudioMixer mixer;
    auto voice = mixer.CreateStreamVoice(std::make_unique<CountingStream>(500));
    voice->Play(true);
    const auto left = RenderLeft(mixer, 1600);
    for (int i = 0; i < 1600; ++i)
        ASSERT_EQ(left[i], i % 500) << "frame " << i;
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(AudioStreamVoice, SeekDropsTheReadAheadAndPositionCountsWhatWasHeard)
{
    AudioMixer mixer;
    auto voice = mixer.CreateStreamVoice(std::make_unique<CountingStream>(3000));
    voice->Play(false);
    RenderLeft(mixer, 100);
    // Position counts the frames rendered so far, not the frames the mixer has already read ahead
    // from the stream.
    EXPECT_EQ(voice->Position(), 100u);
    voice->SetPosition(2000);
    // The first frame after SetPosition is 2000, so frames read ahead before the seek are thrown
    // away.
    EXPECT_EQ(RenderLeft(mixer, 3), (std::vector<std::int16_t>{2000, 2001, 2002}));
}

TEST(AudioStreamVoice, EmptyLoopingStreamEndsInsteadOfSpinning)
{
    AudioMixer mixer;
    auto voice = mixer.CreateStreamVoice(std::make_unique<CountingStream>(0));
    voice->Play(true);
    // A looping stream with no frames renders silence and stops, instead of looping forever on an
    // empty read.
    EXPECT_EQ(RenderLeft(mixer, 10), std::vector<std::int16_t>(10, 0));
    EXPECT_FALSE(voice->IsPlaying());
}
