#include "platform/OpenUrl.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using testing_support::TempFolder;

// Records what would be started instead of starting it.
struct RecordingSpawner {
    std::vector<std::vector<std::string>> calls;
    bool result = true;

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

TEST(OpenLocalFile, ExistingFileOpensAsAnEscapedFileUrl)
{
    TempFolder folder;
    const std::filesystem::path page = folder.WriteFile("dump dir/image list;#1.html", "<html></html>");
    RecordingSpawner spawner;
    ASSERT_TRUE(OpenLocalFile(page, spawner.Function()));
    ASSERT_EQ(spawner.calls.size(), 1u);
    EXPECT_EQ(spawner.calls[0][0], "xdg-open");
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
