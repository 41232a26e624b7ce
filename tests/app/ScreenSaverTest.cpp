/*
 * Tests the screen saver's message filter and its error file. The filter gives each window message
 * a verdict: close the saver, pass the message on, or swallow it; once it has said Close it passes
 * everything. In preview it swallows input and closes only when the app is deactivated. The error
 * file is emptied by its first write and appended to after, ends each line with a time and a
 * number, is never written through a symbolic link, is readable and writable by its owner alone,
 * and keeps the full path of the folder it was named in.
 */
#include "app/ErrorFile.h"
#include "app/ScreenSaverFilter.h"
#include "tests/support/FolderNames.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;
using Verdict = ScreenSaverFilter::Verdict;

// Packs the pointer into the lParam of a mouse move, y in the high 16 bits and x in the low 16, so
// Move(5, 5) gives 0x00050005.
WindowMessage Move(int x, int y)
{
    return WindowMessage{1, WM_MOUSEMOVE, 0, static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x))};
}

// lParam stays zero; wParam holds the key, or for WM_ACTIVATEAPP 1 on activation and 0 on
// deactivation.
WindowMessage Message(uint32_t message, uint32_t wParam = 0)
{
    return WindowMessage{1, message, wParam, 0};
}

struct FilterCase {
    const char* name;
    bool preview;
    WindowMessage message;
    Verdict expected;
};

void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTable, DecidesTheFirstMessage)
{
    // A new filter for each case, so the verdict is the one for the first message it sees.
    ScreenSaverFilter filter;
    EXPECT_EQ(filter.Filter(GetParam().message, GetParam().preview), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ScreenSaver, FilterTable,
    ::testing::Values(FilterCase{"KeyCloses", false, Message(WM_KEYDOWN, 'A'), Verdict::Close},
                      FilterCase{"AltKeyCloses", false, Message(WM_SYSKEYDOWN, 'A'), Verdict::Close},
                      FilterCase{"LeftButtonCloses", false, Message(WM_LBUTTONDOWN), Verdict::Close},
                      FilterCase{"RightButtonCloses", false, Message(WM_RBUTTONDOWN), Verdict::Close},
                      FilterCase{"MiddleButtonCloses", false, Message(WM_MBUTTONDOWN), Verdict::Close},
                      FilterCase{"DeactivationCloses", false, Message(WM_ACTIVATEAPP, 0), Verdict::Close},
                      FilterCase{"ActivationPasses", false, Message(WM_ACTIVATEAPP, 1), Verdict::Pass},
                      FilterCase{"CloseRequestCloses", false, Message(WM_CLOSE), Verdict::Close},
                      FilterCase{"KeyReleasePasses", false, Message(WM_KEYUP, 'A'), Verdict::Pass},
                      FilterCase{"TimerPasses", false, Message(WM_TIMER), Verdict::Pass},
                      FilterCase{"PreviewSwallowsKeys", true, Message(WM_KEYDOWN, 'A'), Verdict::Swallow},
                      FilterCase{"PreviewSwallowsButtons", true, Message(WM_LBUTTONDOWN), Verdict::Swallow},
                      FilterCase{"PreviewSwallowsMoves", true, Move(5, 5), Verdict::Swallow},
                      FilterCase{"PreviewClosesWhenDeactivated", true, Message(WM_ACTIVATEAPP, 0), Verdict::Close}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenSaverFilterTest, FourthSmallMoveEndsTheSaver)
{
    ScreenSaverFilter filter;
    std::vector<Verdict> verdicts;
    // The first report is where the pointer rests; a repeat of it is no move.
    for (const WindowMessage& move : {Move(100, 100), Move(101, 100), Move(101, 100), Move(101, 101), Move(100, 101),
                                      Move(100, 100)})
        verdicts.push_back(filter.Filter(move, false));
    // From the rest point (100,100): (101,100) is the first move, its repeat is none, (101,101)
    // the second, (100,101) the third, and the return to (100,100) the fourth, which closes.
    EXPECT_THAT(verdicts, ::testing::ElementsAre(Verdict::Swallow, Verdict::Swallow, Verdict::Swallow,
                                                 Verdict::Swallow, Verdict::Swallow, Verdict::Close));
}

TEST(ScreenSaverFilterTest, LetsEverythingPassOnceClosing)
{
    ScreenSaverFilter filter;
    // Asserted, since the checks after it need a filter that is already closing.
    ASSERT_EQ(filter.Filter(Message(WM_KEYDOWN, 'A'), false), Verdict::Close);
    EXPECT_EQ(filter.Filter(Message(WM_CLOSE), false), Verdict::Pass);
    EXPECT_EQ(filter.Filter(Move(3, 3), false), Verdict::Pass);
}

TEST(ErrorFileTest, FirstLineEmptiesTheFileAndLaterLinesAppend)
{
    testing_support::TempFolder folder;
    const std::filesystem::path path = folder.WriteFile("ScrError.txt", "from an earlier run\n");
    ErrorFile file(path.string());

    // The first Write empties what an earlier run left; the second appends to it.
    file.Write("first");
    file.Write("second");

    // Each line is the text, a time as hh:mm:ss and a number, and nothing of the earlier run
    // remains.
    EXPECT_THAT(testing_support::TempFolder::ReadFile(path),
                ::testing::MatchesRegex("first [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\n"
                                        "second [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+\n"));
}

TEST(ErrorFileTest, IsTheUsersAloneAndNeverWrittenThroughALink)
{
    testing_support::TempFolder folder;
    const std::filesystem::path elsewhere = folder.WriteFile("elsewhere.txt", "not the error file\n");
    const std::filesystem::path linked = folder.Path() / "linked.txt";
    // The path given is a link to another file; writing through it must leave that file's text as
    // it was.
    std::filesystem::create_symlink(elsewhere, linked);
    ErrorFile throughLink(linked.string());
    throughLink.Write("message");
    EXPECT_EQ(testing_support::TempFolder::ReadFile(elsewhere), "not the error file\n");

    const std::filesystem::path path = folder.Path() / "ScrError.txt";
    ErrorFile file(path.string());
    file.Write("message");
    // A newly made error file has only the owner's read and write bits among all permission bits.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

class ErrorFileInNamedFolderTest : public ::testing::TestWithParam<testing_support::FolderName> {};

// The saver's error file lies in the folder it was started in, of any name,
// also once the program has moved to its own.
TEST_P(ErrorFileInNamedFolderTest, ItsFullPathNamesTheFileInTheStartFolder)
{
    testing_support::TempFolder folder;
    const std::filesystem::path start = folder.Path() / GetParam().name;
    std::filesystem::create_directories(start);
    const std::filesystem::path testFolder = std::filesystem::current_path();
    // The path is taken while the start folder is current; the working folder then moves away
    // before the write, so the file must still land in the start folder.
    std::filesystem::current_path(start);
    ErrorFile file(ErrorFilePathInWorkingFolder());
    std::filesystem::current_path(folder.Path());
    file.Write("message");
    std::filesystem::current_path(testFolder);

    EXPECT_THAT(testing_support::TempFolder::ReadFile(start / "ScrError.txt"),
                ::testing::StartsWith("message "));
}

// One run for each name in the shared folder list, each test named after that entry's script
// field.
INSTANTIATE_TEST_SUITE_P(ErrorFileTest, ErrorFileInNamedFolderTest, ::testing::ValuesIn(testing_support::kFolderNames),
                         [](const auto& info) { return std::string(info.param.script); });

} // namespace
