#pragma once

#include <cstdint>
#include <memory>

namespace platform {

// What the desktop tells of its screen saver.
class ScreenSaverState {
public:
    virtual ~ScreenSaverState() = default;

    // The idle time after which the saver starts, in seconds; false when no
    // saver is set to start.
    virtual bool ReadTimeout(int* seconds) = 0;
    // Milliseconds since the last key or pointer input anywhere on the
    // desktop; false when the desktop does not tell.
    virtual bool ReadIdleTime(uint32_t* milliseconds) = 0;
    virtual bool IsRunning() = 0;
};

// The desktop's, through the X11 screen-saver extension. Where there is none
// (Wayland, the off-screen driver, an X server without the extension) the
// saver is never set to start. Call once the video system has started.
std::unique_ptr<ScreenSaverState> OpenScreenSaverState();

} // namespace platform
