// Preloaded into a program (LD_PRELOAD), sends the program the signal that
// SIGNAL_ON_HANDLER names by its number as soon as the program has put a
// handler of its own in place for it, once, and holds the program there
// until its other threads sleep again: whatever the signal woke has dealt
// with it before the program goes on, at the same point on every run.
#include "LoadMark.h"

#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

using SigactionFunction = int (*)(int, const struct sigaction*, struct sigaction*);

std::atomic<bool> gSent{false};

bool IsAHandler(const struct sigaction* action)
{
    return action != nullptr && action->sa_handler != SIG_DFL && action->sa_handler != SIG_IGN;
}

// A thread's state as its "stat" shows it ("tid (name) S ..."), where the
// name may hold anything; a thread that has gone counts as asleep.
char StateOf(const std::filesystem::path& thread)
{
    std::ifstream stat(thread / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') + 2 >= line.size())
        return 'S';
    return line[line.rfind(')') + 2];
}

bool OtherThreadsSleep()
{
    const std::string self = std::to_string(gettid());
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", error))
        if (thread.path().filename() != self && StateOf(thread.path()) != 'S')
            return false;
    return true;
}

} // namespace

extern "C" int sigaction(int number, const struct sigaction* action, struct sigaction* old) noexcept
{
    static const auto next = reinterpret_cast<SigactionFunction>(dlsym(RTLD_NEXT, "sigaction"));
    const int result = next(number, action, old);
    const char* wanted = std::getenv("SIGNAL_ON_HANDLER");
    if (result != 0 || !IsAHandler(action) || wanted == nullptr || std::atoi(wanted) != number || gSent.exchange(true))
        return result;
    // Handed to this thread before kill returns: a thread that waits for
    // it is woken by then.
    kill(getpid(), number);
    while (!OtherThreadsSleep())
        usleep(100);
    return result;
}
