#pragma once

#include <string>

namespace platform {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DisplayInfo {
    int desktopWidth = 0;
    int desktopHeight = 0;
    ScreenRect workArea;      // the desktop less panels and task bars
    int refreshRate = 0;      // Hz; 0 when unknown
    int bitsPerPixel = 0;
};

enum class VideoMode {
    Automatic,   // the desktop's display, or the off-screen driver when there is none
    Headless,    // always the off-screen driver (tests, servers)
};

// Starts the video system once per process; later calls report whether the
// first one succeeded. Without a display (no DISPLAY or WAYLAND_DISPLAY) the
// off-screen driver is used, which still gives OpenGL through EGL.
bool StartVideo(VideoMode mode, std::string* error = nullptr);
bool IsVideoStarted();
// Name of the driver in use ("x11", "wayland", "offscreen"), empty before start.
std::string VideoDriverName();
// Whether a desktop shows the windows, its pointer and its keyboard focus
// (not so for the off-screen driver).
bool HasDesktop();
// Why no window of the program can be seen, where the video system came up
// on a driver that shows none (the off-screen one taken for want of a
// display) that SDL_VIDEODRIVER did not ask for: "DISPLAY is not set", or the
// display that could not be opened. Empty where windows show or were not
// wanted, and before the video system starts.
std::string WhyNoWindowShows();
// The primary display; false before the video system is started.
bool GetDisplayInfo(DisplayInfo* info);

// Whether the desktop's screen saver may start while the program runs (see
// Window::AllowScreenSaver); false before the video system starts.
bool IsScreenSaverAllowed();

} // namespace platform
