#pragma once

#include "app/ZanduAppBase.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

constexpr int kHeadlessWidth = 320;
constexpr int kHeadlessHeight = 240;

// The application on the off-screen driver, left in the test's folder. The
// test program's own arguments are not its command line. Its sounds play to
// no output, and it plays no music: the music module lies beside the
// program, not the tests.
class HeadlessApp : public ZanduAppBase {
public:
    HeadlessApp()
    {
        mCommandLineParsed = true;
        mHeadless = true;
        mWidth = kHeadlessWidth;
        mHeight = kHeadlessHeight;
        mSoundManager = std::make_unique<DSoundManager>(nullptr);
    }
    bool ChangeDirHook(const char*) override { return true; }
    std::unique_ptr<MusicInterface> CreateMusicInterface() override { return std::make_unique<MusicInterface>(); }
};

// A fake clock, and the user's folders (settings, data, the single-instance
// lock) in a temporary folder of the test's own, so tests that run at once
// never meet.
class HeadlessAppTest : public ::testing::Test {
protected:
    HeadlessAppTest() { mClock.SetTickCount(1000); }

    InstalledFakeClock mClock;
    TempFolder mUserFolders;
    ScopedEnvironment mRuntimeFolder{"XDG_RUNTIME_DIR", mUserFolders.Path().c_str()};
    ScopedEnvironment mConfigFolder{"XDG_CONFIG_HOME", (mUserFolders.Path() / "config").c_str()};
    ScopedEnvironment mDataFolder{"XDG_DATA_HOME", (mUserFolders.Path() / "data").c_str()};
};

} // namespace testing_support
