#pragma once

#include "tests/support/TempFolder.h"

#include <SDL.h>

// SDL's video on the off-screen driver while the object lives. It takes one
// reference to the subsystem and gives it back, never SDL_Quit: that would
// take video down under the platform layer's, which is started once for the
// run and kept (a later test's windows would come up without its driver and
// context settings).
class OffscreenVideo {
public:
    OffscreenVideo() : mStarted(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~OffscreenVideo()
    {
        if (mStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

    bool Started() const { return mStarted; }

private:
    testing_support::ScopedEnvironment mDriver{"SDL_VIDEODRIVER", "offscreen"};
    bool mStarted;
};
