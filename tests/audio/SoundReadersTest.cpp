/*
 * Writes small WAV, AU and Ogg files into the test's folder and checks what ReadWAVFile,
 * ReadAUFile and ReadOggFile make of them: the format each reports, its sample bytes, and a null
 * result for each damaged or unreadable file. The byte builders (Wav, Riff, Chunk, FmtChunk,
 * SampleBytes, Au) come from the included fixtures. The helpers here add a dependency chunk, a
 * prefix cutter and a view of a sound's bytes as 16-bit samples. Each test writes through
 * SoundReaders::Write, which hands back the name, so writing and reading nest in one expression.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "audio/AuReader.h"
#include "audio/OggReader.h"
#include "audio/WavReader.h"
#include "platform/FileSystem.h"
#include "tests/audio/SoundFiles.h"
#include "tests/resources/WorkingFolderTest.h"

using namespace music_fixtures;
using namespace sound_files;

namespace {

class SoundReaders : public testing_support::WorkingFolderTest {
protected:
    // Stores the bytes under the name in mFolder and returns that same name, which the readers
    // then open as it stands.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        mFolder.WriteFile(name, AsString(bytes));
        return name;
    }
};

// Body of a "dep " chunk: the name's length in 2 bytes, the name's bytes, then the 64-bit time in
// two 4-byte parts. For "source.ogg" that is 2 + 10 + 8 = 20 body bytes.
Bytes DepChunk(const std::string& name, platform::FileTime time)
{
    Bytes body;
    PutLe(body, std::uint32_t(name.size()), 2);
    body.insert(body.end(), name.begin(), name.end());
    // The low 32 bits go first and the bits above them second, so the reader must put the time
    // back together in that order.
    PutLe(body, std::uint32_t(time), 4);
    PutLe(body, std::uint32_t(time >> 32), 4);
    return Chunk("dep ", body);
}

// The first size bytes; size must not exceed bytes.size().
Bytes Prefix(const Bytes& bytes, std::size_t size)
{
    return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
}

// Reads the sound's bytes as 16-bit samples in host byte order; with an odd byte count the last
// byte is dropped by the division.
std::vector<std::int16_t> Samples(const platform::SoundBuffer& sound)
{
    std::vector<std::int16_t> samples(sound.Bytes().size() / 2);
    std::memcpy(samples.data(), sound.Bytes().data(), samples.size() * 2);
    return samples;
}

} // namespace

TEST_F(SoundReaders, WavGivesItsFormatAndSamples)
{
    const auto sound = ReadWAVFile(Write("a.wav", Wav(2, 44100, {1, -1, 300, -300})));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Format().channels, 2);
    EXPECT_EQ(sound->Format().sampleRate, 44100);
    EXPECT_EQ(sound->Format().bitsPerSample, 16);
    EXPECT_EQ(Samples(*sound), (std::vector<std::int16_t>{1, -1, 300, -300}));
}

TEST_F(SoundReaders, WavWithoutFormatChunkIs22050HzMono16Bit)
{
    // With no format chunk, three 16-bit samples take 6 bytes, which are three frames at one
    // channel.
    const auto sound = ReadWAVFile(Write("a.wav", Riff({Chunk("data", SampleBytes({7, 8, 9}))})));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Format().channels, 1);
    EXPECT_EQ(sound->Format().sampleRate, 22050);
    EXPECT_EQ(sound->Format().bitsPerSample, 16);
    EXPECT_EQ(sound->FrameCount(), 3u);
}

TEST_F(SoundReaders, WavChunkAfterAnOddSizedOneFollowsWithoutPadding)
{
    // A 3-byte chunk. The format chunk is found right after its third byte; if a pad byte were
    // skipped, the rate would not read as 8000.
    const Bytes odd = Chunk("note", {1, 2, 3});
    const auto sound = ReadWAVFile(Write("a.wav", Riff({odd, FmtChunk(1, 1, 8000, 16), Chunk("data", SampleBytes({5}))})));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Format().sampleRate, 8000);
}

TEST_F(SoundReaders, WavXorChunkUnmasksTheSamples)
{
    // Each data byte is stored XORed with the key in the "xor " chunk. XORing again with 0x5A
    // gives 0x10 and 0x20 back.
    const Bytes masked{0x5A ^ 0x10, 0x5A ^ 0x20};
    // 8-bit samples, so each data byte is one sample and can be checked by index.
    const auto sound = ReadWAVFile(Write("a.wav", Riff({FmtChunk(1, 1, 8000, 8), Chunk("xor ", {0x5A}), Chunk("data", masked)})));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Bytes()[0], 0x10);
    EXPECT_EQ(sound->Bytes()[1], 0x20);
}

TEST_F(SoundReaders, WavDependencyHoldsOnlyWhileTheFileKeepsItsTime)
{
    // A real file gives a real write time for the dependency to match.
    Write("source.ogg", {1, 2, 3});
    platform::FileTime sourceTime = 0;
    ASSERT_TRUE(platform::GetLastWriteTime("source.ogg", sourceTime));
    const Bytes data = Chunk("data", SampleBytes({1}));
    struct Case {
        const char* name;
        platform::FileTime time;
        bool loads;
    };
    // The dependency holds only when the recorded time equals the file's current one. A missing
    // file is accepted with a recorded time of 0 and rejected with the source's time.
    const Case cases[] = {
        {"source.ogg", sourceTime, true},
        {"source.ogg", sourceTime + 1, false},
        {"missing.ogg", 0, true},
        {"missing.ogg", sourceTime, false},
    };
    for (const Case& c : cases) {
        // Each case rewrites a.wav with one dependency chunk before the data.
        const auto sound = ReadWAVFile(Write("a.wav", Riff({DepChunk(c.name, c.time), data})));
        EXPECT_EQ(sound != nullptr, c.loads) << c.name << " " << c.time;
    }
}

TEST_F(SoundReaders, DamagedWavHeadersGiveNoSound)
{
    const Bytes data = Chunk("data", SampleBytes({1, 2}));
    Bytes notWave = Wav(1, 8000, {1});
    // Bytes 8 to 11 hold the RIFF form type; overwriting them keeps a RIFF file of another kind.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    const Bytes full = Wav(1, 8000, {1, 2, 3, 4});
    struct Case {
        const char* what;
        Bytes file;
    };
    // "rate beyond int" stores -5 in the unsigned rate field. "data size past the end" claims 5
    // bytes where 2 follow. "dependency name past the end" claims a 200-byte name with one byte
    // present.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"not WAVE", notWave},
        {"no chunks", Riff({})},
        {"float samples", Riff({FmtChunk(3, 1, 8000, 32), data})},
        {"zero channels", Riff({FmtChunk(1, 0, 8000, 16), data})},
        {"six channels", Riff({FmtChunk(1, 6, 8000, 16), data})},
        {"24-bit", Riff({FmtChunk(1, 2, 8000, 24), data})},
        {"zero rate", Riff({FmtChunk(1, 1, 0, 16), data})},
        {"rate beyond int", Riff({FmtChunk(1, 1, -5, 16), data})},
        {"unknown data size", Riff({FmtChunk(1, 1, 8000, 16), Chunk("data", SampleBytes({1}), 0xFFFFFFFF)})},
        {"data size past the end", Riff({FmtChunk(1, 1, 8000, 16), Chunk("data", SampleBytes({1}), 5)})},
        {"chunk past the end", Riff({Chunk("junk", {}, 0x7FFFFFF0), data})},
        {"truncated format", Riff({Prefix(FmtChunk(1, 1, 8000, 16), 14)})},
        {"truncated samples", Prefix(full, full.size() - 1)},
        {"truncated chunk header", Prefix(full, 40)},
        {"dependency name past the end", Riff({Chunk("dep ", {200, 0, 'a'})})},
    };
    // Every case overwrites the same bad.wav.
    for (const Case& c : cases)
        EXPECT_EQ(ReadWAVFile(Write("bad.wav", c.file)), nullptr) << c.what;
    // A file that was never written.
    EXPECT_EQ(ReadWAVFile("missing.wav"), nullptr);
}

TEST(MuLaw, SegmentsExpandToSixteenBits)
{
    // Byte and expected sample. 0x80 and 0x00 give the same magnitude with opposite signs, and
    // 0xFF and 0x7F both give 0.
    const std::pair<std::uint8_t, std::int16_t> cases[] = {
        {0x80, 31616}, {0x00, -31616}, {0xFF, 0}, {0x7F, 0}, {0xF0, 120}, {0x70, -120}, {0xA0, 7808}, {0x9F, 8064},
    };
    for (const auto& [byte, sample] : cases)
        EXPECT_EQ(MuLawToLinear(byte), sample) << int(byte);
}

TEST_F(SoundReaders, AuMuLawExpandsAndLinearBecomesUnsigned)
{
    // Encoding 1 is expanded to 16 bits, one sample per byte.
    const auto muLaw = ReadAUFile(Write("a.au", Au({.encoding = 1, .sampleRate = 8000}, {0x80, 0x00, 0xFF})));
    ASSERT_NE(muLaw, nullptr);
    EXPECT_EQ(muLaw->Format().bitsPerSample, 16);
    EXPECT_EQ(muLaw->Format().sampleRate, 8000);
    EXPECT_EQ(Samples(*muLaw), (std::vector<std::int16_t>{31616, -31616, 0}));

    // Signed bytes on the file: 0 is the centre, which unsigned data keeps at 128.
    const auto linear = ReadAUFile(Write("b.au", Au({.encoding = 2, .channels = 2}, {0x00, 0x7F, 0x80, 0xFF})));
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->Format().bitsPerSample, 8);
    EXPECT_EQ(linear->Format().channels, 2);
    // Flipping the top bit turns the signed bytes 0x00, 0x7F, 0x80, 0xFF into the unsigned 0x80,
    // 0xFF, 0x00, 0x7F.
    EXPECT_EQ(std::vector<std::uint8_t>(linear->Bytes().begin(), linear->Bytes().end()),
              (std::vector<std::uint8_t>{0x80, 0xFF, 0x00, 0x7F}));
}

TEST_F(SoundReaders, AuDataStartsAtItsOffset)
{
    // Two data bytes placed at offset 40 give two frames, so the reader starts at the header's
    // offset.
    const auto sound = ReadAUFile(Write("a.au", Au({.dataOffset = 40}, {0xFF, 0xFF})));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->FrameCount(), 2u);
}

TEST_F(SoundReaders, DamagedAuHeadersGiveNoSound)
{
    const Bytes data{1, 2, 3, 4};
    Bytes wrongMagic = Au({}, data);
    // Changes the second byte of the magic number.
    wrongMagic[1] = 'S';
    Bytes offsetPastEnd = Au({}, data);
    // In the AU format the data offset is a big-endian field starting at byte 4, so this sets its
    // top byte and points the offset far past the file.
    offsetPastEnd[4] = 0xFF;
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"wrong magic", wrongMagic},
        {"truncated header", Prefix(Au({}, data), 20)},
        {"16-bit linear", Au({.encoding = 3}, data)},
        {"zero channels", Au({.channels = 0}, data)},
        {"three channels", Au({.channels = 3}, data)},
        {"channels beyond int", Au({.channels = 0xFFFFFFFF}, data)},
        {"zero rate", Au({.sampleRate = 0}, data)},
        {"rate beyond int", Au({.sampleRate = 0x80000000}, data)},
        {"unknown size", Au({.dataSize = 0xFFFFFFFF}, data)},
        {"size past the end", Au({.dataSize = 5}, data)},
        {"offset past the end", offsetPastEnd},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAUFile(Write("bad.au", c.file)), nullptr) << c.what;
}

TEST_F(SoundReaders, OggDecodesToSixteenBitPcm)
{
    // Read by the program path of the fixture, not from the test's folder.
    const auto sound = ReadOggFile(testing_support::FixtureProgramPath("sounds/beep.ogg"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Format().channels, 1);
    EXPECT_EQ(sound->Format().sampleRate, 22050);
    EXPECT_EQ(sound->Format().bitsPerSample, 16);
    // 2205 frames at 22050 Hz is a tenth of a second.
    EXPECT_EQ(sound->FrameCount(), 2205u);
    const std::vector<std::int16_t> samples = Samples(*sound);
    // A peak above 8000 shows decoded audio, not silence.
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 8000);
}

// The last page, the only one that tells the stream's length, fails its
// checksum: the length reads as no samples, and the sound is an empty one.
TEST_F(SoundReaders, OggWhoseLengthReadsAsNoSamplesGivesAnEmptySound)
{
    const std::string good = testing_support::TempFolder::ReadFile(testing_support::FixturePath("sounds/beep.ogg"));
    Bytes bytes(good.begin(), good.end());
    // Flips the lowest bit of the file's last byte, which lies in the last page.
    bytes.back() ^= 0x01;
    const auto sound = ReadOggFile(Write("no-length.ogg", bytes));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->FrameCount(), 0u);
}

TEST_F(SoundReaders, DamagedOggFilesGiveNoSound)
{
    const std::string good = testing_support::TempFolder::ReadFile(testing_support::FixturePath("sounds/beep.ogg"));
    const Bytes bytes(good.begin(), good.end());
    Bytes scrambled = bytes;
    // Every seventh byte from offset 100 on is XORed with 0x5A; the first 100 bytes stay as they
    // were.
    for (std::size_t i = 100; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5A;
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"headers only", Prefix(bytes, 60)},
        {"cut in the audio", Prefix(bytes, bytes.size() / 2)},
        {"scrambled", scrambled},
        {"not Ogg", Bytes(500, 0x33)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadOggFile(Write("bad.ogg", c.file)), nullptr) << c.what;
}
