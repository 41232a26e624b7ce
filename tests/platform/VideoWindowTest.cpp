/*
 * Tests, on the headless video driver, that the platform layer describes its display and that
 * windows keep their place, size, visibility, full-screen state and captions. SetUp starts
 * headless video before every test, so each test sees the offscreen driver. Make builds a window
 * from options and only records a failure, so each caller asserts the pointer before using it.
 */
#include "platform/Video.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <set>

using platform::Window;
using platform::WindowOptions;

class VideoWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        // ASSERT here ends the test when video cannot start, and the driver's error text is added
        // to the failure message.
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless, &error)) << error;
    }

    static std::unique_ptr<Window> Make(WindowOptions options)
    {
        std::string error;
        std::unique_ptr<Window> window = Window::Create(options, &error);
        // EXPECT and not ASSERT, because gtest's ASSERT macros only work in functions returning
        // void; a null window is returned for the caller to check.
        EXPECT_TRUE(window) << error;
        return window;
    }
};

TEST_F(VideoWindowTest, HeadlessVideoDescribesItsDisplay)
{
    // Video is already running from SetUp, so this second start must succeed and leave the
    // headless driver in place, which the next line checks by name.
    EXPECT_TRUE(platform::StartVideo(platform::VideoMode::Automatic)) << "a second start reports the first";
    EXPECT_EQ(platform::VideoDriverName(), "offscreen");
    platform::DisplayInfo info;
    ASSERT_TRUE(platform::GetDisplayInfo(&info));
    EXPECT_GT(info.desktopWidth, 0);
    EXPECT_GT(info.desktopHeight, 0);
    // A refresh rate of zero passes, so the headless display may report none.
    EXPECT_GE(info.refreshRate, 0);
    EXPECT_EQ(info.bitsPerPixel, 32);
    EXPECT_GE(info.workArea.x, 0);
    EXPECT_GE(info.workArea.y, 0);
    // The work area must lie wholly inside the desktop on both axes.
    EXPECT_LE(info.workArea.x + info.workArea.width, info.desktopWidth);
    EXPECT_LE(info.workArea.y + info.workArea.height, info.desktopHeight);
    EXPECT_GT(info.workArea.width, 0);
}

TEST_F(VideoWindowTest, WindowsHaveTheirPlaceSizeAndOwnIds)
{
    WindowOptions options;
    options.caption = "Plenova";
    options.x = 40;
    options.y = 30;
    options.clientWidth = 320;
    options.clientHeight = 200;
    options.visible = false;
    std::unique_ptr<Window> main = Make(options);
    // Same options as the first window, to show that ids differ even when nothing else does.
    std::unique_ptr<Window> invisible = Make(options);
    ASSERT_TRUE(main && invisible);
    EXPECT_NE(main->Id(), 0u);
    EXPECT_NE(main->Id(), invisible->Id());
    platform::ScreenRect rect = main->ClientRect();
    EXPECT_EQ(rect.x, 40);
    EXPECT_EQ(rect.y, 30);
    EXPECT_EQ(rect.width, 320);
    EXPECT_EQ(rect.height, 200);
    main->Move(100, 64);
    EXPECT_EQ(main->ClientRect().x, 100);
    EXPECT_EQ(main->ClientRect().y, 64);
    EXPECT_FALSE(main->IsFullScreen());
}

TEST_F(VideoWindowTest, InvisibleWindowsAppearOnlyWhenShown)
{
    WindowOptions options;
    options.visible = false;
    std::unique_ptr<Window> window = Make(options);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->IsVisible());
    window->Show();
    window->Raise();
    EXPECT_TRUE(window->IsVisible());
    window->Hide();
    EXPECT_FALSE(window->IsVisible());
}

TEST_F(VideoWindowTest, FullScreenCoversTheDesktopWithoutChangingItsMode)
{
    platform::DisplayInfo before;
    ASSERT_TRUE(platform::GetDisplayInfo(&before));
    WindowOptions options;
    options.fullScreen = true;
    options.clientWidth = 1280;
    options.clientHeight = 720;
    std::unique_ptr<Window> window = Make(options);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->IsFullScreen());
    platform::ScreenRect rect = window->ClientRect();
    // Full screen ignores the asked 1280 by 720 and takes the desktop's size.
    EXPECT_EQ(rect.width, before.desktopWidth);
    EXPECT_EQ(rect.height, before.desktopHeight);
    platform::DisplayInfo after;
    ASSERT_TRUE(platform::GetDisplayInfo(&after));
    // The desktop size read after creating the window must equal the one before, so full screen
    // may not switch the display mode.
    EXPECT_EQ(after.desktopWidth, before.desktopWidth);
    EXPECT_EQ(after.desktopHeight, before.desktopHeight);
}

TEST_F(VideoWindowTest, CaptionsAreEightBitText)
{
    WindowOptions options;
    // The caption has bytes above 0x7F, and Caption must return them byte for byte, with no
    // re-encoding on the way in or out.
    options.caption = "Caf\xE9 \xA9 2011";
    options.visible = false;
    std::unique_ptr<Window> window = Make(options);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Caption(), "Caf\xE9 \xA9 2011");
    window->SetCaption("Men\xFC");
    EXPECT_EQ(window->Caption(), "Men\xFC");
}
