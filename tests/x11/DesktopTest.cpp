// The platform layer's own X11 parts, on the test's X server.
#include "platform/EventPump.h"
#include "platform/PointerSpeed.h"
#include "platform/ScreenSaverState.h"
#include "platform/Video.h"
#include "platform/Window.h"
#include "tests/x11/XServer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace x11_testing {
namespace {

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Automatic, &error)) << error;
        ASSERT_EQ(platform::VideoDriverName(), "x11");
    }

    Connection mDisplay;
};

std::unique_ptr<platform::Window> PlainWindow()
{
    platform::WindowOptions options;
    options.openGL = false;
    options.visible = false;
    return platform::Window::Create(options);
}

TEST_F(DesktopTest, TheScreenSaverIsTheXServers)
{
    // SDL keeps the saver off while it runs, unless allowed.
    const std::unique_ptr<platform::Window> window = PlainWindow();
    ASSERT_TRUE(window);
    window->AllowScreenSaver(true);
    mDisplay.SetScreenSaverTimeout(300);
    const std::unique_ptr<platform::ScreenSaverState> saver = platform::OpenScreenSaverState();
    int timeout = 0;
    EXPECT_TRUE(saver->ReadTimeout(&timeout));
    EXPECT_EQ(timeout, 300);
    uint32_t idle = 0;
    EXPECT_TRUE(saver->ReadIdleTime(&idle));
    EXPECT_FALSE(saver->IsRunning());

    mDisplay.ForceScreenSaver(true);
    EXPECT_TRUE(saver->IsRunning());
    mDisplay.ForceScreenSaver(false);
    EXPECT_FALSE(saver->IsRunning());

    mDisplay.SetScreenSaverTimeout(0);
    EXPECT_FALSE(saver->ReadTimeout(&timeout)) << "no saver set to start";
    window->AllowScreenSaver(false);
}

// Allowed, the server's saver starts at its time: SDL's own hold on it is gone.
TEST_F(DesktopTest, AnAllowedSaverStartsWithoutInput)
{
    const std::unique_ptr<platform::Window> window = PlainWindow();
    ASSERT_TRUE(window);
    window->AllowScreenSaver(true);
    EXPECT_TRUE(platform::IsScreenSaverAllowed());
    mDisplay.SetScreenSaverTimeout(1);
    const std::unique_ptr<platform::ScreenSaverState> saver = platform::OpenScreenSaverState();
    EXPECT_TRUE(StepUntil([&] { return saver->IsRunning(); }, [] {}));

    // Kept off again, it ends once the request has gone out with the events.
    window->AllowScreenSaver(false);
    EXPECT_FALSE(platform::IsScreenSaverAllowed());
    platform::EventPump pump;
    const auto drain = [&] {
        platform::WindowMessage message;
        while (pump.Poll(message)) {
        }
    };
    EXPECT_TRUE(StepUntil([&] { return !saver->IsRunning(); }, drain));
    mDisplay.SetScreenSaverTimeout(0);
    mDisplay.ForceScreenSaver(false);
}

// Xvfb's pointer is no input device with a speed setting of its own.
TEST_F(DesktopTest, APointerWithoutASpeedSettingHasTheMiddleSpeed)
{
    EXPECT_EQ(platform::ReadDesktopPointerSpeed(), platform::kDefaultPointerSpeed);
}

std::unique_ptr<platform::Window> WindowInside(WindowId host, std::string* error)
{
    platform::WindowOptions options;
    options.parent = host;
    options.openGL = false;
    return platform::Window::Create(options, error);
}

// A window made inside another program's covers it, never counts as the
// active one when the keyboard moves in and out of it (that is its host's
// business), and is gone when its host's window is.
TEST_F(DesktopTest, AWindowInsideAnothersFollowsItsHost)
{
    const WindowId host = mDisplay.CreateWindow(50, 60, 300, 200, 0);
    std::string error;
    std::unique_ptr<platform::Window> window = WindowInside(host, &error);
    ASSERT_TRUE(window) << error;
    EXPECT_TRUE(window->IsEmbedded());
    int width = 0;
    int height = 0;
    window->DrawableSize(&width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);

    platform::EventPump pump;
    std::vector<uint32_t> messages;
    const auto drain = [&] {
        platform::WindowMessage message;
        while (pump.Poll(message))
            messages.push_back(message.message);
    };
    const auto hasKeyboard = [&] { return (SDL_GetWindowFlags(window->Handle()) & SDL_WINDOW_INPUT_FOCUS) != 0; };
    mDisplay.GiveKeyboardTo(X11WindowOf(*window));
    ASSERT_TRUE(StepUntil(hasKeyboard, drain));
    mDisplay.GiveKeyboardTo(host);
    ASSERT_TRUE(StepUntil([&] { return !hasKeyboard(); }, drain));
    drain();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), platform::WM_ACTIVATEAPP), 0);

    EXPECT_FALSE(window->IsGone());
    mDisplay.DestroyWindow(host);
    EXPECT_TRUE(StepUntil([&] { return window->IsGone(); }, drain));
}

TEST_F(DesktopTest, AWindowInsideAnothersCoversItAtItsNewSize)
{
    const WindowId host = mDisplay.CreateWindow(50, 60, 300, 200, 0);
    std::string error;
    std::unique_ptr<platform::Window> window = WindowInside(host, &error);
    ASSERT_TRUE(window) << error;

    mDisplay.ResizeWindow(host, 500, 350);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(StepUntil([&] { return width == 500 && height == 350; },
                          [&] {
                              window->FollowHost();
                              window->DrawableSize(&width, &height);
                          }))
        << width << " x " << height;
}

TEST_F(DesktopTest, NoWindowIsMadeInsideTheRootWindow)
{
    std::string error;
    EXPECT_FALSE(WindowInside(mDisplay.Root(), &error));
    EXPECT_NE(error.find("root window"), std::string::npos) << error;
}

TEST_F(DesktopTest, NoWindowIsMadeInsideAWindowThatDoesNotExist)
{
    const WindowId gone = mDisplay.CreateWindow(0, 0, 10, 10, 0);
    mDisplay.DestroyWindow(gone);
    std::string error;
    EXPECT_FALSE(WindowInside(gone, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace x11_testing
