/*
 * Tests that a web address reaches the opener as one untouched argument, while any other string is
 * refused before anything is spawned. It also checks that an opener which fails to start is
 * reported, and that a detached child gets the default SIGPIPE handling back. Finally, it checks
 * that a local file opens as a percent-escaped file URL. A RecordingSpawner takes the place of
 * process creation wherever arguments are checked.
 */
#include "platform/OpenUrl.h"

#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing_support::TempFolder;

// Records what would be started instead of starting it.
struct RecordingSpawner {
    std::vector<std::vector<std::string>> calls;
    bool result = true;

    // The function captures this, so the spawner must outlive every call made through it. Each
    // call appends its argument list and returns result.
    SpawnFunction Function()
    {
        return [this](const std::vector<std::string>& arguments) {
            calls.push_back(arguments);
            return result;
        };
    }
};

TEST(OpenUrl, WebAddressesGoToTheOpenerAsOneArgument)
{
    // The third address is full of shell syntax but travels as a single argument-vector element,
    // so no shell parses it. The scheme check ignores case.
    const std::string urls[] = {
        "http://www.example.com/",
        "HTTPS://example.com/buy?x=1&y=2",
        "https://example.com/$(reboot);`id`|cat>x 'a' \"b\"",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        RecordingSpawner spawner;
        EXPECT_TRUE(OpenUrl(url, spawner.Function()));
        EXPECT_EQ(spawner.calls, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
    }
}

TEST(OpenUrl, OtherAddressesAreRefusedBeforeAnythingStarts)
{
    // Refused are bare schemes, schemes other than http and https, a leading dash that could read
    // as an option, a leading space, and any control character, including the NUL inside the
    // 22-character string.
    const std::string urls[] = {
        "",
        "http://",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "--help",
        " https://example.com/",
        "https://example.com/\nsecond line",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\x1B[2J",
        "https://example.com/\x7F",
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        RecordingSpawner spawner;
        EXPECT_FALSE(OpenUrl(url, spawner.Function()));
        EXPECT_TRUE(spawner.calls.empty());
    }
}

TEST(OpenUrl, OpenerThatCannotStartIsReported)
{
    RecordingSpawner spawner;
    spawner.result = false;
    EXPECT_FALSE(OpenUrl("https://example.com/", spawner.Function()));
    EXPECT_FALSE(SpawnDetached({"plenova-no-such-program"}));
    EXPECT_TRUE(SpawnDetached({"true"}));
}

// The game ignores SIGPIPE, and an ignored signal stays ignored across exec:
// the program started gets its default back, as a shell would start it, so
// that it ends once the reader of its output has gone.
TEST(OpenUrl, TheProgramStartedGetsTheDefaultOfSigpipe)
{
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    const std::filesystem::path ignored = folder.Path() / "ignored signals";
    // The shell keeps what it was started to ignore ignored, and writes its
    // ignored set whole.
    const std::string script = "grep '^SigIgn:' /proc/$$/status > \"$0.part\" && mv \"$0.part\" \"$0\"";
    // SIGPIPE is ignored only around the spawn, so the child inherits the ignored state that
    // SpawnDetached must undo.
    const sighandler_t before = signal(SIGPIPE, SIG_IGN);
    // With sh -c, the argument after the script becomes $0. The rename in the script means the
    // file only appears once complete.
    const bool started = SpawnDetached({"sh", "-c", script, ignored.string()});
    signal(SIGPIPE, before);
    ASSERT_TRUE(started);
    const auto end = std::chrono::steady_clock::now() + testing_support::kProgramPatience;
    while (!std::filesystem::exists(ignored) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    const std::string line = TempFolder::ReadFile(ignored);
    ASSERT_FALSE(line.empty()) << "the program never wrote its ignored signals";
    const unsigned long long mask = std::stoull(line.substr(line.find(':') + 1), nullptr, 16);
    // SigIgn is a hex mask with bit n - 1 set for each ignored signal n, so the SIGPIPE bit must
    // be clear.
    EXPECT_EQ(mask & (1ull << (SIGPIPE - 1)), 0u) << line;
}

TEST(OpenLocalFile, ExistingFileOpensAsAnEscapedFileUrl)
{
    TempFolder folder;
    const std::filesystem::path page = folder.WriteFile("dump dir/image list;#1.html", "<html></html>");
    RecordingSpawner spawner;
    ASSERT_TRUE(OpenLocalFile(page, spawner.Function()));
    ASSERT_EQ(spawner.calls.size(), 1u);
    EXPECT_EQ(spawner.calls[0][0], "xdg-open");
    // The space, semicolon and hash in the name become %20, %3B and %23.
    EXPECT_EQ(spawner.calls[0][1], "file://" + folder.Path().string() + "/dump%20dir/image%20list%3B%231.html");
}

TEST(OpenLocalFile, MissingFileOrFolderIsRefused)
{
    TempFolder folder;
    RecordingSpawner spawner;
    EXPECT_FALSE(OpenLocalFile(folder.Path() / "missing.html", spawner.Function()));
    EXPECT_FALSE(OpenLocalFile(folder.Path(), spawner.Function()));
    EXPECT_TRUE(spawner.calls.empty());
}

} // namespace
} // namespace platform
