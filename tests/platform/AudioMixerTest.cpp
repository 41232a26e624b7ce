/*
 * Tests the software mixer. Voices are made from SoundBuffers, and Render writes interleaved
 * stereo 16-bit frames, left first. The tests cover volume and pan in hundredths of a decibel,
 * frequency resampling with interpolation, looping, stop and resume, summing with clipping, the
 * master level and the level conversion helpers. The helpers build buffers from int16 samples and
 * count the leading non-zero frames on the left channel.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using platform::AudioMixer;
using platform::PcmFormat;
using platform::SoundBuffer;
using platform::Voice;

namespace {

std::shared_ptr<const SoundBuffer> MakeBuffer(const PcmFormat& format, const std::vector<std::int16_t>& samples)
{
    // The buffer size is in bytes, two per 16-bit sample.
    std::shared_ptr<SoundBuffer> buffer = SoundBuffer::Create(format, samples.size() * 2);
    std::memcpy(buffer->Bytes().data(), samples.data(), samples.size() * 2);
    return buffer;
}

std::shared_ptr<const SoundBuffer> ConstantMono(std::int16_t value, std::size_t frames, int rate = 44100)
{
    // At the default 44100 the tests expect one source frame per rendered frame.
    return MakeBuffer({1, 16, rate}, std::vector<std::int16_t>(frames, value));
}

// A rising ramp 0, 100, 200, ... so resampling and positions are visible.
std::shared_ptr<const SoundBuffer> RampMono(std::size_t frames, int rate)
{
    std::vector<std::int16_t> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = std::int16_t(i * 100);
    return MakeBuffer({1, 16, rate}, samples);
}

std::vector<std::int16_t> Render(AudioMixer& mixer, std::size_t frames)
{
    // Two samples per frame, left then right.
    std::vector<std::int16_t> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
}

// How many leading frames are not silent on the left channel.
std::size_t SoundingFrames(const std::vector<std::int16_t>& out)
{
    std::size_t frames = 0;
    // Stops at the first zero on the left channel, at index frames × 2.
    while (frames * 2 < out.size() && out[frames * 2] != 0)
        ++frames;
    return frames;
}

} // namespace

TEST(AudioMixer, VolumeInHundredthsOfDecibelScalesTheSamples)
{
    struct Case {
        int volume;
        double gain;
    };
    // The gain is 10^(volume/2000): -600 gives about 0.501187, so 20000 becomes about 10024.
    // -10000 is full silence rather than 10^-5.
    const Case cases[] = {{0, 1.0}, {-600, 0.501187}, {-2000, 0.1}, {-4000, 0.01}, {-10000, 0.0}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto voice = mixer.CreateVoice(ConstantMono(20000, 64));
        ASSERT_TRUE(voice->SetVolume(c.volume));
        voice->Play(false);
        const auto out = Render(mixer, 8);
        EXPECT_NEAR(out[0], 20000 * c.gain, 1.0) << "volume " << c.volume;
        EXPECT_NEAR(out[1], 20000 * c.gain, 1.0) << "volume " << c.volume;
    }
}

TEST(AudioMixer, NegativePanAttenuatesTheRightAndPositiveTheLeft)
{
    struct Case {
        int pan;
        double left;
        double right;
    };
    // Pan only cuts the opposite channel: -2000 leaves the left at full and brings the right down
    // to 0.1.
    const Case cases[] = {{0, 1.0, 1.0}, {-2000, 1.0, 0.1}, {2000, 0.1, 1.0}, {-10000, 1.0, 0.0}, {10000, 0.0, 1.0}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto voice = mixer.CreateVoice(ConstantMono(20000, 64));
        ASSERT_TRUE(voice->SetPan(c.pan));
        voice->Play(false);
        const auto out = Render(mixer, 8);
        EXPECT_NEAR(out[0], 20000 * c.left, 1.0) << "pan " << c.pan;
        EXPECT_NEAR(out[1], 20000 * c.right, 1.0) << "pan " << c.pan;
    }
}

TEST(AudioMixer, OutOfRangeSettingsAreRefusedAndKeepTheOldValue)
{
    AudioMixer mixer;
    auto voice = mixer.CreateVoice(ConstantMono(1000, 16, 22050));
    ASSERT_TRUE(voice->SetVolume(-300));
    ASSERT_TRUE(voice->SetPan(500));
    ASSERT_TRUE(voice->SetFrequency(30000));
    // Rejected: volume outside -10000..0, pan outside ±10000, frequency outside 100..100000. Each
    // refused call returns false and keeps the value set before.
    EXPECT_FALSE(voice->SetVolume(1));
    EXPECT_FALSE(voice->SetVolume(-10001));
    EXPECT_FALSE(voice->SetPan(10001));
    EXPECT_FALSE(voice->SetPan(-10001));
    EXPECT_FALSE(voice->SetFrequency(99));
    EXPECT_FALSE(voice->SetFrequency(100001));
    EXPECT_EQ(voice->Volume(), -300);
    EXPECT_EQ(voice->Pan(), 500);
    EXPECT_EQ(voice->Frequency(), 30000u);
    // Frequency 0 means the source's own rate, here 22050.
    EXPECT_TRUE(voice->SetFrequency(0));
    EXPECT_EQ(voice->Frequency(), 22050u);
}

TEST(AudioMixer, PlaybackRateDecidesHowLongASoundLasts)
{
    struct Case {
        int sourceRate;
        std::uint32_t frequency; // 0: the source's own
        std::size_t expectedFrames;
    };
    // 100 source frames; the first is silent (the ramp starts at 0).
    const Case cases[] = {{44100, 0, 99}, {22050, 0, 199}, {44100, 88200, 49}, {11025, 0, 399}, {44100, 22050, 199}};
    for (const Case& c : cases) {
        AudioMixer mixer;
        auto voice = mixer.CreateVoice(RampMono(100, c.sourceRate));
        voice->SetFrequency(c.frequency);
        voice->Play(false);
        auto out = Render(mixer, 1000);
        // Drops the first frame, whose sample is 0, or SoundingFrames would count nothing.
        out.erase(out.begin(), out.begin() + 2); // skip the silent first frame
        EXPECT_NEAR(double(SoundingFrames(out)), double(c.expectedFrames), 1.0)
            << "rate " << c.sourceRate << " frequency " << c.frequency;
        EXPECT_FALSE(voice->IsPlaying());
    }
}

TEST(AudioMixer, HalfRateInterpolatesBetweenSourceFrames)
{
    AudioMixer mixer;
    auto voice = mixer.CreateVoice(RampMono(10, 22050));
    voice->Play(false);
    const auto out = Render(mixer, 8);
    // At half rate each output frame advances half a source frame, so it interpolates linearly:
    // between 0 and 100 gives 50.
    const std::int16_t expected[] = {0, 50, 100, 150, 200, 250, 300, 350};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[2 * i], expected[i]) << "frame " << i;
}

TEST(AudioMixer, LoopingVoiceWrapsAndKeepsPlaying)
{
    AudioMixer mixer;
    auto voice = mixer.CreateVoice(RampMono(10, 44100));
    voice->Play(true);
    const auto out = Render(mixer, 35);
    for (int i = 0; i < 35; ++i)
        ASSERT_EQ(out[2 * i], (i % 10) * 100) << "frame " << i;
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(AudioMixer, StopHoldsThePositionAndPlayResumesFromIt)
{
    AudioMixer mixer;
    auto voice = mixer.CreateVoice(RampMono(100, 44100));
    voice->Play(false);
    Render(mixer, 30);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    // Stopped after 30 rendered frames, it holds position 30 and renders silence. Resuming plays
    // 30 × 100 = 3000.
    EXPECT_EQ(voice->Position(), 30u);
    const auto silent = Render(mixer, 10);
    EXPECT_EQ(silent, std::vector<std::int16_t>(20, 0));
    voice->Play(false);
    EXPECT_EQ(Render(mixer, 1)[0], 3000);
    voice->SetPosition(0);
    // After SetPosition(0), the second frame's left sample (index 2) is source frame 1, or 100.
    EXPECT_EQ(Render(mixer, 2)[2], 100);
}

TEST(AudioMixer, EightBitAndStereoSamplesAreWidenedPerChannel)
{
    AudioMixer mixer;
    std::shared_ptr<SoundBuffer> eightBit = SoundBuffer::Create({1, 8, 44100}, 2);
    eightBit->Bytes()[0] = 0xFF;
    eightBit->Bytes()[1] = 0x00;
    auto mono = mixer.CreateVoice(eightBit);
    mono->Play(false);
    const auto monoOut = Render(mixer, 2);
    // 8-bit samples are unsigned and centred on 128, widened by 256: 0xFF becomes 127 × 256 and
    // 0x00 becomes -128 × 256. Mono goes to both channels.
    EXPECT_EQ(monoOut, (std::vector<std::int16_t>{127 * 256, 127 * 256, -128 * 256, -128 * 256}));

    auto stereo = mixer.CreateVoice(MakeBuffer({2, 16, 44100}, {1000, -2000, 1000, -2000}));
    stereo->Play(false);
    const auto stereoOut = Render(mixer, 2);
    EXPECT_EQ(stereoOut, (std::vector<std::int16_t>{1000, -2000, 1000, -2000}));
}

TEST(AudioMixer, VoicesAddUpAndClipInsteadOfWrapping)
{
    AudioMixer mixer;
    auto first = mixer.CreateVoice(ConstantMono(20000, 8));
    auto second = mixer.CreateVoice(ConstantMono(20000, 8));
    auto third = mixer.CreateVoice(ConstantMono(-5000, 8));
    third->Play(false);
    first->Play(false);
    // 20000 + -5000 = 15000. Adding the second voice gives 35000, which clips to 32767.
    EXPECT_EQ(Render(mixer, 1)[0], 15000);
    second->Play(false);
    EXPECT_EQ(Render(mixer, 1)[0], 32767);
}

TEST(AudioMixer, MasterLevelScalesTheWholeMix)
{
    AudioMixer mixer;
    EXPECT_EQ(mixer.MasterLevel(), AudioMixer::kFullMasterLevel);
    mixer.SetMasterLevel(0x8000);
    auto voice = mixer.CreateVoice(ConstantMono(20000, 8));
    voice->Play(false);
    // Level 0x8000 halves the mix, so 20000 becomes 10000. Level 0 silences it.
    EXPECT_NEAR(Render(mixer, 1)[0], 10000, 1.0);
    mixer.SetMasterLevel(0);
    EXPECT_EQ(Render(mixer, 1)[0], 0);
}

TEST(AudioMixer, UnplayableFormatsGiveNoBuffer)
{
    // Three channels, 24-bit samples and rate 0 are each refused, and a null buffer gives no
    // voice.
    EXPECT_EQ(SoundBuffer::Create({3, 16, 44100}, 6), nullptr);
    EXPECT_EQ(SoundBuffer::Create({1, 24, 44100}, 6), nullptr);
    EXPECT_EQ(SoundBuffer::Create({1, 16, 0}, 6), nullptr);
    AudioMixer mixer;
    EXPECT_EQ(mixer.CreateVoice(nullptr), nullptr);
}

TEST(AudioMixer, VoiceMayOutliveItsMixer)
{
    std::unique_ptr<Voice> voice;
    {
        AudioMixer mixer;
        voice = mixer.CreateVoice(ConstantMono(1000, 8));
    }
    // After its mixer is destroyed, the voice still accepts Play and reports playing.
    voice->Play(true);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST(AudioMixer, LevelConversionsRoundTrip)
{
    EXPECT_EQ(platform::GainToHundredthsDb(1.0), 0);
    // 20·log10(0.5) ≈ -6.02 dB, or -602 hundredths. Zero and tiny gains map to kSilentVolume, and
    // kSilentVolume maps back to exactly 0.
    EXPECT_EQ(platform::GainToHundredthsDb(0.5), -602);
    EXPECT_EQ(platform::GainToHundredthsDb(0.0), platform::kSilentVolume);
    EXPECT_EQ(platform::GainToHundredthsDb(1e-9), platform::kSilentVolume);
    EXPECT_DOUBLE_EQ(platform::HundredthsDbToGain(-2000), 0.1);
    EXPECT_EQ(platform::HundredthsDbToGain(platform::kSilentVolume), 0.0);
}
