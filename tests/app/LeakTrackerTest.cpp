/*
 * Tests the leak tracker. While tracking is enabled it records blocks by address with size, file
 * and line, and forgets a block when told to. DumpMemoryLeaks writes mem_leaks.txt in the given
 * folder: a timestamped header, one line per block in address order, dashes and the total. The
 * same text also goes to debug output after a newline, and the fixture captures that output
 * through the debug sink.
 */
#include "app/LeakTracker.h"

#include "platform/DebugOutput.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using testing::EndsWith;
using testing::MatchesRegex;
using testing::StartsWith;
using testing_support::TempFolder;

namespace {

// The separator before the total is 59 dashes.
const std::string kDashes(59, '-');

class LeakTrackerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Debug output is collected here, so a test can compare it with the report file.
        platform::SetDebugOutputSink([this](std::string_view text) { mDebugText += text; });
    }

    void TearDown() override
    {
        // All three blocks are forgotten and tracking is turned off, so no record made in one test
        // reaches the next.
        for (const char& block : mBlocks)
            ForgetAllocation(&block);
        EnableLeakTracking(false);
        platform::SetDebugOutputSink({});
    }

    std::string Report() const { return TempFolder::ReadFile(mFolder.Path() / "mem_leaks.txt"); }

    TempFolder mFolder;
    std::string mDebugText;
    // Distinct addresses in a known order.
    char mBlocks[3] = {};
};

} // namespace

TEST_F(LeakTrackerTest, ListsEachBlockInAddressOrderAndTheTotal)
{
    EnableLeakTracking(true);
    // Blocks are recorded out of order and the middle one is then forgotten. The report lists
    // mBlocks[0] before mBlocks[2], uses "byte" for the single byte, and totals 1 + 2 = 3.
    RecordAllocation(&mBlocks[2], 2, "grid.cpp", 30);
    RecordAllocation(&mBlocks[0], 1, "image.cpp", 12);
    RecordAllocation(&mBlocks[1], 40, "sound.cpp", 7);
    ForgetAllocation(&mBlocks[1]);
    DumpMemoryLeaks(mFolder.Path().string());

    const std::string body = "image.cpp(12) : Leak 1 byte\n"
                             "grid.cpp(30) : Leak 2 bytes\n" +
                             kDashes + "\n" + "Total Unfreed: 3 bytes\n\n";
    const std::string report = Report();
    EXPECT_THAT(report, MatchesRegex("Memory Leak Report for [A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]{2} "
                                     "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}\n\n.*"));
    EXPECT_THAT(report, EndsWith("\n\n" + body));
    // The debug text is the whole report, preceded by one newline.
    EXPECT_EQ(mDebugText, "\n" + report);
}

TEST_F(LeakTrackerTest, AnEmptyTableStillGivesHeaderDashesAndTotal)
{
    EnableLeakTracking(true);
    // A folder path with a trailing slash works as well.
    DumpMemoryLeaks(mFolder.Slashed());
    const std::string report = Report();
    EXPECT_THAT(report, StartsWith("Memory Leak Report for "));
    EXPECT_THAT(report, EndsWith("\n\n" + kDashes + "\nTotal Unfreed: 0 bytes\n\n"));
}

TEST_F(LeakTrackerTest, WritesNothingWhileDisabled)
{
    // While tracking is disabled nothing is recorded, and a dump writes no file and no debug text.
    RecordAllocation(&mBlocks[0], 8, "widget.cpp", 3);
    DumpMemoryLeaks(mFolder.Path().string());
    EXPECT_FALSE(std::filesystem::exists(mFolder.Path() / "mem_leaks.txt"));
    EXPECT_EQ(mDebugText, "");

    // Blocks handed over while disabled were never recorded.
    EnableLeakTracking(true);
    DumpMemoryLeaks(mFolder.Path().string());
    EXPECT_THAT(Report(), EndsWith("Total Unfreed: 0 bytes\n\n"));
}
