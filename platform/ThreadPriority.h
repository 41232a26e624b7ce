#pragma once

namespace platform {

// Scheduling levels of one thread, one step apart.
enum class ThreadPriority { Normal, AboveNormal, Highest };

// Sets the calling thread's level relative to the process's own. Best effort:
// an unprivileged process may be refused a raise, and then keeps running as
// it was; the answer says whether the level is now in force.
bool SetCurrentThreadPriority(ThreadPriority priority);

} // namespace platform
