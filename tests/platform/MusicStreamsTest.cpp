/*
 * Tests the WAV, Vorbis, MP3 and tracker decoders through the shared AudioStream interface. Each
 * stream is opened from bytes in memory, read as interleaved 16-bit samples, and moved with
 * SeekFrame or, for tracker modules, SeekOrder. The fixture helpers build WAV files on the spot,
 * so any header field can be varied. The two compressed formats come from fixture files that hold
 * one known tone. Damaged input must either be refused by Open returning null or decode to no more
 * than the frames asked for.
 */
#include "platform/music/Mp3Stream.h"
#include "platform/music/TrackerStream.h"
#include "platform/music/VorbisStream.h"
#include "platform/music/WavStream.h"

#include "tests/platform/MusicFixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

using namespace music_fixtures;

namespace {

// Reads up to maxFrames in a single Read call and trims the buffer to what came back. The buffer
// is sized in samples (frames times channels) while Read counts frames. For a stereo stream and
// maxFrames 100, 200 slots are made, and a 50-frame file shrinks them to 100. The size returned is
// therefore a sample count, which equals the frame count only for mono.
std::vector<std::int16_t> ReadAll(platform::AudioStream& stream, std::size_t maxFrames)
{
    std::vector<std::int16_t> samples(maxFrames * stream.Format().channels);
    samples.resize(stream.Read(samples.data(), maxFrames) * stream.Format().channels);
    return samples;
}

Bytes FixtureBytes(const std::string& name)
{
    const std::string text = testing_support::TempFolder::ReadFile(testing_support::FixturePath(name));
    return Bytes(text.begin(), text.end());
}

} // namespace

TEST(WavStream, DecodesSixteenAndEightBitPcmToSixteenBit)
{
    const auto stereo = StereoRamp(50);
    auto wav = music::WavStream::Open(Wav(2, 32000, stereo));
    ASSERT_NE(wav, nullptr);
    EXPECT_EQ(wav->Format().channels, 2);
    EXPECT_EQ(wav->Format().sampleRate, 32000);
    EXPECT_EQ(wav->FrameCount(), 50u);
    EXPECT_EQ(ReadAll(*wav, 100), stereo);

    // Eight-bit PCM is unsigned, so each expected value is (byte - 128) * 256: 0x80 gives 0, 0xFF
    // gives 32512 and 0x00 gives -32768.
    auto eightBit = music::WavStream::Open(Riff({FmtChunk(1, 1, 8000, 8), Chunk("data", {0x80, 0xFF, 0x00})}));
    ASSERT_NE(eightBit, nullptr);
    EXPECT_EQ(ReadAll(*eightBit, 10), (std::vector<std::int16_t>{0, 127 * 256, -128 * 256}));
}

TEST(WavStream, DamagedOrUnplayableFilesAreRefusedWithoutReadingPastTheEnd)
{
    const Bytes data = SampleBytes({1, 2, 3, 4});
    struct Case {
        const char* what;
        Bytes file;
        // Every accepted case is mono, so the sample count that ReadAll returns is also the frame
        // count.
        long expectedFrames; // -1: refused
    };
    Bytes truncatedHeader = Wav(1, 8000, {1, 2});
    truncatedHeader.resize(10);
    // The one-byte chunk is followed by a zero pad byte so the next chunk starts on an even
    // offset. A reader that skipped only the stated size would land on the pad instead of the
    // format chunk.
    Bytes oddChunkFirst = Riff({Chunk("junk", {7}), Bytes{0}, FmtChunk(1, 1, 8000, 16), Chunk("data", data)});
    const Case cases[] = {
        {"data before fmt", Riff({Chunk("data", data), FmtChunk(1, 1, 8000, 16)}), -1},
        {"floating-point samples", Riff({FmtChunk(3, 1, 8000, 16), Chunk("data", data)}), -1},
        {"24-bit samples", Riff({FmtChunk(1, 1, 8000, 24), Chunk("data", data)}), -1},
        {"six channels", Riff({FmtChunk(1, 6, 8000, 16), Chunk("data", data)}), -1},
        {"no data chunk", Riff({FmtChunk(1, 1, 8000, 16)}), -1},
        {"cut header", truncatedHeader, -1},
        {"not RIFF", Bytes(64, 'x'), -1},
        {"data claims more than the file holds", Riff({FmtChunk(1, 1, 8000, 16), Chunk("data", data, 1000000)}), 4},
        {"odd chunk padded to even", oddChunkFirst, 4},
    };
    for (const Case& c : cases) {
        auto wav = music::WavStream::Open(c.file);
        if (c.expectedFrames < 0) {
            EXPECT_EQ(wav, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(wav, nullptr) << c.what;
        EXPECT_EQ(long(ReadAll(*wav, 100).size()), c.expectedFrames) << c.what;
    }
}

TEST(WavStream, SeeksWithinItsFrames)
{
    auto wav = music::WavStream::Open(Wav(1, 8000, {1, 2, 3}));
    ASSERT_NE(wav, nullptr);
    // Seeking to frame 2 of 3 leaves only the sample 3. After that read the position is at the
    // end, 3, and a seek to 4 fails without moving it.
    EXPECT_TRUE(wav->SeekFrame(2));
    EXPECT_EQ(ReadAll(*wav, 7), (std::vector<std::int16_t>{3}));
    EXPECT_FALSE(wav->SeekFrame(4));
    EXPECT_EQ(wav->FramePosition(), 3u);
}

namespace {

// The two compressed fixtures hold the same tone: a quarter second (5512
// frames) of 441 Hz at amplitude 16000, 22,050 Hz mono.
struct ToneFixture {
    const char* file;
    // Wrapping both decoders to one signature lets a single loop test them through AudioStream.
    std::function<std::unique_ptr<platform::AudioStream>(Bytes)> open;
};

const ToneFixture kToneFixtures[] = {
    {"music/tone441.ogg", [](Bytes file) { return music::VorbisStream::Open(std::move(file)); }},
    {"music/tone441.mp3", [](Bytes file) { return music::Mp3Stream::Open(std::move(file)); }},
};

} // namespace

TEST(CompressedStreams, DecodeTheToneFromMemory)
{
    for (const ToneFixture& fixture : kToneFixtures) {
        SCOPED_TRACE(fixture.file);
        auto stream = fixture.open(FixtureBytes(fixture.file));
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->Format().channels, 1);
        EXPECT_EQ(stream->Format().sampleRate, 22050);
        EXPECT_EQ(stream->FrameCount(), 5512u);
        const auto samples = ReadAll(*stream, 10000);
        ASSERT_EQ(samples.size(), 5512u);
        // A 441 Hz tone lasting 0.25 s (5512 frames at 22,050 Hz) runs about 110 cycles, crossing
        // zero twice per cycle, hence about 220 sign changes.
        int crossings = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        EXPECT_NEAR(crossings, 220, 4);
        const auto peak = *std::max_element(samples.begin(), samples.end());
        EXPECT_NEAR(peak, 16000, 1500);
        // Only 5512 - 5000 = 512 frames remain after the seek, so the decoder must land on the
        // exact frame.
        EXPECT_TRUE(stream->SeekFrame(5000));
        EXPECT_EQ(stream->FramePosition(), 5000u);
        EXPECT_EQ(ReadAll(*stream, 10000).size(), 512u);
    }
}

TEST(CompressedStreams, DamagedFilesAreRefusedOrEndEarlyWithoutHarm)
{
    for (const ToneFixture& fixture : kToneFixtures) {
        SCOPED_TRACE(fixture.file);
        const Bytes file = FixtureBytes(fixture.file);
        EXPECT_EQ(fixture.open(Bytes()), nullptr);
        EXPECT_EQ(fixture.open(Bytes(file.begin(), file.begin() + 100)), nullptr);
        EXPECT_EQ(fixture.open(Bytes(4000, 0x4F)), nullptr);

        // Every seventh byte from the midpoint is flipped. Open may accept or refuse the result,
        // but an accepted stream must not return more than the 10000 frames asked for.
        Bytes scrambled = file;
        for (std::size_t i = scrambled.size() / 2; i < scrambled.size(); i += 7)
            scrambled[i] ^= 0x5A;
        auto damaged = fixture.open(scrambled);
        if (damaged) {
            EXPECT_LE(ReadAll(*damaged, 10000).size(), 10000u);
        }
        auto shortened = fixture.open(Bytes(file.begin(), file.begin() + file.size() * 3 / 4));
        if (shortened) {
            EXPECT_LT(ReadAll(*shortened, 10000).size(), 5512u);
        }
    }
}

// A frame header followed by noise is no MP3 either; a file cut short still
// plays what it holds, and seeks only within that.
TEST(Mp3Stream, NoiseAfterASyncWordIsHarmlessAndACutFilePlaysWhatItHolds)
{
    Bytes syncThenNoise = {0xFF, 0xFB};
    for (int i = 0; i < 4000; ++i)
        syncThenNoise.push_back(std::uint8_t(i * 37 + 11));
    auto noise = music::Mp3Stream::Open(syncThenNoise);
    if (noise) {
        EXPECT_LE(ReadAll(*noise, 100000).size(), 100000u);
    }
    const Bytes file = FixtureBytes("music/tone441.mp3");
    // Unlike the shared damage test, the cut MP3 must open. It must report between 0 and 5512
    // frames, refuse a seek past that count, and then read exactly that count.
    auto shortened = music::Mp3Stream::Open(Bytes(file.begin(), file.begin() + file.size() * 3 / 4));
    ASSERT_NE(shortened, nullptr);
    EXPECT_GT(shortened->FrameCount(), 0u);
    EXPECT_LT(shortened->FrameCount(), 5512u);
    EXPECT_FALSE(shortened->SeekFrame(6000));
    EXPECT_EQ(ReadAll(*shortened, 10000).size(), shortened->FrameCount());
}

TEST(Mp3Stream, IsKnownByItsTagOrItsFirstFrameHeader)
{
    const Bytes file = FixtureBytes("music/tone441.mp3");
    // An empty ID3v2.3 tag: "ID3", version, flags, and a size of 0.
    Bytes tagged = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};
    // The tag's size field is zero, so the audio starts right after its ten bytes. Detection and
    // decoding must both step over the tag, and the decode still yields all 5512 frames.
    tagged.insert(tagged.end(), file.begin(), file.end());
    EXPECT_TRUE(music::Mp3Stream::LooksLikeMp3(file));
    EXPECT_TRUE(music::Mp3Stream::LooksLikeMp3(tagged));
    EXPECT_FALSE(music::Mp3Stream::LooksLikeMp3(Wav(1, 8000, {1, 2})));
    EXPECT_FALSE(music::Mp3Stream::LooksLikeMp3(FixtureBytes("music/tone441.ogg")));
    EXPECT_FALSE(music::Mp3Stream::LooksLikeMp3(Bytes{0xFF}));

    auto stream = music::Mp3Stream::Open(tagged);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ReadAll(*stream, 10000).size(), 5512u);
}

TEST(TrackerStream, RendersAModuleAndSeeksByOrder)
{
    auto tracker = music::TrackerStream::Open(TrackerModule(2));
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->OrderCount(), 2);
    EXPECT_EQ(tracker->Format().sampleRate, 44100);
    // Two patterns of 64 rows at 6 ticks of 20 ms.
    EXPECT_NEAR(double(tracker->FrameCount()) / 44100.0, 2 * 64 * 0.12, 0.05);
    const auto samples = ReadAll(*tracker, 4410);
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 1000);

    EXPECT_TRUE(tracker->SeekOrder(1, 0));
    EXPECT_EQ(tracker->CurrentOrder(), 1);
    // Orders count from zero, so with two orders, index 2 is already past the end.
    EXPECT_FALSE(tracker->SeekOrder(2, 0));
    EXPECT_FALSE(tracker->SeekOrder(0xFFFF, 0));
}

TEST(TrackerStream, AmplificationZeroIsSilentAndOutOfRangeIsRefused)
{
    auto tracker = music::TrackerStream::Open(TrackerModule(1));
    ASSERT_NE(tracker, nullptr);
    EXPECT_FALSE(tracker->SetAmplification(101));
    EXPECT_EQ(tracker->Amplification(), music::TrackerStream::kUnityAmplification);
    EXPECT_TRUE(tracker->SetAmplification(0));
    const auto samples = ReadAll(*tracker, 4410);
    // Zero amplification must give silence, though samples of magnitude 1 are still accepted.
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return std::abs(s) <= 1; }));
}

TEST(TrackerStream, GarbageIsNoModule)
{
    EXPECT_EQ(music::TrackerStream::Open(Bytes(3000, 0x11)), nullptr);
    EXPECT_EQ(music::TrackerStream::Open(Bytes{}), nullptr);
}
