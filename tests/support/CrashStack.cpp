/*
 * Reports whether the calling thread has an alternate signal stack set and not disabled.
 */
#include "tests/support/CrashStack.h"

#include <signal.h>

namespace testing_support {

bool CallingThreadHasCrashStack()
{
    stack_t current = {};
    return sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0;
}

} // namespace testing_support
