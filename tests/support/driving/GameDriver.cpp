#include "tests/support/driving/GameDriver.h"

#include "tests/support/ProgramRun.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

// After the program's own names: Xlib's macros would rename them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// After a click, for the sound and the screen's first frames.
constexpr auto kClickPause = 500ms;
constexpr auto kHoverPause = 300ms;
// A window or a button shows when the game gets to it on a busy machine;
// only a hang keeps it away this long.
constexpr auto kShowLimit = 120s;

} // namespace

GameDriver::GameDriver(std::string display, std::filesystem::path userFolder)
    : mDisplayName(std::move(display)), mUserFolder(std::move(userFolder)),
      mConnection(XOpenDisplay(mDisplayName.c_str()))
{
    // A window gone or not yet mapped reads as nothing, not as an end.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
}

GameDriver::~GameDriver()
{
    if (mConnection != nullptr)
        XCloseDisplay(mConnection);
}

bool GameDriver::FindWindow(pid_t process)
{
    const auto end = std::chrono::steady_clock::now() + kShowLimit;
    while (mWindow.empty() && std::chrono::steady_clock::now() < end) {
        std::istringstream found(Run({"search", "--onlyvisible", "--pid", std::to_string(process)}));
        found >> mWindow;
        if (mWindow.empty())
            std::this_thread::sleep_for(100ms);
    }
    return !mWindow.empty();
}

bool GameDriver::ReachTitle(pid_t process)
{
    if (!FindWindow(process))
        return false;
    Focus();
    return WaitForButton(kTitlePlay, [this] { Click(kIntroSkip); });
}

bool GameDriver::WaitForButton(ScreenPoint point, const std::function<void()>& meanwhile)
{
    const auto end = std::chrono::steady_clock::now() + kShowLimit;
    while (std::chrono::steady_clock::now() < end) {
        const std::vector<unsigned long> away = PatchWithPointerAt(kPointerAway, point);
        const std::vector<unsigned long> over = PatchWithPointerAt(point, point);
        const std::vector<unsigned long> awayAgain = PatchWithPointerAt(kPointerAway, point);
        if (!away.empty() && away == awayAgain && over != away)
            return true;
        if (meanwhile)
            meanwhile();
    }
    return false;
}

bool GameDriver::ClickButton(ScreenPoint point, const char* name)
{
    if (!WaitForButton(point)) {
        std::fprintf(stderr, "%s never showed at (%d, %d)\n", name, point.x, point.y);
        return false;
    }
    Click(point);
    return true;
}

void GameDriver::Click(ScreenPoint point)
{
    Run({"mousemove", "--window", mWindow, std::to_string(point.x), std::to_string(point.y), "click", "1"});
    std::this_thread::sleep_for(kClickPause);
}

void GameDriver::Type(const std::string& text)
{
    Run({"type", "--delay", "60", text});
    Run({"key", "Return"});
    std::this_thread::sleep_for(kClickPause);
}

void GameDriver::PressKeys(const std::string& keys)
{
    Run({"key", "--window", mWindow, keys});
    std::this_thread::sleep_for(kClickPause);
}

void GameDriver::Focus()
{
    Run({"windowfocus", mWindow});
}

void GameDriver::FocusElsewhere()
{
    std::istringstream root(Run({"search", "--maxdepth", "0", "--name", ""}));
    std::string rootWindow;
    root >> rootWindow;
    Run({"windowfocus", rootWindow.empty() ? "0" : rootWindow});
}

void GameDriver::Minimise()
{
    Run({"windowunmap", mWindow});
}

void GameDriver::CloseElsewhere()
{
    if (mConnection == nullptr || mWindow.empty())
        return;
    XDestroyWindow(mConnection, std::stoul(mWindow));
    XSync(mConnection, False);
}

// Runs xdotool's command on the driver's display to its end; gives what it printed.
std::string GameDriver::Run(const std::vector<std::string>& command)
{
    ProgramOptions options;
    options.arguments = command;
    options.environment = {"DISPLAY=" + mDisplayName};
    return RunProgram("xdotool", mUserFolder, options).output;
}

std::vector<unsigned long> GameDriver::PatchWithPointerAt(ScreenPoint pointer, ScreenPoint patch)
{
    Run({"mousemove", "--window", mWindow, std::to_string(pointer.x), std::to_string(pointer.y)});
    // A button lights up, and fades back, within a few frames.
    std::this_thread::sleep_for(kHoverPause);
    return PatchBeside(patch);
}

// The pixels of a small patch just left of the point, clear of the pointer's
// arrow wherever it is drawn; empty when they cannot be read.
std::vector<unsigned long> GameDriver::PatchBeside(ScreenPoint point)
{
    std::vector<unsigned long> pixels;
    if (mConnection == nullptr || mWindow.empty())
        return pixels;
    constexpr int kWidth = 16;
    constexpr int kHeight = 8;
    XImage* image = XGetImage(mConnection, std::stoul(mWindow), point.x - kWidth - 8, point.y - kHeight / 2, kWidth,
                              kHeight, AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

} // namespace testing_support
