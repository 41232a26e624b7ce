/*
 * Tests how the app base keeps its settings in a settings store under XDG_CONFIG_HOME, which the
 * fixture points at a temporary folder. ReadFromRegistry loads the stored numbers, keeping the
 * default for any that is out of range, of the wrong type or in a damaged file, and marks the run
 * in progress; Shutdown writes the held values back, clamped to their ranges, and clears that
 * mark. An empty registry key turns off both, screen-saver mode reads without writing, and a
 * folder that cannot be made is told once in the debug output and once as a player notice.
 */
#include "app/ZanduAppBase.h"
#include "platform/DebugOutput.h"
#include "platform/SettingsStore.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

constexpr const char* kKey = "SOFTWARE\\Kovatro\\Plenova";

class SettingsTest : public ::testing::Test {
protected:
    std::unique_ptr<ZanduAppBase> MakeApp(const std::string& registryKey = "Kovatro\\Plenova")
    {
        auto app = std::make_unique<ZanduAppBase>();
        app->mCompanyName = "Kovatro";
        app->mProductName = "Plenova";
        app->mRegistryKey = registryKey;
        return app;
    }

    // The settings folder is the config home, then the company and product names as nested
    // folders.
    std::filesystem::path SettingsFolder() const { return mFolder.Path() / "Kovatro" / "Plenova"; }

    uint32_t StoredDWord(const std::string& name) const
    {
        // A marker left in place when the read fails, so a missing value also shows as a mismatch
        // at the caller.
        uint32_t value = 0xDEAD;
        EXPECT_TRUE(mStore.ReadDWord(kKey, name, value)) << name;
        return value;
    }

    TempFolder mFolder;
    ScopedEnvironment mConfigHome{"XDG_CONFIG_HOME", mFolder.Path().c_str()};
    // Built on the same folder the app uses, so a test can seed what the app reads and check what
    // it writes.
    platform::SettingsStore mStore{SettingsFolder()};
};

TEST_F(SettingsTest, WhatOneRunSavesTheNextReads)
{
    auto first = MakeApp();
    first->ReadFromRegistry();
    first->mDataVersion = 3;
    first->mMusicVolume = 0.29;
    first->mSfxVolume = 0.57;
    // Mute(false) is the player's own mute, which is saved; Mute(true) stands for a lost focus and
    // is not, as OnlyThePlayersOwnMuteIsSaved shows.
    first->Mute(false);
    first->mMouseSpeed = 7;
    first->mWindowed = true;
    first->mStretchFullscreen = true;
    first->mPreferredX = -1;
    first->mPreferredY = 250;
    first->mCustomCursors = true;
    first->mWaitForVSync = true;
    first->Shutdown();

    auto second = MakeApp();
    // Set to false before the read, so a true afterwards can only come from the store.
    second->mWindowed = false;
    second->ReadFromRegistry();
    EXPECT_EQ(second->mDataVersion, 3);
    EXPECT_DOUBLE_EQ(second->mMusicVolume, 0.29);
    EXPECT_DOUBLE_EQ(second->mSfxVolume, 0.57);
    // A saved mute comes back as a mute count of 1.
    EXPECT_EQ(second->mMuteCount, 1);
    EXPECT_EQ(second->mMouseSpeed, 7);
    EXPECT_TRUE(second->mWindowed);
    EXPECT_TRUE(second->mStretchFullscreen);
    EXPECT_EQ(second->mPreferredX, -1);
    EXPECT_EQ(second->mPreferredY, 250);
    EXPECT_TRUE(second->mCustomCursors);
    EXPECT_TRUE(second->mWaitForVSync);
}

TEST_F(SettingsTest, StoredPercentsSurviveARunUnchanged)
{
    // Every percent from 0 to 100 must come back unchanged after a read and a write, so 29 read as
    // 0.29 is written as 29 again, with no rounding drift.
    for (int percent = 0; percent <= 100; ++percent) {
        ASSERT_TRUE(mStore.WriteDWord(kKey, "MusicVolume", percent));
        auto app = MakeApp();
        app->ReadFromRegistry();
        app->Shutdown();
        EXPECT_EQ(StoredDWord("MusicVolume"), static_cast<uint32_t>(percent));
    }
}

// Each stored number is taken only within its setting's range; anything
// else keeps the default, and the run writes back what it holds.
TEST_F(SettingsTest, StoredNumbersOutsideTheirRangeKeepTheDefault)
{
    struct Case {
        const char* name;
        uint32_t stored;
        uint32_t writtenBack;
    };
    constexpr uint32_t kMinusOne = 0xFFFFFFFF;
    // Volumes keep 0 to 100 and otherwise write back 85; MouseSpeed keeps 0 to 20; the on-off
    // values keep 0 or 1. PreferredX and PreferredY are read as signed and keep -32768 to 32767,
    // so 0xFFFF8000, which is -32768, stays, while 32768 and 0x7FFFFFFF fall back to -1.
    const Case cases[] = {
        {"MusicVolume", 0, 0},         {"MusicVolume", 100, 100},       {"MusicVolume", 101, 85},
        {"MusicVolume", kMinusOne, 85}, {"MusicVolume", 0x80000000, 85}, {"SfxVolume", 37, 37},
        {"SfxVolume", 4000000000u, 85}, {"Muted", 0, 0},                {"Muted", 1, 1},
        {"Muted", 2, 0},               {"Muted", 0x7FFFFFFF, 0},        {"Muted", kMinusOne, 0},
        {"MouseSpeed", 0, 0},          {"MouseSpeed", 1, 1},            {"MouseSpeed", 20, 20},
        {"MouseSpeed", 21, 0},         {"MouseSpeed", kMinusOne, 0},    {"ScreenMode", 0, 0},
        {"ScreenMode", 1, 1},          {"ScreenMode", 2, 0},            {"StretchFullscreen", 1, 1},
        {"StretchFullscreen", 2, 0},   {"PreferredX", kMinusOne, kMinusOne}, {"PreferredX", 32767, 32767},
        {"PreferredX", 32768, kMinusOne}, {"PreferredY", 0xFFFF8000, 0xFFFF8000}, {"PreferredY", 0x7FFFFFFF, kMinusOne},
        {"CustomCursors", 1, 1},       {"CustomCursors", 7, 0},         {"WaitForVSync", 1, 1},
        {"WaitForVSync", kMinusOne, 0},
    };
    for (const Case& c : cases) {
        // Removing the file leaves each case with a store that holds only its one value.
        std::filesystem::remove(mStore.FilePath());
        ASSERT_TRUE(mStore.WriteDWord(kKey, c.name, c.stored));
        auto app = MakeApp();
        app->ReadFromRegistry();
        app->Shutdown();
        EXPECT_EQ(StoredDWord(c.name), c.writtenBack) << c.name << " stored as " << c.stored;
    }
}

TEST_F(SettingsTest, AHugeStoredMuteIsNoMuteAndLaterMutesCountFromThere)
{
    // 0x7FFFFFFF is no valid mute, so the app starts unmuted with a count of 0: one mute makes it
    // 1 and one unmute clears it.
    ASSERT_TRUE(mStore.WriteDWord(kKey, "Muted", 0x7FFFFFFF));
    auto app = MakeApp();
    app->ReadFromRegistry();
    EXPECT_FALSE(app->IsMuted());
    app->Mute(true);
    EXPECT_EQ(app->mMuteCount, 1);
    app->Unmute(true);
    EXPECT_FALSE(app->IsMuted());
}

TEST_F(SettingsTest, HeldValuesOutsideTheirRangeAreWrittenAtTheirNearestEnd)
{
    auto app = MakeApp();
    app->ReadFromRegistry();
    // Held values beyond their ranges are clamped on writing: volume 3.5 becomes 100, -0.5 becomes
    // 0, speed 99 becomes 20, and the positions stop at 32767 and -32768.
    app->mMusicVolume = 3.5;
    app->mSfxVolume = -0.5;
    app->mMouseSpeed = 99;
    app->mPreferredX = 100000;
    app->mPreferredY = -100000;
    app->Shutdown();
    EXPECT_EQ(StoredDWord("MusicVolume"), 100u);
    EXPECT_EQ(StoredDWord("SfxVolume"), 0u);
    EXPECT_EQ(StoredDWord("MouseSpeed"), 20u);
    EXPECT_EQ(StoredDWord("PreferredX"), 32767u);
    EXPECT_EQ(StoredDWord("PreferredY"), static_cast<uint32_t>(-32768));
}

TEST_F(SettingsTest, InProgressIsOneWhileRunningAndZeroAfterACleanExit)
{
    auto app = MakeApp();
    app->ReadFromRegistry();
    // A run that ends here, without its normal exit, leaves 1 behind.
    EXPECT_EQ(StoredDWord("InProgress"), 1u);
    app->Shutdown();
    EXPECT_EQ(StoredDWord("InProgress"), 0u);
}

TEST_F(SettingsTest, EmptyKeyReadsAndWritesNothing)
{
    // An empty key turns off reading and writing; the read still counts as done, and nothing is
    // made, not even the settings folder.
    auto app = MakeApp("");
    app->ReadFromRegistry();
    app->mMusicVolume = 0.5;
    app->WriteToRegistry();
    app->RecordRuntimeError("lost");

    EXPECT_TRUE(app->mReadRegistry);
    EXPECT_FALSE(app->RegistryWriteInteger("Anything", 1));
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "Kovatro"));
}

TEST_F(SettingsTest, ScreenSaverReadsButNeverWrites)
{
    ASSERT_TRUE(mStore.WriteDWord(kKey, "MusicVolume", 40));
    auto app = MakeApp();
    app->mScreenSaverMode = true;
    app->ReadFromRegistry();
    app->mMusicVolume = 0.9;
    app->Shutdown();

    EXPECT_DOUBLE_EQ(app->mMusicVolume, 0.9);
    // Screen-saver mode keeps the changed volume in memory but writes nothing back, and never sets
    // InProgress.
    EXPECT_EQ(StoredDWord("MusicVolume"), 40u);
    uint32_t inProgress = 0;
    EXPECT_FALSE(mStore.ReadDWord(kKey, "InProgress", inProgress));
}

TEST_F(SettingsTest, ValueOfTheWrongTypeKeepsTheDefault)
{
    // A string where a number belongs is ignored, leaving the default of 0.85.
    ASSERT_TRUE(mStore.WriteString(kKey, "MusicVolume", "50"));
    auto app = MakeApp();
    app->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app->mMusicVolume, 0.85);
}

TEST_F(SettingsTest, DamagedFileGivesTheDefaultsAndIsRewrittenAtExit)
{
    // The file ends inside its first key name, so none of it can be read.
    mFolder.WriteFile("Kovatro/Plenova/settings.txt", "[SOFTWARE\\Kov");
    auto app = MakeApp();
    app->mWindowed = false;
    app->ReadFromRegistry();
    EXPECT_DOUBLE_EQ(app->mMusicVolume, 0.85);
    EXPECT_FALSE(app->mWindowed);
    app->Shutdown();

    EXPECT_EQ(StoredDWord("MusicVolume"), 85u);
    // The whole file is written again from the held values, with the run marked as ended.
    EXPECT_EQ(StoredDWord("ScreenMode"), 1u);
    EXPECT_EQ(StoredDWord("InProgress"), 0u);
}

TEST_F(SettingsTest, OnlyThePlayersOwnMuteIsSaved)
{
    struct Case {
        bool userMute;
        bool focusLost;
        uint32_t saved;
    };
    // Every pairing of the player's mute and a focus mute; only the player's own mute decides the
    // saved value.
    for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 1}, Case{false, false, 0}}) {
        ASSERT_TRUE(mStore.WriteDWord(kKey, "Muted", 0));
        auto app = MakeApp();
        app->ReadFromRegistry();
        if (c.userMute)
            app->Mute(false);
        if (c.focusLost)
            app->Mute(true);
        app->Shutdown();
        EXPECT_EQ(StoredDWord("Muted"), c.saved) << c.userMute << c.focusLost;
    }
}

// The folder lies under a file, so nothing can be made or written there,
// whoever runs the test.
TEST_F(SettingsTest, SettingsThatCannotBeSavedAreToldOnceAndTheRunGoesOn)
{
    // XDG_CONFIG_HOME now names a plain file, so making the settings folder under it fails with
    // Not a directory.
    const std::filesystem::path blocker = mFolder.WriteFile("blocker", "a file, not a folder");
    ScopedEnvironment configUnderAFile("XDG_CONFIG_HOME", blocker.c_str());
    std::vector<std::string> output;
    platform::SetDebugOutputSink([&output](std::string_view text) { output.emplace_back(text); });

    auto app = MakeApp();
    app->ReadFromRegistry();
    app->mMusicVolume = 0.4;
    app->Shutdown();
    platform::SetDebugOutputSink({});

    const std::string folder = (blocker / "Kovatro" / "Plenova").string();
    ASSERT_EQ(output.size(), 1u);
    // The debug line starts with the folder and the system's reason; the notice carries the same
    // two as fields, and only one notice is queued.
    EXPECT_EQ(output[0].rfind("Cannot save in " + folder + ": Not a directory;", 0), 0u) << output[0];
    const std::optional<PlayerNotice> notice = app->mPlayerNotices.Take();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textKey, PlayerNotices::kSaveFailedKey);
    EXPECT_EQ(notice->fields.at("folder"), folder);
    EXPECT_EQ(notice->fields.at("reason"), "Not a directory");
    EXPECT_FALSE(app->mPlayerNotices.Take());
}

TEST_F(SettingsTest, RendererFailureIsKeptInItsSubKey)
{
    auto app = MakeApp();
    app->ReadFromRegistry();
    app->RecordRuntimeError("Present: D3DERR_DEVICELOST");

    std::string stored;
    // The error is kept as a string value in a sub-key under the app's key, not among its numbers.
    EXPECT_TRUE(mStore.ReadString(std::string(kKey) + "\\Vero3D", "RuntimeError", stored));
    EXPECT_EQ(stored, "Present: D3DERR_DEVICELOST");
}

} // namespace
