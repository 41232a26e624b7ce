#include "app/CrashHandler.h"
#include "app/ZanduAppBase.h"
#include "audio/DSoundManager.h"
#include "audio/MusicInterface.h"
#include "platform/Clock.h"
#include "platform/Thread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

// A program that installs the crash reporter and then fails as asked:
//     crash_probe null | abort | thread-overflow | running-app
// Started with the helper flag, it is the report helper instead.

__attribute__((noinline)) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

// Each frame holds a buffer the compiler must keep, so the recursion eats the
// stack until it overflows.
__attribute__((noinline)) int OverflowTheStack(int depth)
{
    volatile char frame[512];
    frame[depth % sizeof(frame)] = static_cast<char>(depth);
    if (depth < 0)
        return 0;
    return OverflowTheStack(depth + 1) + frame[0];
}

// The application on the off-screen driver, silent, without a command line.
class ProbeApp : public ZanduAppBase {
public:
    ProbeApp()
    {
        mCommandLineParsed = true;
        mHeadless = true;
        mWidth = 320;
        mHeight = 240;
        mSoundManager = std::make_unique<DSoundManager>(nullptr);
    }
    bool ChangeDirHook(const char*) override { return true; }
    std::unique_ptr<MusicInterface> CreateMusicInterface() override { return std::make_unique<MusicInterface>(); }
};

// Crashes on the main thread of an application that went to full screen and
// ran for a while after it started.
void CrashRunningApplication()
{
    ProbeApp app;
    app.Init();
    app.SwitchScreenMode(false, false);
    // The time it took to get here depends on the machine's load; the report
    // must tell a second more at least.
    std::printf("running for %u ms before the pause\n", platform::GetClock().TickCount() - app.mConstructTime);
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    WriteThroughNull();
}

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (CrashHandler::RunHelperIfAsked(argc, argv, exitCode))
        return exitCode;
    if (argc != 2 || !CrashHandler::Install()) {
        std::fprintf(stderr, "usage: crash_probe null|abort|thread-overflow|running-app\n");
        return 2;
    }
    if (std::strcmp(argv[1], "null") == 0)
        WriteThroughNull();
    else if (std::strcmp(argv[1], "abort") == 0)
        std::abort();
    else if (std::strcmp(argv[1], "thread-overflow") == 0)
        platform::StartThread([] { OverflowTheStack(0); }).join();
    else if (std::strcmp(argv[1], "running-app") == 0)
        CrashRunningApplication();
    return 0;
}
