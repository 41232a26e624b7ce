#pragma once

#include <cstdint>
#include <functional>
#include <thread>

namespace platform {

// Starts one of the program's own threads. Before the body runs, the thread
// gets an alternate signal stack of its own, so a fault there, a stack
// overflow included, still reaches the crash handler.
std::thread StartThread(std::function<void()> body);

// Gives the calling thread an alternate signal stack for the rest of its life
// (nothing when it has one already). For threads that a library starts on the
// program's behalf, such as the sound output's: call it first thing there.
void PrepareThreadForCrashes();

// The system's number for the calling thread, as crash reports name threads.
uint64_t CurrentThreadId();

} // namespace platform
