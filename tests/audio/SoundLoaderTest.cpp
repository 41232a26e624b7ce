/*
 * Tests LoadSoundFile and CachedSoundPath with sources in a working folder and a separate
 * application data folder, under whose "cached" folder decoded non-WAV sources are written as WAV
 * files. SetUp points the application data folder at a temporary folder and TearDown clears it
 * again, so other tests never write a cache. The tests check that a cache is written once and then
 * read even when the source is damaged. They also cover AU sources being cached while WAV sources
 * are not, a truncated cache being rewritten, failed loads leaving no cache, and which names get a
 * cache path.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/PathUtils.h"
#include "audio/SoundCache.h"
#include "audio/SoundLoader.h"
#include "tests/audio/SoundFiles.h"
#include "tests/resources/WorkingFolderTest.h"

using namespace music_fixtures;
using namespace sound_files;

namespace {

// Runs in a working folder with its own application data folder, as the
// program does.
class SoundLoader : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        // Slashed gives the folder with a trailing separator, which CachedSoundPath prepends
        // directly, as the expected path in the path test shows.
        SetAppDataFolder(mDataFolder.Slashed());
    }
    void TearDown() override
    {
        SetAppDataFolder("");
        WorkingFolderTest::TearDown();
    }

    void CopyFixture(const std::string& fixture, const std::string& name)
    {
        mFolder.WriteFile(name, testing_support::TempFolder::ReadFile(testing_support::FixturePath(fixture)));
    }
    std::filesystem::path CacheFile(const std::string& name) const
    {
        // The cache keeps the sound's relative name, folders included, under "cached", with .wav
        // added.
        return mDataFolder.Path() / "cached" / (name + ".wav");
    }

    testing_support::TempFolder mDataFolder;
};

std::vector<std::uint8_t> SampleData(const platform::SoundBuffer& sound)
{
    // Copies the sample bytes so buffers from two loads can be compared by value.
    return {sound.Bytes().begin(), sound.Bytes().end()};
}

} // namespace

TEST_F(SoundLoader, DecodedSoundIsCachedOnceAndTheNextRunReadsTheCache)
{
    CopyFixture("sounds/beep.ogg", "sounds/beep.ogg");
    const auto decoded = LoadSoundFile("sounds/beep");
    ASSERT_NE(decoded, nullptr);
    ASSERT_TRUE(std::filesystem::exists(CacheFile("sounds/beep")));
    const std::string cache = testing_support::TempFolder::ReadFile(CacheFile("sounds/beep"));
    // The cache is a 44-byte WAV header followed by exactly the decoded sample bytes.
    EXPECT_EQ(cache.size(), 44 + decoded->Bytes().size());

    // With the source gone bad, only the cache can give the same sound.
    mFolder.WriteFile("sounds/beep.ogg", "damaged");
    const auto cached = LoadSoundFile("sounds/beep");
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(SampleData(*cached), SampleData(*decoded));
    EXPECT_EQ(cached->Format().sampleRate, 22050);
    EXPECT_EQ(cached->Format().channels, 1);
    // Reading from the cache leaves the cache file byte for byte unchanged.
    EXPECT_EQ(testing_support::TempFolder::ReadFile(CacheFile("sounds/beep")), cache);
}

TEST_F(SoundLoader, AuIsCachedAndAWavSourceIsNot)
{
    mFolder.WriteFile("bell.au", AsString(Au({}, {0x80, 0x00})));
    ASSERT_NE(LoadSoundFile("bell"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(CacheFile("bell")));

    mFolder.WriteFile("both.wav", AsString(Wav(1, 8000, {1, 2})));
    CopyFixture("sounds/beep.ogg", "both.ogg");
    const auto both = LoadSoundFile("both");
    ASSERT_NE(both, nullptr);
    // With both.wav and both.ogg present, the WAV is used (8000 Hz, not the Ogg's 22050), and
    // nothing is cached.
    EXPECT_EQ(both->Format().sampleRate, 8000);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("both")));
}

TEST_F(SoundLoader, DamagedCacheFallsBackToTheSourceAndIsRewritten)
{
    CopyFixture("sounds/beep.ogg", "beep.ogg");
    const auto decoded = LoadSoundFile("beep");
    ASSERT_NE(decoded, nullptr);
    const std::string cache = testing_support::TempFolder::ReadFile(CacheFile("beep"));
    // Cutting the cache in half makes it unreadable, so the loader decodes the source again and
    // writes the same cache back.
    mDataFolder.WriteFile("cached/beep.wav", cache.substr(0, cache.size() / 2));

    const auto reloaded = LoadSoundFile("beep");
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(SampleData(*reloaded), SampleData(*decoded));
    EXPECT_EQ(testing_support::TempFolder::ReadFile(CacheFile("beep")), cache);
}

TEST_F(SoundLoader, MissingOrDamagedSourcesGiveNoSound)
{
    mFolder.WriteFile("bad.wav", "RIFF....WAVE");
    mFolder.WriteFile("bad.ogg", "OggS and nothing else");
    mFolder.WriteFile("bad.au", ".snd");
    EXPECT_EQ(LoadSoundFile("bad"), nullptr);
    EXPECT_EQ(LoadSoundFile("nothing"), nullptr);
    // Every failed source leaves no cache file behind.
    EXPECT_FALSE(std::filesystem::exists(CacheFile("bad")));
}

TEST_F(SoundLoader, OnlyPlainRelativeNamesAreCached)
{
    EXPECT_EQ(CachedSoundPath("sounds/beep"), mDataFolder.Slashed() + "cached/sounds/beep.wav");
    // Each of these names gets an empty path, so nothing is cached for it.
    for (const char* name : {"/abs/beep", "\\abs\\beep", "C:beep", "ab", "../beep", "sounds/../../beep", "a\\..\\..\\b"})
        EXPECT_EQ(CachedSoundPath(name), "") << name;
    SetAppDataFolder("");
    // Without an application data folder no name has a cache path.
    EXPECT_EQ(CachedSoundPath("sounds/beep"), "");
}

TEST_F(SoundLoader, UncachedNamesStillLoad)
{
    CopyFixture("sounds/beep.ogg", "ab.ogg");
    // A name with no cache path still loads from its source, and the "cached" folder is not even
    // created.
    EXPECT_NE(LoadSoundFile("ab"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(mDataFolder.Path() / "cached"));
}
