/*
 * Starts SDL's video subsystem once per process and answers questions about the outcome.
 * StartVideo runs StartVideoLocked only on its first call, under gVideoMutex. The result and the
 * error text are kept in globals that every later call reports. The query functions read the
 * driver SDL chose, and the environment, to tell whether windows can be seen and why not.
 */
#include "platform/Video.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace platform {
namespace {

// Guards the three globals below, which StartVideo writes once.
std::mutex gVideoMutex;
bool gVideoTried = false;
bool gVideoStarted = false;
std::string gVideoError;

std::string EnvironmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool HasDisplay()
{
    return !EnvironmentText("DISPLAY").empty() || !EnvironmentText("WAYLAND_DISPLAY").empty();
}

// SDL_VIDEODRIVER may name several drivers, separated by commas.
bool DriverAskedFor(const std::string& driver)
{
    // An unset variable reads as empty, which gives no names and so false.
    std::stringstream asked(EnvironmentText("SDL_VIDEODRIVER"));
    for (std::string name; std::getline(asked, name, ',');)
        if (SDL_strcasecmp(name.c_str(), driver.c_str()) == 0)
            return true;
    return false;
}

// Every window may carry the one OpenGL context, so the context's shape is
// fixed before the first window exists.
void RequestContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

bool StartVideoLocked(VideoMode mode)
{
    // The hint must be set before the subsystem starts, because SDL picks its driver then.
    if (mode == VideoMode::Headless || !HasDisplay())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        gVideoError = SDL_GetError();
        return false;
    }
    // The attributes are set after the subsystem is up, before the library loads and before any
    // window exists.
    RequestContextAttributes();
    // Loaded once for the run: windows come and go with screen-mode switches
    // and device re-creation, and reloading the driver each time is slow.
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        gVideoError = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

bool StartVideo(VideoMode mode, std::string* error)
{
    std::lock_guard lock(gVideoMutex);
    // Only the first call's mode counts. Later calls return the stored result whatever mode they
    // pass.
    if (!gVideoTried) {
        gVideoTried = true;
        gVideoStarted = StartVideoLocked(mode);
    }
    if (!gVideoStarted && error)
        *error = gVideoError;
    return gVideoStarted;
}

bool IsVideoStarted()
{
    std::lock_guard lock(gVideoMutex);
    return gVideoStarted;
}

std::string VideoDriverName()
{
    const char* name = IsVideoStarted() ? SDL_GetCurrentVideoDriver() : nullptr;
    return name ? name : "";
}

bool HasDesktop()
{
    const std::string driver = VideoDriverName();
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

std::string WhyNoWindowShows()
{
    const std::string driver = VideoDriverName();
    // When SDL_VIDEODRIVER asked for the off-screen or dummy driver, hidden windows are what was
    // wanted, so nothing is reported.
    if (driver.empty() || HasDesktop() || DriverAskedFor(driver))
        return "";
    const std::string x11 = EnvironmentText("DISPLAY");
    // DISPLAY is preferred; WAYLAND_DISPLAY is named only when DISPLAY is empty.
    const std::string display = x11.empty() ? EnvironmentText("WAYLAND_DISPLAY") : x11;
    return display.empty() ? "DISPLAY is not set" : "the display " + display + " cannot be opened";
}

bool GetDisplayInfo(DisplayInfo* info)
{
    SDL_DisplayMode mode;
    if (!IsVideoStarted() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    info->desktopWidth = mode.w;
    info->desktopHeight = mode.h;
    info->refreshRate = mode.refresh_rate;
    // Counted as whole bytes, so a padded 24-bit mode reads 32 as on other desktops.
    info->bitsPerPixel = SDL_BYTESPERPIXEL(mode.format) * 8;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        info->workArea = {usable.x, usable.y, usable.w, usable.h};
    else
        info->workArea = {0, 0, mode.w, mode.h};
    return true;
}

bool IsScreenSaverAllowed()
{
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

} // namespace platform
