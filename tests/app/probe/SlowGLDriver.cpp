// A GL driver that takes its time to load, standing in for the one that
// the program loads on a thread of its own from its start. Its constructor
// goes on until the program has written why it ends ("ScrError.txt" in the
// working folder; ten seconds at most) and a second more, then leaves a mark,
// "GLDriverLoaded", there. The exit handler it registers first thing ends
// the process with code 3 when the process's clean-up reaches it before the
// load has finished.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

std::atomic<bool> gLoaded{false};

void EndIfStillLoading()
{
    if (gLoaded)
        return;
    std::fputs("The process's clean-up ran while a library was still loading\n", stderr);
    _exit(3);
}

bool ErrorFileWritten()
{
    std::error_code error;
    return std::filesystem::exists("ScrError.txt", error);
}

__attribute__((constructor)) void LoadSlowly()
{
    std::atexit(EndIfStillLoading);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ErrorFileWritten() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Time for an exit that has begun to reach the clean-up.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    gLoaded = true;
    std::ofstream("GLDriverLoaded");
}

} // namespace
