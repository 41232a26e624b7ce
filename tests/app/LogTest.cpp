/*
 * Tests the log. OpenLogFiles places the log, named after the title, in the folder given by
 * XDG_DESKTOP_DIR, or in the fallback folder when there is none. LogMessage writes CRLF-ended
 * lines, optionally stamped with the fake clock's time, and CloseLogFiles ends a run. The fixture
 * gives each test its own desktop folder and a fixed clock. Later tests cover reopening, logging
 * switched off, titles that try to leave the desktop, two writing threads, and the hex format of
 * FormatAddress.
 */
#include "app/Log.h"

#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

// A desktop of its own and a fake clock at 09:05:03 on 3 April 2011.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mDesktop);
        mClock.SetLocalTime({2011, 4, 3, 9, 5, 3, 0});
    }
    void TearDown() override
    {
        // The log is closed after each test, so the next open starts afresh.
        CloseLogFiles();
    }

    std::string ReadLog() const { return TempFolder::ReadFile(mDesktop / "Plenova.log"); }

    TempFolder mTemp;
    // These members depend on each other in declaration order: the desktop path uses mTemp, and
    // the environment variable uses mDesktop.
    std::filesystem::path mDesktop = mTemp.Path() / "desktop";
    std::string mFallback = mTemp.Slashed() + "data/";
    ScopedEnvironment mDesktopVariable{"XDG_DESKTOP_DIR", mDesktop.c_str()};
    testing_support::InstalledFakeClock mClock;
};

} // namespace

TEST_F(LogTest, UnstampedLineIsTheTextAndCrLf)
{
    OpenLogFiles(true, "Plenova", mFallback);
    LogMessage("Started level 1", false);
    // An empty message still writes a CRLF line.
    LogMessage("", false);
    EXPECT_EQ(ReadLog(), "Started level 1\r\n\r\n");
}

TEST_F(LogTest, StampedLineBeginsWithDateAndTime)
{
    OpenLogFiles(true, "Plenova", mFallback);
    LogMessage("Stopped Game", true);
    // The stamp is taken from the clock at each call, as month/day/two-digit year and 24-hour
    // time.
    mClock.SetLocalTime({2009, 12, 31, 23, 59, 58, 0});
    LogMessage("Total play time: 0:01:02", true);
    EXPECT_EQ(ReadLog(), "[04/03/11 09:05:03] Stopped Game\r\n"
                         "[12/31/09 23:59:58] Total play time: 0:01:02\r\n");
}

TEST_F(LogTest, RunsAppendToOneFile)
{
    OpenLogFiles(true, "Plenova", mFallback);
    LogMessage("first run", false);
    CloseLogFiles();
    // After closing, messages are dropped, and reopening appends to the same file.
    LogMessage("after closing", false);

    OpenLogFiles(true, "Plenova", mFallback);
    LogMessage("second run", false);
    CloseLogFiles();
    EXPECT_EQ(ReadLog(), "first run\r\nsecond run\r\n");
}

TEST_F(LogTest, NothingIsWrittenWhenLoggingIsOff)
{
    OpenLogFiles(false, "Plenova", mFallback);
    LogMessage("Started level 1", true);
    // With logging off, nothing lands on the desktop and the fallback folder is not even created.
    EXPECT_TRUE(std::filesystem::is_empty(mDesktop));
    EXPECT_FALSE(std::filesystem::exists(mFallback));
}

// The fallback is a program path, 8-bit: the log lands in the folder of that
// name in the system's UTF-8, also where the 8-bit text escapes a letter.
TEST_F(LogTest, WithoutADesktopTheFallbackFolderHoldsTheLog)
{
    struct Case { const char* fallback; const char* native; };
    const Case cases[] = {{"data/", "data/"},
                          {"h\xF6m\xE9/data/", "h\xC3\xB6m\xC3\xA9/data/"},
                          {"\x1A" "D0\x1A" "94/data/", "\xD0\x94/data/"}};
    // With the desktop variable unset and HOME at the temporary folder, the log goes to the
    // fallback folder.
    ScopedEnvironment noDesktop("XDG_DESKTOP_DIR", nullptr);
    ScopedEnvironment home("HOME", mTemp.Path().c_str());
    for (const Case& c : cases) {
        // The test creates the expected native folder itself, before opening the log.
        std::filesystem::create_directories(mTemp.Path() / c.native);
        OpenLogFiles(true, "Plenova", mTemp.Slashed() + c.fallback);
        LogMessage("Started level 2", false);
        EXPECT_EQ(TempFolder::ReadFile(mTemp.Path() / c.native / "Plenova.log"), "Started level 2\r\n") << c.native;
    }
}

TEST_F(LogTest, TitleCannotPutTheLogOutsideTheDesktop)
{
    // A title containing ".." writes no file above the desktop and none inside it.
    OpenLogFiles(true, "../Plenova", mFallback);
    LogMessage("misplaced", false);
    EXPECT_FALSE(std::filesystem::exists(mTemp.Path() / "Plenova.log"));
    EXPECT_TRUE(std::filesystem::is_empty(mDesktop));
}

TEST_F(LogTest, LinesFromTwoThreadsStayWhole)
{
    constexpr int kLinesPerThread = 300;
    OpenLogFiles(true, "Plenova", mFallback);
    // Each thread writes 300 stamped lines of 40 identical letters.
    auto logMany = [](char name) {
        for (int i = 0; i < kLinesPerThread; ++i)
            LogMessage(std::string(40, name), true);
    };
    std::thread other(logMany, 'b');
    logMany('a');
    other.join();

    std::istringstream log(ReadLog());
    std::string line;
    int counts[2] = {0, 0};
    while (std::getline(log, line)) {
        // getline leaves the '\r' of the CRLF on each line. The stamp and its space take 20
        // characters, so line[20] is the first letter.
        ASSERT_TRUE(line == "[04/03/11 09:05:03] " + std::string(40, 'a') + "\r"
                    || line == "[04/03/11 09:05:03] " + std::string(40, 'b') + "\r") << line;
        ++counts[line[20] == 'b'];
    }
    EXPECT_EQ(counts[0], kLinesPerThread);
    EXPECT_EQ(counts[1], kLinesPerThread);
}

TEST(FormatAddress, IsUpperCaseHexWithAllDigits)
{
    struct Case { uintptr_t address; const char* want; };
    // Addresses have no padding and no leading zeros; the 64-bit cases are compiled only where
    // uintptr_t is wider than 32 bits.
    const Case cases[] = {
        {0, "0"},
        {0xABCDEF, "ABCDEF"},
        {0x80000000u, "80000000"},
#if UINTPTR_MAX > 0xFFFFFFFFu
        {0x123456789ABCDEF0u, "123456789ABCDEF0"},
        {0xFFFF800012345678u, "FFFF800012345678"},
#endif
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAddress(reinterpret_cast<const void*>(c.address)), c.want);
}
