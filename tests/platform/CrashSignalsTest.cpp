/*
 * Checks the crash signal handlers. InstallCrashSignals takes a helper path and an argument, and
 * handles SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an alternate stack with siginfo.
 * UninstallCrashSignals puts back the earlier handlers and stack. ReadInheritedCrashRecord reads a
 * record from a descriptor given as decimal text, then closes it.
 */
#include "platform/CrashSignals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

namespace platform {
namespace {

void EarlierHandler(int) {}

// Passing a null new action reads the current action without changing it.
struct sigaction Query(int number)
{
    struct sigaction current = {};
    sigaction(number, nullptr, &current);
    return current;
}

TEST(CrashSignalsTest, UninstallRestoresTheEarlierHandlersAndStack)
{
    struct sigaction earlier = {};
    earlier.sa_handler = EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved = {};
    // A known handler is installed first so that uninstalling can be seen to restore it; the
    // handler that was there before is put back at the end of the test.
    sigaction(SIGSEGV, &earlier, &saved);
    const struct sigaction abortBefore = Query(SIGABRT);
    stack_t stackBefore = {};
    sigaltstack(nullptr, &stackBefore);

    // /bin/true only fills the helper argument; no signal is raised here.
    ASSERT_TRUE(InstallCrashSignals("/bin/true", "-crashreport"));
    EXPECT_TRUE(CrashSignalsInstalled());
    for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        const struct sigaction installed = Query(number);
        EXPECT_TRUE(installed.sa_flags & SA_ONSTACK) << number;
        EXPECT_TRUE(installed.sa_flags & SA_SIGINFO) << number;
    }
    stack_t stackInstalled = {};
    sigaltstack(nullptr, &stackInstalled);
    EXPECT_FALSE(stackInstalled.ss_flags & SS_DISABLE);

    UninstallCrashSignals();
    EXPECT_FALSE(CrashSignalsInstalled());
    EXPECT_EQ(Query(SIGSEGV).sa_handler, EarlierHandler);
    EXPECT_EQ(Query(SIGABRT).sa_handler, abortBefore.sa_handler);
    stack_t stackAfter = {};
    sigaltstack(nullptr, &stackAfter);
    EXPECT_EQ(stackAfter.ss_flags & SS_DISABLE, stackBefore.ss_flags & SS_DISABLE);
    EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);

    sigaction(SIGSEGV, &saved, nullptr);
}

TEST(CrashSignalsTest, AHelperPathThatDoesNotFitIsRefused)
{
    // A 5000-character helper path is refused, and no handlers are left installed.
    EXPECT_FALSE(InstallCrashSignals(std::string(5000, 'x'), "-crashreport"));
    EXPECT_FALSE(CrashSignalsInstalled());
}

TEST(CrashSignalsTest, OnlyADescriptorNumberIsRead)
{
    std::string record;
    // Empty text, letters, trailing junk, a minus sign and over-long digit strings are refused,
    // and so is 999999.
    for (const char* descriptor : {"", "abc", "12x", "-1", "1234567890", "999999"})
        EXPECT_FALSE(ReadInheritedCrashRecord(descriptor, record)) << descriptor;
}

TEST(CrashSignalsTest, AnInheritedRecordIsReadFromItsStart)
{
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    // dup keeps the descriptor open after fclose. The write leaves the file position at the end,
    // so the reader has to start from the beginning.
    const int descriptor = dup(fileno(file));
    fclose(file);
    ASSERT_EQ(write(descriptor, "crash-record 1\nsignal 11 SIGSEGV\n", 33), 33);

    std::string record;
    ASSERT_TRUE(ReadInheritedCrashRecord(std::to_string(descriptor), record));
    EXPECT_EQ(record, "crash-record 1\nsignal 11 SIGSEGV\n");
    // F_GETFD returns -1 on a descriptor that is not open.
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1); // closed once read
}

} // namespace
} // namespace platform
