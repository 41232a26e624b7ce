#pragma once

#include <cstdint>

namespace platform {
class ScreenSaverState;
}

// Whether the desktop's screen saver is taken to run over the window: once
// the desktop has had no input for nearly the saver's idle time, until there
// is input again and no saver runs. A saver that did not start at its time
// is held off (another program keeps it from starting) and will not come.
// The application neither updates, draws nor presents meanwhile.
class IdleScreenSaver {
public:
    // Reads the desktop's settings at most every ten seconds, and its last
    // input into lastInputTime (the caller's clock, now). True when the saver
    // was taken to run and no longer is: the screen wants a repaint.
    bool Check(platform::ScreenSaverState& desktop, uint32_t now, uint32_t& lastInputTime);
    // Where the check does not apply (full screen keeps the saver off).
    void Stop() { mRunning = false; }
    bool IsRunning() const { return mRunning; }

private:
    void ReadSettings(platform::ScreenSaverState& desktop);
    bool IsOverdue(uint32_t sinceInput) const;

    bool mRunning = false;
    // Until the first reading a saver counts as set to start after a minute.
    bool mActive = true;
    uint32_t mLimit = 60'000;
    // The idle time at which the desktop starts its saver.
    uint32_t mTimeout = 62'000;
    uint32_t mLastReading = 0;
};
