/*
 * Opens a headless 240 by 64 progress window and reads its pixels to check that the caption text
 * and button are drawn. It then pushes synthetic SDL mouse and window events to see which ones
 * PollCancel counts as a cancel. SetUp starts video and empties the event queue, so no earlier
 * event reaches the new window.
 */
#include "platform/ProgressWindow.h"
#include "platform/Video.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::DesktopProgressWindow;

constexpr std::uint32_t kWindowFace = 0xFFF0F0F0;

platform::ProgressWindowOptions Layout()
{
    platform::ProgressWindowOptions options;
    options.caption = "Submitting Report";
    options.clientWidth = 240;
    options.clientHeight = 64;
    options.text = "Please Wait";
    options.textRect = {24, 10, 224, 24};
    options.textFont = {"Tahoma", 13, true};
    options.buttonLabel = "Abort";
    options.buttonRect = {72, 36, 96, 22};
    options.buttonFont = {"Tahoma", 10, false};
    return options;
}

bool IsInk(std::uint32_t pixel)
{
    // A pixel is ink when each of its three low bytes is below 0x80. The top byte is not looked
    // at.
    return (pixel & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && ((pixel >> 16) & 0xFF) < 0x80;
}

// The columns right of which a rectangle holds no dark text: 0 when it holds none.
int InkEnd(const std::vector<std::uint32_t>& pixels, const platform::ScreenRect& rect)
{
    int end = 0;
    // Rows are 240 pixels, the client width, so the rectangle must lie inside the window.
    for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
            if (IsInk(pixels[std::size_t(y) * 240 + std::size_t(x)]))
                end = std::max(end, x + 1);
    return end;
}

class ProgressWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::StartVideo(platform::VideoMode::Headless));
        mWindow = DesktopProgressWindow::Open(Layout());
        ASSERT_NE(mWindow, nullptr);
        // Nothing from earlier tests is taken for this window's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void Mouse(Uint32 type, int x, int y)
    {
        SDL_Event event = {};
        event.type = type;
        event.button.windowID = mWindow->GetWindow().Id();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
    void Click(int downX, int downY, int upX, int upY)
    {
        Mouse(SDL_MOUSEBUTTONDOWN, downX, downY);
        Mouse(SDL_MOUSEBUTTONUP, upX, upY);
    }

    std::unique_ptr<DesktopProgressWindow> mWindow;
};

TEST_F(ProgressWindowTest, ShowsItsCaptionTextAndButton)
{
    EXPECT_EQ(mWindow->GetWindow().Caption(), "Submitting Report");
    EXPECT_EQ(mWindow->GetWindow().ClientRect().width, 240);
    EXPECT_EQ(mWindow->GetWindow().ClientRect().height, 64);
    const std::vector<std::uint32_t> pixels = mWindow->ReadPixels();
    ASSERT_EQ(pixels.size(), 240u * 64u);
    EXPECT_EQ(pixels[0], kWindowFace);
    EXPECT_EQ(pixels[36 * 240 + 72], 0xFF0078D7u) << "the button's outline";
    EXPECT_EQ(pixels[37 * 240 + 73], 0xFFE1E1E1u) << "the button's face";
    // The text rectangle spans x 24 to 239, and the last inked column must fall between 64 and
    // 184.
    const int textEnd = InkEnd(pixels, {24, 10, 216, 24});
    EXPECT_GT(textEnd, 24 + 40) << "\"Please Wait\" is written";
    EXPECT_LT(textEnd, 24 + 160);
    const int labelEnd = InkEnd(pixels, {73, 37, 94, 20});
    EXPECT_GT(labelEnd, 100) << "the button says \"Abort\"";
    EXPECT_LT(labelEnd, 140) << "centred";

    mWindow->SetText("Please Wait . . .");
    EXPECT_GT(InkEnd(mWindow->ReadPixels(), {24, 10, 216, 24}), textEnd + 10) << "the dots follow";
}

TEST_F(ProgressWindowTest, OnlyAClickOnTheButtonOrTheCloseBoxCancels)
{
    EXPECT_FALSE(mWindow->PollCancel());
    // The button covers x 72 to 167 and y 36 to 57. The click at (10, 10) misses it, and the press
    // at (100, 45) is released outside at (200, 45).
    Click(10, 10, 10, 10);
    EXPECT_FALSE(mWindow->PollCancel()) << "outside the button";
    Click(100, 45, 200, 45);
    EXPECT_FALSE(mWindow->PollCancel()) << "released away from the button";
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 45);
    EXPECT_FALSE(mWindow->PollCancel());
    EXPECT_EQ(mWindow->ReadPixels()[37 * 240 + 73], 0xFFCCE4F7u) << "held down";
    // A press and release both inside the button cancel, and later polls keep reporting the
    // cancel.
    Mouse(SDL_MOUSEBUTTONUP, 101, 46);
    EXPECT_TRUE(mWindow->PollCancel());
    EXPECT_TRUE(mWindow->PollCancel()) << "it stays cancelled";

    // Replacing the window drops the cancelled one. The new window is cancelled by the close event
    // alone.
    mWindow = DesktopProgressWindow::Open(Layout());
    ASSERT_NE(mWindow, nullptr);
    SDL_Event close = {};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = mWindow->GetWindow().Id();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    EXPECT_TRUE(mWindow->PollCancel());
}

} // namespace
