/*
 * Tests the music interface against recording stub modules and against the game's own module. The
 * stubs log each module call as text, which the tests take and clear in turn, so each test
 * compares the exact calls that loading, playing, fading, volume changes, pausing and unloading
 * make. Further tests damage copies of the own module, by cutting it short or blanking its tail,
 * to show they are refused as missing, both by the loader and by a whole program run. The last
 * group plays real files through the dummy audio output.
 */
#include <gtest/gtest.h>

#include <link.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "audio/BassMusicInterface.h"
#include "resources/ContentProblems.h"
#include "tests/audio/SoundFiles.h"
#include "tests/resources/WorkingFolderTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

using namespace music_fixtures;
using namespace sound_files;

namespace {

// A music interface on a module that records its calls.
class RecordedMusic : public testing_support::WorkingFolderTest {
protected:
    // The song files written here belong to the working folder set up by the base class, so the
    // file names used later resolve there.
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        ASSERT_NE(mModule, nullptr);
        mFolder.WriteFile("song.ogg", "stream bytes");
        mFolder.WriteFile("song.mod", "tracker bytes");
    }

    // The calls made on construction are discarded, so each test sees only the calls it causes.
    std::unique_ptr<BassMusicInterface> Open(double masterVolume = 1.0)
    {
        auto music = std::make_unique<BassMusicInterface>(mPath, masterVolume);
        TakeCalls();
        return music;
    }
    // Loads a file as the id and answers the module's handle of it.
    DWORD Load(BassMusicInterface& music, MusicId id, const std::string& file)
    {
        // The handle is read from the stub right after the load, so it is the handle of this song.
        EXPECT_TRUE(music.LoadMusic(id, file));
        TakeCalls();
        return mLastHandle();
    }
    std::string TakeCalls() { return mTakeCalls(); }
    // Builds one logged line, for example Line("BASS_ChannelStop", 7) gives
    // "BASS_ChannelStop(7)\n".
    static std::string Line(const std::string& call, DWORD handle, const std::string& rest = "")
    {
        return call + "(" + std::to_string(handle) + rest + ")\n";
    }

    const char* mPath = RECORDING_MODULE_PATH;
    // Members are initialised in declaration order: the path comes first, then the module opened
    // from it, then the stub functions looked up in that module.
    std::unique_ptr<platform::SharedLibrary> mModule = platform::SharedLibrary::Open(mPath);
    const char* (*mTakeCalls)() = reinterpret_cast<const char* (*)()>(mModule->Symbol("StubTakeCalls"));
    int (*mVolume)(DWORD) = reinterpret_cast<int (*)(DWORD)>(mModule->Symbol("StubVolume"));
    DWORD (*mLastHandle)() = reinterpret_cast<DWORD (*)()>(mModule->Symbol("StubLastHandle"));
};

} // namespace

TEST_F(RecordedMusic, StartsTheModuleWithItsOutputVolumesAndTheMasterLevel)
{
    BassMusicInterface music(mPath, 0.5);
    // The master volume is passed on in whole percent, so 0.5 is sent as 50 and later 0.8 as 80.
    EXPECT_EQ(TakeCalls(), "BASS_Init(1,44100)\nBASS_SetConfig(0,2000)\nBASS_SetVolume(50)\nBASS_Start()\n"
                           "BASS_SetConfig(6,4000)\nBASS_SetConfig(5,4000)\n");
    music.SetMasterVolume(0.8);
    EXPECT_EQ(TakeCalls(), "BASS_SetVolume(80)\n");
}

TEST_F(RecordedMusic, FirstGenerationModuleGetsItsOwnCalls)
{
    // The path, module and call reader are replaced together, so the new interface and TakeCalls
    // both use the first-generation stub.
    mPath = RECORDING_MODULE_V1_PATH;
    mModule = platform::SharedLibrary::Open(mPath);
    mTakeCalls = reinterpret_cast<const char* (*)()>(mModule->Symbol("StubTakeCalls"));
    BassMusicInterface music(mPath, 1.0);
    // This module gets a different call set from the second-generation one. The tracker load
    // passes the file length, which is 13 for "tracker bytes".
    EXPECT_EQ(TakeCalls(), "BASS_Init(-1,44100)\nBASS_SetVolume(100)\nBASS_Start()\nBASS_SetGlobalVolumes(40,40,40)\n");
    ASSERT_TRUE(music.LoadMusic(1, "song.mod"));
    EXPECT_EQ(TakeCalls(), "BASS_MusicLoad.flags(4)\nBASS_MusicLoad(13)\n");
}

TEST_F(RecordedMusic, ExtensionChoosesStreamOrTrackerMusicWithTheFileLength)
{
    auto music = Open();
    // The extension is matched without regard to case, and only the last one counts. Ogg, wav and
    // mp3 become streams; anything else, even no extension, is loaded as tracker music. The 4 in
    // each call is the length of "four".
    const std::pair<const char*, const char*> cases[] = {
        {"a.ogg", "BASS_StreamCreateFile(4)\n"},
        {"b.WAV", "BASS_StreamCreateFile(4)\n"},
        {"c.Mp3", "BASS_StreamCreateFile(4)\n"},
        {"d.mod", "BASS_MusicLoad.flags(516)\nBASS_MusicLoad(4)\n"},
        {"e", "BASS_MusicLoad.flags(516)\nBASS_MusicLoad(4)\n"},
        {"f.ogg.xm", "BASS_MusicLoad.flags(516)\nBASS_MusicLoad(4)\n"},
    };
    MusicId id = 0;
    for (const auto& [file, calls] : cases) {
        mFolder.WriteFile(file, "four");
        EXPECT_TRUE(music->LoadMusic(id++, file)) << file;
        EXPECT_EQ(TakeCalls(), calls) << file;
    }
    // A missing file and an empty one are refused before any module call.
    EXPECT_FALSE(music->LoadMusic(id, "missing.ogg"));
    mFolder.WriteFile("empty.ogg", "");
    EXPECT_FALSE(music->LoadMusic(id, "empty.ogg"));
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(RecordedMusic, WhatCannotBeReadWholeIsRefused)
{
    auto music = Open();
    // A directory, with or without an extension, and a 5 GiB file are refused without any module
    // call.
    std::filesystem::create_directory("folder.ogg");
    std::filesystem::create_directory("folder");
    // Larger than the module takes: its lengths are 32-bit.
    mFolder.WriteFile("huge.ogg", "");
    std::filesystem::resize_file("huge.ogg", std::uintmax_t(5) << 30);
    for (const char* file : {"folder.ogg", "folder", "huge.ogg"})
        EXPECT_FALSE(music->LoadMusic(1, file)) << file;
    EXPECT_EQ(TakeCalls(), "");
}

// The second song is created as the next handle and freed at once, and id 1 keeps the first
// handle, which is the one played.
TEST_F(RecordedMusic, SecondSongUnderALoadedIdIsFreedAndTheFirstStays)
{
    auto music = Open();
    const DWORD first = Load(*music, 1, "song.ogg");
    ASSERT_TRUE(music->LoadMusic(1, "song.ogg"));
    EXPECT_EQ(TakeCalls(), "BASS_StreamCreateFile(12)\n" + Line("BASS_StreamFree", first + 1));
    music->PlayMusic(1, -1, false);
    EXPECT_NE(TakeCalls().find(Line("BASS_ChannelPlay", first, ",0")), std::string::npos);
}

TEST_F(RecordedMusic, StreamPlaysFromAByteOffset)
{
    auto music = Open();
    const DWORD h = Load(*music, 1, "song.ogg");
    // Every play begins by resetting the attributes and stopping the channel.
    const std::string start = Line("BASS_ChannelSetAttributes", h, ",-1,100,-101") + Line("BASS_ChannelStop", h);
    struct Case {
        int offset;
        bool noLoop;
        std::string calls;
    };
    // An offset of -1 plays on from where the song stands (the last argument is 0). An offset of 0
    // restarts it (1). A positive offset also sets the byte position, so 5000 is sent as 0x1388.
    // The flags are 4 when the song loops and 0 when it does not.
    const Case cases[] = {
        {-1, false, Line("BASS_ChannelSetFlags", h, ",4") + Line("BASS_ChannelPlay", h, ",0")},
        {0, false, Line("BASS_ChannelSetFlags", h, ",4") + Line("BASS_ChannelPlay", h, ",1")},
        {5000, true,
         Line("BASS_ChannelSetFlags", h, ",0") + Line("BASS_ChannelPlay", h, ",1") +
             Line("BASS_ChannelSetPosition", h, ",0x1388")},
    };
    for (const Case& c : cases) {
        music->PlayMusic(1, c.offset, c.noLoop);
        EXPECT_EQ(TakeCalls(), start + c.calls) << c.offset;
    }
}

TEST_F(RecordedMusic, TrackerMusicPlaysFromAnOrder)
{
    auto music = Open();
    const DWORD h = Load(*music, 2, "song.mod");
    const std::string stop = Line("BASS_ChannelStop", h);
    music->PlayMusic(2, 3, false);
    // A tracker song is stopped twice and positioned by its order, which is 3 in the low bits
    // here. The flags of a looping play, 33284, exceed those of a play without a loop, 33280, by
    // 4.
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelSetAttributes", h, ",-1,100,-101") + stop + stop +
                               Line("BASS_ChannelSetPosition", h, ",0xffffffff80000003") +
                               Line("BASS_ChannelSetFlags", h, ",33284") + Line("BASS_ChannelPlay", h, ",0"));
    music->PlayMusic(2, -1, true);
    // An order of -1 shows as ffff in the low bits of the position.
    EXPECT_NE(TakeCalls().find(Line("BASS_ChannelSetPosition", h, ",0xffffffff8000ffff") +
                               Line("BASS_ChannelSetFlags", h, ",33280")),
              std::string::npos);

    music->FadeIn(2, -1, 0.01, false);
    // Fading in from -1 restarts the song without setting a position. Fading in from order 1
    // positions it and uses other flags.
    EXPECT_EQ(TakeCalls(), stop + Line("BASS_ChannelSetAttributes", h, ",-1,100,-101") + Line("BASS_ChannelPlay", h, ",1"));
    music->FadeIn(2, 1, 0.01, false);
    EXPECT_NE(TakeCalls().find(Line("BASS_ChannelSetPosition", h, ",0xffffffff80000001") +
                               Line("BASS_ChannelSetFlags", h, ",516")),
              std::string::npos);
}

// A step of 0.004 per Update takes 250 ticks to fade out, and 0.002 takes 500 ticks to fade in. At
// tick 249 the new song stands at 0.498, shown as 49. The old one stops at tick 250. 0.998 at tick
// 499 shows as 99.
TEST_F(RecordedMusic, ChangeOfSongFadesOutIn250TicksAndInIn500)
{
    auto music = Open();
    const DWORD old = Load(*music, 1, "song.ogg");
    const DWORD next = Load(*music, 2, "song.mod");
    music->PlayMusic(1, -1, false);
    music->FadeOutAll(true, 0.004);
    music->FadeIn(2, -1, 0.002, false);
    for (int tick = 1; tick <= 500; ++tick) {
        music->Update();
        if (tick == 249) {
            EXPECT_TRUE(music->IsPlaying(1));
            EXPECT_EQ(mVolume(next), 49);
        }
        if (tick == 250) {
            EXPECT_FALSE(music->IsPlaying(1));
            EXPECT_EQ(mVolume(old), 0);
        }
        if (tick == 499) {
            EXPECT_EQ(mVolume(next), 99);
        }
    }
    EXPECT_EQ(mVolume(next), 100);
    EXPECT_TRUE(music->IsPlaying(2));
    TakeCalls();
    // Once both fades have ended, an Update sends nothing.
    music->Update();
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(RecordedMusic, FadeReachingTheCapExactlyClearsItsStepOneTickLater)
{
    auto music = Open();
    const DWORD h = Load(*music, 1, "song.ogg");
    music->SetSongVolume(1, 0.5);
    music->FadeIn(1, -1, 0.5, false);
    TakeCalls();
    // The second Update still sets the attributes, and only the third finds the fade over and
    // sends nothing.
    music->Update();
    music->Update();
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelSetAttributes", h, ",-1,100,-101") +
                               Line("BASS_ChannelSetAttributes", h, ",-1,100,-101"));
    music->Update();
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(RecordedMusic, FadeOutOfASilentSongOnlySetsTheStopFlagButFadeOutAllMovesEverySong)
{
    auto music = Open();
    const DWORD h = Load(*music, 1, "song.ogg");
    // Fading out a song that is not playing only marks it to stop, so the Update sends nothing.
    // FadeOutAll stops it and sets its volume to 0.
    music->FadeOut(1, true, 0.1);
    music->Update();
    EXPECT_EQ(TakeCalls(), "");
    music->FadeOutAll(true, 0.1);
    music->Update();
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelStop", h) + Line("BASS_ChannelSetAttributes", h, ",-1,0,-101"));
}

TEST_F(RecordedMusic, SongAndInterfaceVolumesMultiplyInPercent)
{
    auto music = Open();
    const DWORD h = Load(*music, 1, "song.ogg");
    // The song volume of 0.8 shows as 80. A cap of 0.9 above it leaves 80, and a cap of 0.5 lowers
    // it to 50. The interface volume then multiplies: 50 × 0.855 = 42.75, truncated to 42.
    music->SetSongVolume(1, 0.8);
    EXPECT_EQ(mVolume(h), 80);
    music->SetSongMaxVolume(1, 0.9);
    EXPECT_EQ(mVolume(h), 80);
    music->SetSongMaxVolume(1, 0.5);
    EXPECT_EQ(mVolume(h), 50);
    music->SetVolume(0.855);
    EXPECT_EQ(mVolume(h), 42);
    music->SetSongVolume(1, 1.0);
    music->SetVolume(0.29);
    EXPECT_EQ(mVolume(h), 28);
}

TEST_F(RecordedMusic, PauseAllAndResumeAllKeepStoppedSongsStopped)
{
    auto music = Open();
    Load(*music, 1, "song.ogg");
    Load(*music, 2, "song.ogg");
    const DWORD paused = Load(*music, 3, "song.mod");
    music->PlayMusic(1, -1, false);
    music->PlayMusic(3, 0, false);
    music->PauseMusic(3);
    // Song 3 was paused on its own before PauseAllMusic, yet ResumeAllMusic plays it again. Song 2
    // was never played and stays stopped.
    music->PauseAllMusic();
    EXPECT_FALSE(music->IsPlaying(1));
    music->ResumeAllMusic();
    EXPECT_TRUE(music->IsPlaying(1));
    EXPECT_FALSE(music->IsPlaying(2));
    EXPECT_TRUE(music->IsPlaying(3));
    TakeCalls();
    music->PauseMusic(3);
    music->ResumeMusic(3);
    // Resuming plays the song on without restarting it (0).
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelPause", paused) + Line("BASS_ChannelPlay", paused, ",0"));
}

TEST_F(RecordedMusic, UnknownIdsFindNothing)
{
    auto music = Open();
    // Calls on an id never loaded make no module call and report it as not playing.
    music->PlayMusic(9, 0, false);
    music->FadeIn(9, 0, 0.1, false);
    music->FadeOut(9, true, 0.1);
    music->SetSongVolume(9, 0.5);
    music->SetMusicAmplify(9, 0.5);
    music->PauseMusic(9);
    music->UnloadMusic(9);
    EXPECT_FALSE(music->IsPlaying(9));
    EXPECT_EQ(TakeCalls(), "");
}

TEST_F(RecordedMusic, UnloadingFreesEachSongByItsKind)
{
    auto music = Open();
    const DWORD stream = Load(*music, 1, "song.ogg");
    const DWORD tracker = Load(*music, 2, "song.mod");
    // An amplification of 0.5 reaches the tracker song as 50.
    music->SetMusicAmplify(2, 0.5);
    EXPECT_EQ(TakeCalls(), Line("BASS_MusicSetAttribute", tracker, ",0,50"));
    music->UnloadMusic(1);
    // Each song is stopped and then freed with the call its kind needs: streams by StreamFree,
    // tracker songs by MusicFree.
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelStop", stream) + Line("BASS_StreamFree", stream));
    music->UnloadAllMusic();
    EXPECT_EQ(TakeCalls(), Line("BASS_ChannelStop", tracker) + Line("BASS_MusicFree", tracker));
    // After UnloadAllMusic the interface still answers loads, and a missing file is refused.
    EXPECT_FALSE(music->LoadMusic(1, "missing.ogg"));
}

TEST_F(RecordedMusic, OnlyTheLastInterfaceStopsTheModule)
{
    // Both orders of deletion are tried. Each interface frees only its own songs, and the module
    // is stopped and freed only when the second one goes.
    for (const bool musicFirst : {true, false}) {
        auto music = Open();
        auto voice = Open();
        const DWORD song = Load(*music, 1, "song.ogg");
        const DWORD clip = Load(*voice, 1, "song.ogg");
        (musicFirst ? music : voice).reset();
        EXPECT_EQ(TakeCalls(), musicFirst ? Line("BASS_ChannelStop", song) + Line("BASS_StreamFree", song)
                                          : Line("BASS_ChannelStop", clip) + Line("BASS_StreamFree", clip));
        (musicFirst ? voice : music).reset();
        const DWORD last = musicFirst ? clip : song;
        EXPECT_EQ(TakeCalls(), Line("BASS_ChannelStop", last) + Line("BASS_StreamFree", last) + "BASS_Stop()\nBASS_Free()\n");
    }
}

// The messages name the module's file as this platform has it, where it was looked for.
TEST(BassInstance, MissingDamagedOrIncompleteModulesSayWhich)
{
    testing_support::TempFolder folder;
    const std::string damaged = folder.WriteFile("bass.so", "not a module").string();
    const std::string initOnly = RECORDING_MODULE_INIT_ONLY_PATH;
    const std::string noVolume = RECORDING_MODULE_NO_VOLUME_PATH;
    const std::pair<std::string, std::string> cases[] = {
        {"/nonexistent/bass.so", "Can't find /nonexistent/bass.so."},
        {damaged, "Can't load " + damaged + ": "},
        {initOnly, "BASS_Free function not found in " + initOnly},
        {noVolume, "Neither BASS_SetGlobalVolumes or BASS_SetVolume found in " + noVolume},
    };
    // The match is on the start only, since the damaged case's message goes on with the loader's
    // own text.
    for (const auto& [path, message] : cases) {
        std::string failure;
        EXPECT_EQ(BASS_INSTANCE::Load(path, failure), nullptr) << path;
        EXPECT_TRUE(failure.starts_with(message)) << failure;
    }
    std::string failure = "untouched";
    // A successful load empties the failure text, so "untouched" becomes "".
    const auto v1 = BASS_INSTANCE::Load(RECORDING_MODULE_V1_PATH, failure);
    ASSERT_NE(v1, nullptr);
    EXPECT_FALSE(v1->IsVersion2());
    EXPECT_EQ(failure, "");
    const auto own = BASS_INSTANCE::Load(MUSIC_MODULE_PATH, failure);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsVersion2());
}

namespace {

// Past the module's first pages, short of the end of its code.
constexpr std::size_t kWithinTheCode = 64 * 1024;

// The game's own module, read once.
const std::string& OwnModule()
{
    // The static is read on first use and shared by every test in the process.
    static const std::string module = testing_support::TempFolder::ReadFile(MUSIC_MODULE_PATH);
    return module;
}

// A copy of the game's own module that ends after `length` bytes.
std::string CutShortModule(const testing_support::TempFolder& folder, std::size_t length)
{
    const std::string& module = OwnModule();
    return folder.WriteFile("cut" + std::to_string(length) + "/bass.so", module.substr(0, length)).string();
}

// A copy of the game's own module at its full size, zero after its first
// `written` bytes: what a copy that reserved the space and stopped leaves.
std::string BlankTailedModule(const testing_support::TempFolder& folder, std::size_t written)
{
    std::string module = OwnModule();
    // Bytes from `written` to the end become zero, so the file keeps its full size.
    std::fill(module.begin() + std::ptrdiff_t(written), module.end(), '\0');
    return folder.WriteFile("blank" + std::to_string(written) + "/bass.so", module).string();
}

// Where the module's dynamic section lies in its file, and where the bytes
// that its loadable segments map end.
struct ModuleLayout {
    std::size_t dynamicStart = 0;
    std::size_t dynamicEnd = 0;
    std::size_t loadedEnd = 0;
};

// Reads the ELF header and then each program header from the copy in memory. The dynamic section's
// file range comes from PT_DYNAMIC. The loaded end is the farthest file byte of any PT_LOAD
// segment.
ModuleLayout ReadModuleLayout()
{
    const std::string& module = OwnModule();
    ElfW(Ehdr) header;
    std::memcpy(&header, module.data(), sizeof header);
    ModuleLayout layout;
    for (std::size_t index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment;
        std::memcpy(&segment, module.data() + header.e_phoff + index * sizeof segment, sizeof segment);
        if (segment.p_type == PT_DYNAMIC) {
            layout.dynamicStart = segment.p_offset;
            layout.dynamicEnd = segment.p_offset + segment.p_filesz;
        }
        if (segment.p_type == PT_LOAD)
            layout.loadedEnd = std::max<std::size_t>(layout.loadedEnd, segment.p_offset + segment.p_filesz);
    }
    return layout;
}

} // namespace

// The loader would map a module cut short as it is and die on the missing
// pages; it is refused first, as if it were not there.
TEST(BassInstance, AModuleCutShortIsReportedAsMissing)
{
    testing_support::TempFolder folder;
    // The full size is needed for the size - 1 case.
    const std::size_t size = std::filesystem::file_size(MUSIC_MODULE_PATH);
    // Empty, within the magic, the header, the segment table and the code,
    // and short of the last byte alone (the loadable part is whole).
    for (const std::size_t length : {std::size_t(0), std::size_t(3), std::size_t(40), std::size_t(100),
                                     kWithinTheCode, size - 1}) {
        const std::string path = CutShortModule(folder, length);
        std::string failure;
        EXPECT_EQ(BASS_INSTANCE::Load(path, failure), nullptr) << length;
        EXPECT_EQ(failure, "Can't find " + path + ".") << length;
    }
}

// A module whose space was reserved at its full size but whose bytes stop
// short of the end of the tables the loader reads (its dynamic section among
// them) would make the loader fault; it is refused as if it were not there.
// One whose blank tail spares every loaded byte is whole enough to load.
TEST(BassInstance, AModuleWithABlankTailIsReportedAsMissing)
{
    testing_support::TempFolder folder;
    const ModuleLayout layout = ReadModuleLayout();
    // The dynamic section must be non-empty for the cases at its start, middle and end to differ.
    ASSERT_LT(layout.dynamicStart, layout.dynamicEnd);
    // Within the first tables, the code and its constants, at the start,
    // the middle and the end of the dynamic section (the data after it blank).
    for (const std::size_t written : {std::size_t(4 * 1024), kWithinTheCode, std::size_t(1024 * 1024),
                                      std::size_t(6 * 1024 * 1024), layout.dynamicStart,
                                      (layout.dynamicStart + layout.dynamicEnd) / 2, layout.dynamicEnd}) {
        const std::string path = BlankTailedModule(folder, written);
        std::string failure;
        EXPECT_EQ(BASS_INSTANCE::Load(path, failure), nullptr) << written;
        EXPECT_EQ(failure, "Can't find " + path + ".") << written;
    }
    std::string failure;
    // Blanking only the bytes past the loaded end leaves a module that loads.
    EXPECT_NE(BASS_INSTANCE::Load(BlankTailedModule(folder, layout.loadedEnd), failure), nullptr) << failure;
}

// The game cannot run without its music: the run fails.
TEST(MissingMusicModule, ProgramTellsTheUserAndEndsWithCodeOne)
{
    // Each case runs the whole program with its module path as the one argument, on the off-screen
    // video driver. A missing path, one with non-ASCII bytes, a cut-short module and a
    // blank-tailed one must all give exit code 1 and the same message with the path unchanged.
    testing_support::TempFolder folder;
    const std::string cutShort = CutShortModule(folder, kWithinTheCode);
    const std::string blankTailed = BlankTailedModule(folder, 4 * 1024);
    for (const std::string& module : {std::string("/nonexistent/bass.so"),
                                      std::string("/nonexistent/sp\xC3\xAF" "el/bass.so"), cutShort, blankTailed}) {
        const testing_support::ProgramResult run = testing_support::RunProgram(
            MISSING_MUSIC_MODULE_PROGRAM, folder.Path(), {module}, {"SDL_VIDEODRIVER=offscreen"});
        EXPECT_EQ(run.exitCode, 1) << module;
        EXPECT_EQ(run.output, "Error: Can't find " + module + ".\n");
    }
}

// The game's own module, heard through the dummy output.
class OwnMusicModule : public testing_support::WorkingFolderTest {
protected:
    void SetUp() override
    {
        WorkingFolderTest::SetUp();
        mFolder.WriteFile("song.wav", AsString(Wav(2, 44100, StereoRamp(44100))));
        mFolder.WriteFile("song.mod", AsString(TrackerModule(2)));
        mFolder.WriteFile("beep.ogg", testing_support::TempFolder::ReadFile(testing_support::FixturePath("sounds/beep.ogg")));
        mFolder.WriteFile("tone.mp3",
                          testing_support::TempFolder::ReadFile(testing_support::FixturePath("music/tone441.mp3")));
    }

    // The dummy SDL output lets songs play without a sound device.
    testing_support::ScopedEnvironment mAudioDriver{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(OwnMusicModule, OggWavMp3AndTrackerMusicPlayPauseAndResume)
{
    BassMusicInterface music(MUSIC_MODULE_PATH, 1.0);
    ASSERT_TRUE(music.LoadMusic(1, "beep.ogg"));
    ASSERT_TRUE(music.LoadMusic(2, "song.wav"));
    ASSERT_TRUE(music.LoadMusic(3, "song.mod"));
    ASSERT_TRUE(music.LoadMusic(5, "tone.mp3"));
    mFolder.WriteFile("damaged.ogg", "OggS but nothing more");
    // Damaged ogg and mp3 files with only a header are refused.
    EXPECT_FALSE(music.LoadMusic(4, "damaged.ogg"));
    mFolder.WriteFile("damaged.mp3", "ID3 but nothing more");
    EXPECT_FALSE(music.LoadMusic(6, "damaged.mp3"));
    music.PlayMusic(1, -1, false);
    music.PlayMusic(3, 0, false);
    music.PlayMusic(5, 0, false);
    EXPECT_TRUE(music.IsPlaying(1));
    // Song 2 was loaded but never played, so it stays stopped after ResumeAllMusic.
    EXPECT_FALSE(music.IsPlaying(2));
    EXPECT_TRUE(music.IsPlaying(3));
    EXPECT_TRUE(music.IsPlaying(5));
    music.PauseAllMusic();
    EXPECT_FALSE(music.IsPlaying(1));
    EXPECT_FALSE(music.IsPlaying(3));
    EXPECT_FALSE(music.IsPlaying(5));
    music.ResumeAllMusic();
    EXPECT_TRUE(music.IsPlaying(1));
    EXPECT_FALSE(music.IsPlaying(2));
    EXPECT_TRUE(music.IsPlaying(3));
    EXPECT_TRUE(music.IsPlaying(5));
    music.StopMusic(5);
    EXPECT_FALSE(music.IsPlaying(5));
}

// A song cut short plays as far as it goes, so the log names it: once,
// however often it is loaded. A whole song, or one with bytes after its
// stream, is not named.
TEST_F(OwnMusicModule, ASongCutShortIsNamedOnce)
{
    const std::string whole = testing_support::TempFolder::ReadFile(testing_support::FixturePath("music/noise.ogg"));
    const std::pair<std::string, std::string> songs[] = {
        {"whole.ogg", whole},
        {"tagged.ogg", whole + "TAG after the stream"},
        {"without_last_page.ogg", whole.substr(0, whole.rfind("OggS"))},
        {"cut_in_a_page.ogg", whole.substr(0, whole.size() * 3 / 4)},
        {"short_of_a_byte.OGG", whole.substr(0, whole.size() - 1)},
    };
    std::vector<std::string> reported;
    // Forgetting earlier problems lets a song named by another test be named again here.
    ContentProblems().Forget();
    ContentProblems().SetObserver([&](const std::string& problem) { reported.push_back(problem); });
    BassMusicInterface music(MUSIC_MODULE_PATH, 1.0);
    MusicId id = 1;
    for (const auto& [name, bytes] : songs) {
        mFolder.WriteFile(name, bytes);
        // Each song is loaded twice under new ids, so a second report of the same file would show.
        for (int load = 0; load < 2; ++load)
            EXPECT_TRUE(music.LoadMusic(id++, name)) << name;
    }
    // The observer is removed while `reported` is still alive.
    ContentProblems().SetObserver({});
    const auto cutShort = [](const char* name) {
        return "The file " + std::string(name) + " is cut short: it plays only as far as it goes";
    };
    // The whole song and the one with trailing bytes are not named. The three short ones are named
    // once each, in load order, whatever the case of their extension.
    EXPECT_EQ(reported, (std::vector<std::string>{cutShort("without_last_page.ogg"), cutShort("cut_in_a_page.ogg"),
                                                  cutShort("short_of_a_byte.OGG")}));
}

TEST_F(OwnMusicModule, EachInterfaceSurvivesTheOthersDeletion)
{
    for (const bool musicFirst : {true, false}) {
        auto music = std::make_unique<BassMusicInterface>(MUSIC_MODULE_PATH, 1.0);
        auto voice = std::make_unique<BassMusicInterface>(MUSIC_MODULE_PATH, 1.0);
        ASSERT_TRUE(music->LoadMusic(1, "song.mod"));
        ASSERT_TRUE(voice->LoadMusic(1, "beep.ogg"));
        music->PlayMusic(1, 0, false);
        voice->PlayMusic(1, 0, false);
        (musicFirst ? music : voice).reset();
        // The surviving interface keeps playing its song and can still load and play another.
        BassMusicInterface& survivor = musicFirst ? *voice : *music;
        EXPECT_TRUE(survivor.IsPlaying(1)) << musicFirst;
        ASSERT_TRUE(survivor.LoadMusic(2, "song.wav"));
        survivor.PlayMusic(2, 0, false);
        EXPECT_TRUE(survivor.IsPlaying(2));
    }
}
