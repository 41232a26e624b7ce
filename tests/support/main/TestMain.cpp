#include <gmock/gmock.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define PLENOVA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLENOVA_SANITIZED 1
#endif
#endif

#ifdef PLENOVA_SANITIZED
// The leak checker follows the thread-local blocks of libraries opened at run
// time (the graphics driver and its compiler) by guessing their bounds from
// the bytes before each block; with this C library the guess sometimes reads
// a heap header as bounds and the checker faults. Our own thread-locals live
// in the program's static block, which is scanned either way.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv)
{
    // No session bus, however the suite is started and for every program it
    // starts: without one named, the video library's start forks to launch
    // one, and under the address sanitizer that child can hang for good on
    // an allocator lock held at the fork. Nothing tested needs the bus.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
