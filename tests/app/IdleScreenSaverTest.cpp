#include "app/IdleScreenSaver.h"
#include "graphics/D3DInterface.h"
#include "platform/FakeScreenSaverState.h"
#include "platform/RecordingRenderDevice.h"
#include "tests/app/HeadlessApp.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::FakeScreenSaverState;

// One check of the desktop: the time, what the desktop says, and what the
// check should make of it.
struct Reading {
    uint32_t now;
    uint32_t idle;
    bool saverRuns;
    bool expectRunning;
    bool expectRepaint;
};

struct IdleCase {
    std::string name;
    int timeoutSeconds;
    std::vector<Reading> readings;
};

void PrintTo(const IdleCase& c, std::ostream* out)
{
    *out << c.name;
}

class IdleScreenSaverTable : public ::testing::TestWithParam<IdleCase> {};

TEST_P(IdleScreenSaverTable, FollowsTheDesktopsIdleTime)
{
    FakeScreenSaverState desktop;
    desktop.timeoutSeconds = GetParam().timeoutSeconds;
    IdleScreenSaver saver;
    uint32_t lastInput = 0;
    for (const Reading& reading : GetParam().readings) {
        SCOPED_TRACE("at " + std::to_string(reading.now));
        desktop.idleMilliseconds = reading.idle;
        desktop.running = reading.saverRuns;
        EXPECT_EQ(saver.Check(desktop, reading.now, lastInput), reading.expectRepaint);
        EXPECT_EQ(saver.IsRunning(), reading.expectRunning);
        EXPECT_EQ(lastInput, reading.now - reading.idle);
    }
}

// The settings are first read after ten seconds; until then a saver counts
// as starting after a minute. It is taken to start two seconds early.
INSTANTIATE_TEST_SUITE_P(
    IdleScreenSaver, IdleScreenSaverTable,
    ::testing::Values(
        IdleCase{"StartsTwoSecondsBeforeTheTimeout", 30,
                 {{20'000, 27'000, false, false, false}, {21'000, 28'001, false, true, false}}},
        IdleCase{"AMinuteBeforeTheFirstReading", 30,
                 {{5'000, 59'000, false, false, false}, {6'000, 60'001, false, true, false}}},
        IdleCase{"InputEndsItOnceTheDesktopsSaverHasStopped", 30,
                 {{20'000, 29'000, true, true, false}, {21'000, 10, true, true, false},
                  {22'000, 20, false, false, true}}},
        IdleCase{"NoSaverSetToStart", 0, {{20'000, 3'600'000, false, false, false}}},
        IdleCase{"ASaverHeldOffPastItsTimeWillNotCome", 30,
                 {{20'000, 28'001, false, true, false}, {21'000, 31'001, false, false, true},
                  {22'000, 32'001, false, false, false}}},
        IdleCase{"ASaverLongRunningStillRuns", 30, {{20'000, 3'600'000, true, true, false}}},
        IdleCase{"AVeryShortTimeoutWaitsASecond", 2,
                 {{20'000, 1'000, false, false, false}, {21'000, 1'001, false, true, false}}}),
    [](const auto& info) { return info.param.name; });

TEST(IdleScreenSaverTest, ASaverTurnedOffMeanwhileEndsItAtTheNextReading)
{
    FakeScreenSaverState desktop;
    desktop.timeoutSeconds = 30;
    desktop.idleMilliseconds = 40'000;
    desktop.running = true;
    IdleScreenSaver saver;
    uint32_t lastInput = 0;
    saver.Check(desktop, 20'000, lastInput);
    ASSERT_TRUE(saver.IsRunning());

    desktop.timeoutSeconds = 0;
    EXPECT_FALSE(saver.Check(desktop, 25'000, lastInput)) << "read every ten seconds only";
    EXPECT_TRUE(saver.IsRunning());
    EXPECT_TRUE(saver.Check(desktop, 30'001, lastInput));
    EXPECT_FALSE(saver.IsRunning());
}

// Asks for a repaint on every tick, as an animated screen does.
class AnimatedWidget : public Widget {
public:
    void UpdateStep() override { MarkDirty(); }
};

// The application in a window whose frames go to a device that records them,
// under a desktop screen saver of the test's.
class SaverApp : public testing_support::HeadlessApp {
public:
    SaverApp()
    {
        auto desktop = std::make_unique<FakeScreenSaverState>();
        mDesktop = desktop.get();
        mScreenSaverState = std::move(desktop);
        mRenderer = std::make_unique<D3DInterface>(this);
        mRenderer->SetDeviceFactory([this](platform::Window&) {
            auto device = std::make_unique<platform::RecordingRenderDevice>(mWidth, mHeight);
            mDevice = device.get();
            return device;
        });
    }

    int Presents() const
    {
        const std::vector<std::string>& calls = mDevice->Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), "Present"));
    }

    FakeScreenSaverState* mDesktop = nullptr;
    platform::RecordingRenderDevice* mDevice = nullptr;
};

class IdleScreenSaverAppTest : public testing_support::HeadlessAppTest {
protected:
    // Runs the main loop until the fake clock has advanced by the time.
    // Passes that neither sleep nor work would spin on a real clock, which
    // moves on meanwhile; the fake one is moved here.
    void RunFor(uint32_t milliseconds)
    {
        const uint32_t end = mClock.TickCount() + milliseconds;
        int idlePasses = 0;
        while (static_cast<int32_t>(mClock.TickCount() - end) < 0) {
            const uint32_t before = mClock.TickCount();
            const int work = mApp.mUpdateCount + mApp.mDrawCount;
            ASSERT_TRUE(mApp.UpdateAppStep(nullptr));
            const bool idle = mClock.TickCount() == before && mApp.mUpdateCount + mApp.mDrawCount == work;
            idlePasses = idle ? idlePasses + 1 : 0;
            if (idlePasses > 4) {
                mClock.Advance(1);
                idlePasses = 0;
            }
        }
    }

    struct Counts {
        int updates;
        int draws;
        int presents;
    };

    Counts Tally() const { return {mApp.mUpdateCount, mApp.mDrawCount, mApp.Presents()}; }

    SaverApp mApp;
};

TEST_F(IdleScreenSaverAppTest, NothingIsUpdatedDrawnOrPresentedWhileTheDesktopsSaverRuns)
{
    mApp.Init();
    // The application base loads nothing of its own; the game holds the
    // desktop's saver off until it has loaded.
    mApp.mLoadingThreadCompleted = true;
    ASSERT_TRUE(mApp.mIsWindowedNow);
    mApp.mWidgetManager->AddChild(new AnimatedWidget);
    RunFor(1'000);
    const Counts before = Tally();
    EXPECT_GT(before.updates, 0);
    EXPECT_GT(before.draws, 0);
    EXPECT_GT(before.presents, 0);

    // Nobody has touched the desktop for far longer than its saver waits.
    mApp.mDesktop->idleMilliseconds = 3'600'000;
    mApp.mDesktop->running = true;
    RunFor(1'500);
    ASSERT_TRUE(mApp.mIdleScreenSaver.IsRunning());
    const Counts underSaver = Tally();
    RunFor(5'000);
    const Counts after = Tally();
    EXPECT_EQ(after.updates, underSaver.updates);
    EXPECT_EQ(after.draws, underSaver.draws);
    EXPECT_EQ(after.presents, underSaver.presents);

    // A key pressed: the saver stops, and everything goes on.
    mApp.mDesktop->idleMilliseconds = 0;
    mApp.mDesktop->running = false;
    RunFor(1'500);
    EXPECT_FALSE(mApp.mIdleScreenSaver.IsRunning());
    const Counts resumed = Tally();
    EXPECT_GT(resumed.updates, after.updates);
    EXPECT_GT(resumed.draws, after.draws);
    EXPECT_GT(resumed.presents, after.presents);
}

// The saver is kept off in full screen: a flag left from the window must not
// hold the game still there.
TEST_F(IdleScreenSaverAppTest, FullScreenIsNeverTakenToBeUnderTheSaver)
{
    mApp.Init();
    mApp.mLoadingThreadCompleted = true;
    mApp.mDesktop->idleMilliseconds = 3'600'000;
    mApp.mDesktop->running = true;
    RunFor(1'500);
    ASSERT_TRUE(mApp.mIdleScreenSaver.IsRunning());

    mApp.SwitchScreenMode(false, false);
    ASSERT_FALSE(mApp.mIsWindowedNow);
    RunFor(1'500);
    EXPECT_FALSE(mApp.mIdleScreenSaver.IsRunning());
    const int updates = mApp.mUpdateCount;
    RunFor(500);
    EXPECT_GT(mApp.mUpdateCount, updates);
}

} // namespace
