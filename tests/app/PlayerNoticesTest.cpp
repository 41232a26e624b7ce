// Notices for the player: they wait in order for the game, and of the saves
// that fail in a run only the first is told.
#include "app/PlayerNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Log.h"
#include "platform/DebugOutput.h"
#include "platform/FileSystem.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

// The lines written for the developer (standard error in the program).
class PlayerNoticesTest : public testing::Test {
protected:
    // Routes debug output into mOutput so each test can read the exact lines written.
    PlayerNoticesTest()
    {
        platform::SetDebugOutputSink([this](std::string_view text) { mOutput.emplace_back(text); });
    }
    // The sink captures this, so it is cleared before the fixture goes away; otherwise later
    // output would reach a destroyed object.
    ~PlayerNoticesTest() override { platform::SetDebugOutputSink({}); }

    PlayerNotices mNotices;
    std::vector<std::string> mOutput;
};

TEST_F(PlayerNoticesTest, NoticesWaitInOrderUntilTaken)
{
    // Take returns an empty optional when nothing is waiting.
    EXPECT_FALSE(mNotices.Take());
    mNotices.Post(PlayerNotice{"first", {}});
    mNotices.Post(PlayerNotice{"second", {{"file", "/a"}}});
    EXPECT_EQ(mNotices.Take(), (PlayerNotice{"first", {}}));
    EXPECT_EQ(mNotices.Take(), (PlayerNotice{"second", {{"file", "/a"}}}));
    EXPECT_FALSE(mNotices.Take());
}

TEST_F(PlayerNoticesTest, OnlyTheFirstFailedSaveOfARunIsTold)
{
    const std::error_code readOnly = std::make_error_code(std::errc::read_only_file_system);
    const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
    std::vector<std::thread> savers;
    for (int saver = 0; saver < 4; ++saver)
        savers.emplace_back([&] { mNotices.ReportSaveFailure("/home/ann/.config/Kovatro/Plenova/", readOnly); });
    for (std::thread& saver : savers)
        saver.join();
    // A later failure in another folder with another error stays silent, since the run's first
    // failure was already told.
    mNotices.ReportSaveFailure("/home/ann/.local/share/Kovatro/Plenova/", full);

    ASSERT_EQ(mOutput.size(), 1u);
    // The printed line names the folder and the error's message.
    EXPECT_EQ(mOutput[0], "Cannot save in /home/ann/.config/Kovatro/Plenova/: " + readOnly.message() +
                              "; nothing saved there in this run will be kept\n");
    const std::optional<PlayerNotice> notice = mNotices.Take();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->textKey, PlayerNotices::kSaveFailedKey);
    EXPECT_EQ(notice->fields.at("folder"), "/home/ann/.config/Kovatro/Plenova/");
    // The reason field is the error's message text as this system gives it.
    EXPECT_EQ(notice->fields.at("reason"), "Read-only file system");
    EXPECT_FALSE(mNotices.Take()) << "one notice a run";
}

// The folder comes as the system names it, in UTF-8: so it goes to standard
// error, while the log and the game show 8-bit text.
TEST_F(PlayerNoticesTest, AFolderNamedInUtf8IsShownIn8BitText)
{
    TempFolder desktop;
    // Points the desktop folder variable at a temporary folder, where OpenLogFiles is expected to
    // create the log file.
    ScopedEnvironment desktopVariable("XDG_DESKTOP_DIR", desktop.Path().c_str());
    OpenLogFiles(true, "Plenova", "");
    mNotices.ReportSaveFailure("/home/h\xC3\xB6m\xC3\xA9/.config/Kovatro/Plenova/",
                               std::make_error_code(std::errc::read_only_file_system));
    CloseLogFiles();

    ASSERT_EQ(mOutput.size(), 1u);
    // Standard error keeps the two-byte UTF-8 sequences of the folder name as given.
    EXPECT_EQ(mOutput[0].rfind("Cannot save in /home/h\xC3\xB6m\xC3\xA9/.config/Kovatro/Plenova/: ", 0), 0u)
        << mOutput[0];
    const std::string log = TempFolder::ReadFile(desktop.Path() / "Plenova.log");
    // The log holds each of those sequences as a single 8-bit byte.
    EXPECT_NE(log.find("Cannot save in /home/h\xF6m\xE9/.config/Kovatro/Plenova/: "), std::string::npos) << log;
    const std::optional<PlayerNotice> notice = mNotices.Take();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->fields.at("folder"), "/home/h\xF6m\xE9/.config/Kovatro/Plenova/");
}

TEST_F(PlayerNoticesTest, AFolderNamedFromTheWorkingFolderIsToldInFull)
{
    mNotices.ReportSaveFailure("AppData/", std::make_error_code(std::errc::permission_denied));
    const std::optional<PlayerNotice> notice = mNotices.Take();
    ASSERT_TRUE(notice);
    // A relative folder is completed from the working folder and then passed through the same path
    // conversions used for display.
    const std::string folder = (std::filesystem::current_path() / "AppData/").string();
    EXPECT_EQ(notice->fields.at("folder"), platform::ShownPath(platform::PathFromNative(folder)));
}

} // namespace
