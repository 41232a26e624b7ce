/*
 * Tests a problem log that writes each distinct report once to the desktop log file, with a
 * local-time stamp, and hands it once to an observer. The fixture points XDG_DESKTOP_DIR at a
 * temporary folder, fixes the fake clock and captures debug output, so each test's log text and
 * echo are fixed. A log built with echo on prints a report to the debug output at once and keeps
 * it until LogReported is called after the log files have opened.
 */
#include "app/ProblemLog.h"

#include "app/Log.h"
#include "platform/DebugOutput.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::TempFolder;

class ProblemLogTest : public ::testing::Test {
protected:
    ProblemLogTest()
    {
        // The log is read from this folder, so it is made before any test opens the log files.
        std::filesystem::create_directories(mDesktop);
        // The fixed time gives every stamp as [04/03/11 09:05:03]: month, day and two-digit year,
        // then hours, minutes and seconds.
        mClock.SetLocalTime({2011, 4, 3, 9, 5, 3, 0});
        platform::SetDebugOutputSink([this](std::string_view text) { mDebugOutput += text; });
    }
    ~ProblemLogTest() override
    {
        // The sink captures this fixture, so it is cleared before mDebugOutput is destroyed;
        // closing the log files lets the next test open them afresh.
        platform::SetDebugOutputSink({});
        CloseLogFiles();
    }

    std::string ReadLog() const { return TempFolder::ReadFile(mDesktop / "Plenova.log"); }

    TempFolder mTemp;
    std::filesystem::path mDesktop = mTemp.Path() / "desktop";
    testing_support::ScopedEnvironment mDesktopVariable{"XDG_DESKTOP_DIR", mDesktop.c_str()};
    testing_support::InstalledFakeClock mClock;
    std::string mDebugOutput;
};

TEST_F(ProblemLogTest, EachTextIsLoggedOnceAndHandedToTheObserverOnce)
{
    OpenLogFiles(true, "Plenova", mTemp.Slashed());
    ProblemLog log;
    std::vector<std::string> observed;
    log.SetObserver([&observed](const std::string& message) { observed.push_back(message); });

    for (const char* message : {"Can't find the image \"a\"", "Can't find the image \"b\"", "Can't find the image \"a\""})
        log.Report(message);

    EXPECT_EQ(ReadLog(), "[04/03/11 09:05:03] Can't find the image \"a\"\r\n"
                         "[04/03/11 09:05:03] Can't find the image \"b\"\r\n");
    EXPECT_EQ(observed, (std::vector<std::string>{"Can't find the image \"a\"", "Can't find the image \"b\""}));
    EXPECT_EQ(mDebugOutput, "") << "without echo the debug output stays quiet";
    // Forget clears the texts already seen, so the repeat reaches the observer again and the count
    // goes from two to three.
    log.Forget();
    log.Report("Can't find the image \"a\"");
    EXPECT_EQ(observed.size(), 3u);
}

// Content is read before the log opens: what was met then reaches the log
// once it has, and the developer saw it at once in the debug output.
TEST_F(ProblemLogTest, ProblemsMetBeforeTheLogOpensAreLoggedOnceItHas)
{
    ProblemLog log(true);
    log.Report("Can't find the sound \"click\"");
    EXPECT_EQ(mDebugOutput, "Can't find the sound \"click\"\n");
    EXPECT_FALSE(std::filesystem::exists(mDesktop / "Plenova.log"));

    OpenLogFiles(true, "Plenova", mTemp.Slashed());
    log.LogReported();
    log.Report("Can't find the sound \"click\"");
    EXPECT_EQ(ReadLog(), "[04/03/11 09:05:03] Can't find the sound \"click\"\r\n");
    EXPECT_EQ(mDebugOutput, "Can't find the sound \"click\"\n");
}

} // namespace
