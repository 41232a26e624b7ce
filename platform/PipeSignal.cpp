/*
 * Sets SIGPIPE to be ignored, or back to its default action.
 */
#include "platform/PipeSignal.h"

#include <signal.h>

namespace platform {

void IgnorePipeSignal()
{
    signal(SIGPIPE, SIG_IGN);
}

void RestorePipeSignalDefault()
{
    signal(SIGPIPE, SIG_DFL);
}

} // namespace platform
