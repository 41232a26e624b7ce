#pragma once

#include <mutex>

// The framework's lock. The owning thread may enter it again, which callers
// that lock around nested calls rely on. Use with std::lock_guard.
using CritSect = std::recursive_mutex;
