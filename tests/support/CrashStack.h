#pragma once

namespace testing_support {

// True when the calling thread has an alternate signal stack of its own: the
// crash handler runs there, so a fault on the thread, a stack overflow
// included, still gives a report.
bool CallingThreadHasCrashStack();

} // namespace testing_support
