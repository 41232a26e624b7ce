#include <gmock/gmock.h>

#if defined(__SANITIZE_ADDRESS__)
#define PLENOVA_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLENOVA_CHECKS_LEAKS 1
#endif
#endif

#ifdef PLENOVA_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The leak check runs while every thread still rests. Left to the end of the
// process, it would stop the threads while the graphics driver's exit
// handlers are ending theirs, and the checker itself can fault on a thread
// caught halfway out.
void CheckForLeaksBeforeExitHandlers()
{
#ifdef PLENOVA_CHECKS_LEAKS
    __lsan_do_leak_check();
#endif
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    CheckForLeaksBeforeExitHandlers();
    return result;
}
