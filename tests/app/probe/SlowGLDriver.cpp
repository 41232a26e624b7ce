// A GL driver that takes its time to load, standing in for the one that
// the program loads on a thread of its own from its start. Its constructor
// first leaves a mark beside itself, "GLDriverLoading", and then goes on for
// as long as SLOW_GL_DRIVER_LOAD says: a number of seconds, asleep, or at
// work as a real load is when "working" follows; or "forever", asleep.
// Without it, the constructor goes on until the program has written why it
// ends ("ScrError.txt" in the working folder; ten seconds at most) and a
// second more. A load that ends leaves a second mark beside the driver,
// "GLDriverLoaded". The exit handler it registers first thing ends the
// process with code 3 when the process's clean-up reaches it before the
// load has finished.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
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

void LeaveMark(const char* name)
{
    static int self;
    Dl_info info{};
    if (dladdr(&self, &info) != 0 && info.dli_fname != nullptr)
        std::ofstream(std::filesystem::path(info.dli_fname).parent_path() / name);
}

void LoadUntilTheErrorFileIsWritten()
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ErrorFileWritten() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Time for an exit that has begun to reach the clean-up.
    std::this_thread::sleep_for(std::chrono::seconds(1));
}

void WorkFor(std::chrono::seconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    volatile unsigned long long work = 0;
    while (std::chrono::steady_clock::now() < end)
        work = work + 1;
}

__attribute__((constructor)) void LoadSlowly()
{
    std::atexit(EndIfStillLoading);
    LeaveMark("GLDriverLoading");
    const char* load = std::getenv("SLOW_GL_DRIVER_LOAD");
    if (load == nullptr)
        LoadUntilTheErrorFileIsWritten();
    else if (std::string_view(load) == "forever")
        while (true)
            pause();
    else if (std::string_view(load).ends_with(" working"))
        WorkFor(std::chrono::seconds(std::atoi(load)));
    else
        std::this_thread::sleep_for(std::chrono::seconds(std::atoi(load)));
    gLoaded = true;
    LeaveMark("GLDriverLoaded");
}

} // namespace
