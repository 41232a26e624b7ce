#pragma once

#include "app/ZanduAppBase.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace testing_support {

constexpr int kHeadlessWidth = 320;
constexpr int kHeadlessHeight = 240;

// An application of the kind on the off-screen driver, left in the test's
// folder. The test program's own arguments are not its command line. Its
// sounds play to no output, and it plays no music: the music module lies
// beside the program, not the tests.
template <typename App>
class Headless : public App {
public:
    template <typename... Arguments>
    explicit Headless(Arguments&&... arguments) : App(std::forward<Arguments>(arguments)...)
    {
        this->mCommandLineParsed = true;
        this->mHeadless = true;
        this->mSoundManager = std::make_unique<DSoundManager>(nullptr);
    }
    bool ChangeDirHook(const char*) override { return true; }
    std::unique_ptr<MusicInterface> CreateMusicInterface() override { return std::make_unique<MusicInterface>(); }

    // One update step as the main loop runs it, without drawing.
    void StepOnce()
    {
        this->UpdateFrame();
        this->UpdateTickFraction(1.0f);
        this->ProcessDeferredDeletes();
    }
};

// The application base, headless, at a small size.
class HeadlessApp : public Headless<ZanduAppBase> {
public:
    HeadlessApp()
    {
        mWidth = kHeadlessWidth;
        mHeight = kHeadlessHeight;
    }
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
