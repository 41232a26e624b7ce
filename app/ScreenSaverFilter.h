#pragma once

#include "platform/WindowMessage.h"

// Decides which input ends a running screen saver. In full screen a key or
// button press, losing the activation, a close request or the fourth mouse
// move ends it; the preview inside another window swallows all input. Once
// it has decided to end, it lets everything pass.
class ScreenSaverFilter {
public:
    enum class Verdict {
        Pass,    // the message goes on as usual
        Swallow, // the message ends here
        Close,   // the saver should close; the message still goes on
    };

    static constexpr int kMovesToClose = 4;

    Verdict Filter(const platform::WindowMessage& message, bool preview);

private:
    Verdict FilterMouseMove(const platform::WindowMessage& message);
    Verdict CloseAttempt();

    bool mClosing = false;
    bool mHasPosition = false;
    int mX = 0;
    int mY = 0;
    int mMoveCount = 0;
};
