#include "graphics/Image.h"
#include "platform/EventPump.h"
#include "platform/Window.h"
#include "tests/x11/X11App.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace x11_testing {
namespace {

// A full-screen game at the fastest speed (3.5 times the desktop's, which
// the test's server does not tell, so 10), with a pointer picture to draw.
class MouseSpeedTest : public X11AppTest {
public:
    void SetUp() override
    {
        mApp.mMouseSpeed = 20;
        mApp.mCustomCursors = true;
        mApp.Init();
        ASSERT_TRUE(mApp.mRenderer);
        mPointer = std::make_unique<Image>(*mApp.mRenderer);
        mPointer->Create(8, 8);
        mApp.SetCursorImage(CURSOR_POINTER, mPointer.get());
        ASSERT_TRUE(mApp.StepUntil([this] { return mApp.mHasFocus; }));
    }

    void TearDown() override
    {
        mApp.SetCursorImage(CURSOR_POINTER, nullptr);
        mPointer.reset();
    }

    void Post(uint32_t message, uint32_t wParam)
    {
        mApp.mEventPump->Post(platform::WindowMessage{mApp.mMainWindow->Id(), message, wParam, 0});
    }

    // Passes of the main loop until the game's pointer has stayed put for a
    // while: the desktop's pointer may still be on its way after a change.
    void Settle()
    {
        int last = mApp.mWidgetManager->mLastMouseX;
        int stillPasses = 0;
        x11_testing::StepUntil([&] { return stillPasses >= 100; }, [&] {
            mApp.Step();
            const int now = mApp.mWidgetManager->mLastMouseX;
            stillPasses = now == last ? stillPasses + 1 : 0;
            last = now;
        });
    }

    // Moves the desktop's pointer by dx; answers how far the game's moved
    // once it did (or the time ran out).
    int MovePointer(int dx, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        Settle();
        const int before = mApp.mWidgetManager->mLastMouseX;
        mDisplay.MovePointer(dx, 0);
        x11_testing::StepUntil([&] { return mApp.mWidgetManager->mLastMouseX != before; }, [this] { mApp.Step(); },
                               limit);
        return mApp.mWidgetManager->mLastMouseX - before;
    }

    bool GameSpeedApplies() { return mApp.mPointerScaled && mDisplay.PointerIsHeld(); }

    void ExpectGameSpeed(const std::string& when)
    {
        SCOPED_TRACE(when);
        ASSERT_TRUE(mApp.StepUntil([this] { return GameSpeedApplies(); }));
        // SDL may take the first motion of a held pointer for none.
        MovePointer(10, std::chrono::seconds(1));
        EXPECT_EQ(MovePointer(10), 35);
    }

    void ExpectDesktopSpeed(const std::string& when)
    {
        SCOPED_TRACE(when);
        ASSERT_TRUE(mApp.StepUntil([this] { return !mApp.mPointerScaled; }));
        EXPECT_FALSE(mDisplay.PointerIsHeld());
        EXPECT_EQ(MovePointer(10), 10);
        EXPECT_EQ(mDisplay.ReadPointerControl(), mDesktopControl);
    }

    Connection mDisplay;
    const PointerControl mDesktopControl = mDisplay.ReadPointerControl();
    X11App mApp;
    std::unique_ptr<Image> mPointer;
};

struct Leaving {
    std::string name;
    std::function<void(MouseSpeedTest&)> leave;
    std::function<void(MouseSpeedTest&)> comeBack;
};

TEST_F(MouseSpeedTest, TheDesktopsOwnSpeedComesBackOnEveryWayOutOfFullScreen)
{
    ASSERT_NO_FATAL_FAILURE(ExpectGameSpeed("at the start"));
    const WindowId other = mDisplay.CreateWindow(0, 0, 100, 100, 0);
    const std::vector<Leaving> ways = {
        {"Alt+Enter to a window",
         [](MouseSpeedTest& t) { t.Post(platform::WM_SYSKEYDOWN, platform::VK_RETURN); },
         [](MouseSpeedTest& t) { t.Post(platform::WM_SYSKEYDOWN, platform::VK_RETURN); }},
        {"the keyboard given to another window",
         [other](MouseSpeedTest& t) { t.mDisplay.GiveKeyboardTo(other); },
         [](MouseSpeedTest& t) { t.mDisplay.GiveKeyboardTo(X11WindowOf(*t.mApp.mMainWindow)); }},
        {"minimised",
         [](MouseSpeedTest& t) { t.Post(platform::WM_SIZE, platform::SIZE_MINIMIZED); },
         [](MouseSpeedTest& t) { t.Post(platform::WM_SIZE, platform::SIZE_RESTORED); }},
    };
    for (const Leaving& way : ways) {
        way.leave(*this);
        ASSERT_NO_FATAL_FAILURE(ExpectDesktopSpeed(way.name));
        way.comeBack(*this);
        ASSERT_NO_FATAL_FAILURE(ExpectGameSpeed("back from " + way.name));
    }

    mApp.Shutdown();
    EXPECT_FALSE(mApp.mPointerScaled);
    EXPECT_FALSE(mDisplay.PointerIsHeld());
    EXPECT_EQ(mDisplay.ReadPointerControl(), mDesktopControl);
    mDisplay.DestroyWindow(other);
}

// The speed set on the options screen applies at once.
TEST_F(MouseSpeedTest, ANewSpeedAppliesAtOnceAndTheDesktopsLetsThePointerGo)
{
    ASSERT_NO_FATAL_FAILURE(ExpectGameSpeed("at the start"));
    mApp.SetMouseSpeed(6);
    MovePointer(10);
    EXPECT_EQ(MovePointer(16), 8);
    mApp.SetMouseSpeed(10);
    ASSERT_NO_FATAL_FAILURE(ExpectDesktopSpeed("at the desktop's own speed"));
}

} // namespace
} // namespace x11_testing
