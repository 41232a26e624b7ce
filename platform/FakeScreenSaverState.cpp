/*
 * Reports the public fields' values as the screen saver's state.
 */
#include "platform/FakeScreenSaverState.h"

namespace platform {

bool FakeScreenSaverState::ReadTimeout(int* seconds)
{
    *seconds = timeoutSeconds;
    // Zero or negative: no saver set.
    return timeoutSeconds > 0;
}

bool FakeScreenSaverState::ReadIdleTime(uint32_t* milliseconds)
{
    *milliseconds = idleMilliseconds;
    return idleKnown;
}

} // namespace platform
