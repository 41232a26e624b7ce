#pragma once

#include "platform/ScreenSaverState.h"

namespace platform {

// A desktop screen saver for tests: it answers what the fields say.
class FakeScreenSaverState final : public ScreenSaverState {
public:
    bool ReadTimeout(int* seconds) override;
    bool ReadIdleTime(uint32_t* milliseconds) override;
    bool IsRunning() override { return running; }

    // 0: no saver is set to start.
    int timeoutSeconds = 600;
    bool idleKnown = true;
    uint32_t idleMilliseconds = 0;
    bool running = false;
};

} // namespace platform
