#include "app/CrashHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// A program that installs the crash reporter and then fails as asked:
//     crash_probe null | abort
// Started with the helper flag, it is the report helper instead.

__attribute__((noinline)) void WriteThroughNull()
{
    volatile int* volatile target = nullptr;
    *target = 1;
}

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (CrashHandler::RunHelperIfAsked(argc, argv, exitCode))
        return exitCode;
    if (argc != 2 || !CrashHandler::Install()) {
        std::fprintf(stderr, "usage: crash_probe null|abort\n");
        return 2;
    }
    if (std::strcmp(argv[1], "null") == 0)
        WriteThroughNull();
    else if (std::strcmp(argv[1], "abort") == 0)
        std::abort();
    return 0;
}
