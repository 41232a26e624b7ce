/*
 * Opens the music module as a shared library and resolves its exported C entry points by name. It
 * then checks them as a caller would: exports, load errors, a single Init at a time, channel state
 * changes, attributes left unchanged, handle checks, refused input, loading from files and memory,
 * and seeking tracker music by order. The MusicModule fixture opens the library in a member
 * initialiser, before the MODULE_FUNCTION members resolve their pointers, and each test is
 * bracketed by Init and Free. MusicModuleWithoutOutput starts the module on SDL's disk audio
 * driver instead of with no sound.
 */
#include "platform/SharedLibrary.h"
#include "platform/music/MusicModuleApi.h"

#include "tests/platform/MusicFixtures.h"
#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace music_fixtures;

namespace {

// Every entry point a caller of the module resolves by name.
const char* const kEntryPoints[] = {
    "BASS_Init", "BASS_Free", "BASS_Stop", "BASS_Start", "BASS_SetGlobalVolumes", "BASS_SetVolume",
    "BASS_SetConfig", "BASS_GetConfig", "BASS_GetVolume", "BASS_GetInfo", "BASS_GetVersion",
    "BASS_ChannelStop", "BASS_ChannelPlay", "BASS_ChannelPause", "BASS_ChannelSetAttributes",
    "BASS_ChannelGetAttributes", "BASS_ChannelSetPosition", "BASS_ChannelGetPosition", "BASS_ChannelIsActive",
    "BASS_ChannelSetFlags", "BASS_ChannelSlideAttributes", "BASS_ChannelIsSliding", "BASS_ChannelGetLevel",
    "BASS_ChannelSetSync", "BASS_ChannelRemoveSync", "BASS_ChannelGetData", "BASS_FXSetParameters",
    "BASS_FXGetParameters", "BASS_ChannelSetFX", "BASS_ChannelRemoveFX", "BASS_MusicLoad", "BASS_MusicFree",
    "BASS_MusicGetAttribute", "BASS_MusicSetAttribute", "BASS_StreamCreateFile", "BASS_StreamFree",
    "BASS_MusicGetOrders", "BASS_MusicGetOrderPosition", "BASS_SampleLoad", "BASS_SampleFree",
    "BASS_SampleSetInfo", "BASS_SampleGetInfo", "BASS_SampleGetChannel", "BASS_SampleStop", "BASS_ErrorGetCode",
    "BASS_PluginLoad", "BASS_ChannelGetLength", "BASS_ChannelPreBuf",
};

// Declares a member with the same name and type as the module's function, initialised by looking
// up its quoted name. Test bodies can therefore call BASS_Init and the others as if they were
// linked directly.
#define MODULE_FUNCTION(name) decltype(&::name) name = Resolve<decltype(&::name)>(#name)

// The module loaded as the game loads it, with the entry points it uses.
class MusicModule : public ::testing::Test {
protected:
    template <typename Function>
    Function Resolve(const char* name)
    {
        // Gives null when the library did not open, so every member still initialises and SetUp
        // can report mLoadError instead of crashing.
        return reinterpret_cast<Function>(mLibrary ? mLibrary->Symbol(name) : nullptr);
    }

    void SetUp() override
    {
        // Stops the test before any call through a null pointer when the library failed to open.
        ASSERT_NE(mLibrary, nullptr) << mLoadError;
        ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    }
    void TearDown() override
    {
        // BASS_Free is null when the library did not open, so it is called only when it did.
        if (mLibrary)
            BASS_Free();
    }

    HSTREAM LoadWav(const Bytes& file) { return BASS_StreamCreateFile(1, file.data(), 0, file.size(), 0); }

    std::string mLoadError;
    // Members initialise in declaration order. mLoadError must exist before Open writes into it,
    // and mLibrary must be set before the MODULE_FUNCTION members below call Resolve.
    std::unique_ptr<platform::SharedLibrary> mLibrary = platform::SharedLibrary::Open(PLENOVA_MUSIC_MODULE_PATH, &mLoadError);
    MODULE_FUNCTION(BASS_Init);
    MODULE_FUNCTION(BASS_Free);
    MODULE_FUNCTION(BASS_ErrorGetCode);
    MODULE_FUNCTION(BASS_StreamCreateFile);
    MODULE_FUNCTION(BASS_StreamFree);
    MODULE_FUNCTION(BASS_MusicLoad);
    MODULE_FUNCTION(BASS_MusicFree);
    MODULE_FUNCTION(BASS_ChannelPlay);
    MODULE_FUNCTION(BASS_ChannelPause);
    MODULE_FUNCTION(BASS_ChannelStop);
    MODULE_FUNCTION(BASS_ChannelIsActive);
    MODULE_FUNCTION(BASS_ChannelSetAttributes);
    MODULE_FUNCTION(BASS_ChannelGetAttributes);
    MODULE_FUNCTION(BASS_ChannelSetPosition);
    MODULE_FUNCTION(BASS_ChannelGetLength);
    MODULE_FUNCTION(BASS_MusicGetOrders);
    MODULE_FUNCTION(BASS_MusicGetOrderPosition);
    MODULE_FUNCTION(BASS_MusicSetAttribute);
};

// The sound effects hold the audio system with a driver that gives the
// module no output of its own: the disk driver with nowhere to write.
class MusicModuleWithoutOutput : public MusicModule {
protected:
    void SetUp() override
    {
        ASSERT_NE(mLibrary, nullptr) << mLoadError;
        // Overrides any environment choice of driver, and must happen before the audio subsystem
        // starts.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // Unlike the base SetUp, this asks for device 1 rather than BASS_DEVICE_NOSOUND, with SDL
        // audio already running on the disk driver.
        ASSERT_TRUE(BASS_Init(1, 44100, 0, nullptr, nullptr));
    }
    void TearDown() override
    {
        // Frees the module before SDL audio shuts down, then clears the hint so later tests choose
        // their own driver.
        MusicModule::TearDown();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }

    // Declared before mOutputFile, which builds its value from this folder's path.
    testing_support::TempFolder mFolder;
    // Points into a subfolder that is never created.
    testing_support::ScopedEnvironment mOutputFile{"SDL_DISKAUDIOFILE",
                                                   (mFolder.Path() / "missing" / "out.raw").c_str()};
};

} // namespace

TEST_F(MusicModuleWithoutOutput, ClipsStillPlayOnAndEnd)
{
    // Two seconds of sound: long enough to be still playing when looked at
    // just after it starts, on a busy machine that puts this thread off too.
    const HSTREAM clip = LoadWav(Wav(2, 44100, std::vector<std::int16_t>(2 * 2 * 44100, 1000)));
    ASSERT_TRUE(BASS_ChannelPlay(clip, 1));
    EXPECT_EQ(BASS_ChannelIsActive(clip), DWORD(BASS_ACTIVE_PLAYING));
    // The output keeps its own pace; the clip ends long before this gives up.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 5 ms until the clip stops or ten seconds pass.
    while (BASS_ChannelIsActive(clip) == BASS_ACTIVE_PLAYING && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(BASS_ChannelIsActive(clip), DWORD(BASS_ACTIVE_STOPPED));
}

TEST(MusicModuleLibrary, EveryEntryPointIsExported)
{
    std::string error;
    auto library = platform::SharedLibrary::Open(PLENOVA_MUSIC_MODULE_PATH, &error);
    ASSERT_NE(library, nullptr) << error;
    for (const char* name : kEntryPoints)
        EXPECT_NE(library->Symbol(name), nullptr) << name;
    // An unknown name must give null, which shows that Symbol does not hand back something for any
    // name.
    EXPECT_EQ(library->Symbol("BASS_NoSuchEntry"), nullptr);
}

TEST(MusicModuleLibrary, MissingLibrarySaysWhy)
{
    std::string error;
    EXPECT_EQ(platform::SharedLibrary::Open("/nonexistent/bass.so", &error), nullptr);
    // The error text must name the file that failed to load.
    EXPECT_NE(error.find("bass.so"), std::string::npos) << error;
}

TEST_F(MusicModule, SecondInitIsRefusedAndKeepsTheFirst)
{
    const HSTREAM stream = LoadWav(Wav(2, 44100, StereoRamp(10)));
    // A second Init while the first is active fails with BASS_ERROR_ALREADY. A stream created
    // under the first Init still plays afterwards.
    EXPECT_FALSE(BASS_Init(1, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    EXPECT_TRUE(BASS_ChannelPlay(stream, 1));
}

TEST_F(MusicModule, StreamMovesThroughPlayingPausedAndStopped)
{
    const HSTREAM stream = LoadWav(Wav(2, 44100, StereoRamp(100)));
    ASSERT_NE(stream, 0u) << BASS_ErrorGetCode();
    // 100 frames × 2 channels × 2 bytes = 400.
    EXPECT_EQ(BASS_ChannelGetLength(stream), 400u);
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    // Pausing a stream that is not playing is refused.
    EXPECT_FALSE(BASS_ChannelPause(stream));
    EXPECT_TRUE(BASS_ChannelPlay(stream, 1));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PLAYING);
    EXPECT_TRUE(BASS_ChannelPause(stream));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_PAUSED);
    // Playing with 0 resumes from the pause without rewinding.
    EXPECT_TRUE(BASS_ChannelPlay(stream, 0));
    EXPECT_TRUE(BASS_ChannelStop(stream));
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
}

TEST_F(MusicModule, AttributesKeepWhatTheyAreNotAskedToChange)
{
    const HSTREAM stream = LoadWav(Wav(2, 32000, StereoRamp(10)));
    // -1 leaves a value unchanged. After both calls the read-back shows 32000 from the file, 42
    // from the first call and -30 from the second.
    ASSERT_TRUE(BASS_ChannelSetAttributes(stream, -1, 42, -101));
    ASSERT_TRUE(BASS_ChannelSetAttributes(stream, -1, -1, -30));
    DWORD frequency = 0;
    DWORD volume = 0;
    int pan = 0;
    ASSERT_TRUE(BASS_ChannelGetAttributes(stream, &frequency, &volume, &pan));
    EXPECT_EQ(frequency, 32000u);
    EXPECT_EQ(volume, 42u);
    EXPECT_EQ(pan, -30);
    // A volume of 101 is above the 0 to 100 range and is refused with BASS_ERROR_ILLPARAM.
    EXPECT_FALSE(BASS_ChannelSetAttributes(stream, -1, 101, -101));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

TEST_F(MusicModule, ForgedStaleAndWrongKindHandlesFindNothing)
{
    const HSTREAM stream = LoadWav(Wav(2, 44100, StereoRamp(10)));
    ASSERT_NE(stream, 0u);
    // Zero, the next number, one upper bit flipped, the upper 16 bits set, and all bits set; none
    // of these may reach the stream.
    const DWORD forged[] = {0, stream + 1, stream ^ 0x10000, stream | 0xFFFF0000, 0xFFFFFFFF};
    for (DWORD handle : forged) {
        EXPECT_FALSE(BASS_ChannelPlay(handle, 1)) << handle;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE) << handle;
        EXPECT_EQ(BASS_ChannelIsActive(handle), BASS_ACTIVE_STOPPED) << handle;
        EXPECT_FALSE(BASS_StreamFree(handle)) << handle;
    }
    // A stream handle is the wrong kind for the tracker-music calls, so they refuse it.
    EXPECT_FALSE(BASS_MusicFree(stream));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_FALSE(BASS_MusicSetAttribute(stream, BASS_MUSIC_ATTRIB_AMPLIFY, 50));

    ASSERT_TRUE(BASS_StreamFree(stream));
    EXPECT_FALSE(BASS_ChannelPlay(stream, 1));
    // The freed slot is reused under a new handle; the old one stays dead.
    const HSTREAM next = LoadWav(Wav(2, 44100, StereoRamp(10)));
    EXPECT_NE(next, stream);
    EXPECT_FALSE(BASS_StreamFree(stream));
    EXPECT_TRUE(BASS_StreamFree(next));
}

TEST_F(MusicModule, HandlesDieWhenTheLibraryIsFreed)
{
    const HSTREAM stream = LoadWav(Wav(2, 44100, StereoRamp(10)));
    // After Free and a fresh Init, a handle from before refers to nothing.
    ASSERT_TRUE(BASS_Free());
    ASSERT_TRUE(BASS_Init(BASS_DEVICE_NOSOUND, 44100, 0, nullptr, nullptr));
    EXPECT_FALSE(BASS_ChannelPlay(stream, 1));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

TEST_F(MusicModule, LoadsRefuseWhatTheyCannotReadSafely)
{
    const Bytes wav = Wav(2, 44100, StereoRamp(10));
    const Bytes garbage(500, 0x33);
    // A memory load with length 0 is refused as an illegal parameter before any parsing.
    EXPECT_EQ(BASS_StreamCreateFile(1, wav.data(), 0, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_EQ(BASS_MusicLoad(1, wav.data(), 0, 0, BASS_SAMPLE_LOOP, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_EQ(BASS_StreamCreateFile(1, garbage.data(), 0, garbage.size(), 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FORMAT);
    // A valid WAV is still not tracker music, so MusicLoad refuses it as a format error.
    EXPECT_EQ(BASS_MusicLoad(1, wav.data(), 0, DWORD(wav.size()), 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FORMAT);
    // A missing file and a directory must both fail at the open step.
    for (const char* path : {"/nonexistent/song.ogg", "/tmp"}) {
        EXPECT_EQ(BASS_StreamCreateFile(0, path, 0, 0, 0), 0u) << path;
        EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN) << path;
    }
}

TEST_F(MusicModule, OggAndWavLoadFromFilesAndTrackerMusicFromMemory)
{
    const std::string ogg = testing_support::FixturePath("music/tone441.ogg").string();
    const HSTREAM vorbis = BASS_StreamCreateFile(0, ogg.c_str(), 0, 0, 0);
    ASSERT_NE(vorbis, 0u) << BASS_ErrorGetCode();
    // 5512 frames of 16-bit mono take 11,024 bytes.
    EXPECT_EQ(BASS_ChannelGetLength(vorbis), 5512u * 2);

    testing_support::TempFolder folder;
    const auto wavPath = folder.WriteFile("song.wav", AsString(Wav(1, 22050, {5, 6, 7})));
    const HSTREAM wav = BASS_StreamCreateFile(0, wavPath.c_str(), 0, 0, 0);
    ASSERT_NE(wav, 0u) << BASS_ErrorGetCode();
    // Three 16-bit mono samples take 6 bytes.
    EXPECT_EQ(BASS_ChannelGetLength(wav), 6u);

    const Bytes module = TrackerModule(3);
    const HMUSIC music = BASS_MusicLoad(1, module.data(), 0, DWORD(module.size()), BASS_SAMPLE_LOOP | BASS_MUSIC_RAMP, 0);
    ASSERT_NE(music, 0u) << BASS_ErrorGetCode();
    // Matches the order count that TrackerModule wrote.
    EXPECT_EQ(BASS_MusicGetOrders(music), 3u);
}

TEST_F(MusicModule, TrackerMusicSeeksToAnOrderGivenAsMusicPosition)
{
    const Bytes module = TrackerModule(3);
    const HMUSIC music = BASS_MusicLoad(1, module.data(), 0, DWORD(module.size()), 0, 0);
    ASSERT_NE(music, 0u);
    // The order with the position bit, widened with its sign to 64 bits.
    const auto orderPosition = [](int order) { return QWORD(std::int64_t(std::int32_t(0x80000000u | order))); };
    EXPECT_TRUE(BASS_ChannelSetPosition(music, orderPosition(2)));
    EXPECT_EQ(BASS_MusicGetOrderPosition(music), 2u);
    // Order 0xFFFF is past the module's 3 orders. The seek is refused, and the current order stays
    // at 2.
    EXPECT_FALSE(BASS_ChannelSetPosition(music, orderPosition(0xFFFF)));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_POSITION);
    EXPECT_EQ(BASS_MusicGetOrderPosition(music), 2u);
}
