// The new player's name box on the game itself, with the keys a player edits
// a name with: Ctrl+V pasting what another program put on the clipboard,
// Ctrl+Z taking back what was typed, and the keypad's arrows, Home and
// Delete with NumLock off (as the test's X server starts).
#include "tests/support/FolderNames.h"
#include "tests/support/TempFolder.h"
#include "tests/support/driving/GameDriver.h"
#include "tests/x11/RunningGame.h"
#include "tests/x11/XServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace x11_testing {
namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;

const std::string kProfileStart = "<profile name=\"";

// A clipboard longer than a player's name can be, and than a single X
// request can carry without the big-requests extension.
const std::string kLongClipboard = "Pat" + std::string(399'997, 'z');

struct NameBoxCase {
    const char* name;
    // What another program holds on the clipboard; none when empty.
    std::string clipboard;
    // Pressed one after another in the name box, as xdotool names them.
    std::vector<std::string> keys;
    // The name of the player that Return makes.
    std::string player;
};

void PrintTo(const NameBoxCase& c, std::ostream* out)
{
    *out << c.name;
}

// The name of the first player in the saved players' file; empty until there is one.
std::string SavedPlayer(const std::filesystem::path& profiles)
{
    const std::string saved = TempFolder::ReadFile(profiles);
    const size_t start = saved.find(kProfileStart);
    if (start == std::string::npos)
        return {};
    const size_t nameStart = start + kProfileStart.size();
    return saved.substr(nameStart, saved.find('"', nameStart) - nameStart);
}

class NameBoxKeysTest : public ::testing::TestWithParam<NameBoxCase> {};

TEST_P(NameBoxKeysTest, MakeThePlayerTheyEdited)
{
    const NameBoxCase& row = GetParam();
    std::optional<ClipboardOwner> clipboard;
    if (!row.clipboard.empty()) {
        clipboard.emplace(row.clipboard);
        ASSERT_TRUE(clipboard->Holds());
    }
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    folder.WriteFile(kSettingsFile, kWindowedSettings);
    RunningGame game(PLENOVA_EXECUTABLE, {}, folder);
    ASSERT_TRUE(game.Started());
    GameDriver driver(std::getenv("DISPLAY"), folder.Path());
    ASSERT_TRUE(game.ReachTitle(driver)) << game.Output();
    // No player yet: the title's play asks for a name.
    ASSERT_TRUE(driver.ClickButton(testing_support::kTitlePlay, "the title's play"));
    ASSERT_TRUE(driver.WaitForButton(testing_support::kNameOk)) << "no name box\n" << game.Output();

    for (const std::string& key : row.keys)
        driver.PressKeys(key);
    const std::filesystem::path profiles = folder.Path() / kProfilesFile;
    ASSERT_TRUE(StepUntil([&] { return game.HasEnded() || !SavedPlayer(profiles).empty(); }, [] { Pause(50); }))
        << "no player made\n" << game.Output();
    EXPECT_EQ(SavedPlayer(profiles), row.player) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(
    NameBoxKeysTest, NameBoxKeysTest,
    ::testing::Values(NameBoxCase{"Pasted", "Pat", {"ctrl+v", "Return"}, "Pat"},
                      // As much as a name holds, from its start.
                      NameBoxCase{"PastedFromALongClipboard", kLongClipboard, {"ctrl+v", "Return"}, "Patzzzzzzz"},
                      NameBoxCase{"TypedThenUndoneThenPasted", "Pat", {"k", "i", "m", "ctrl+z", "ctrl+v", "Return"},
                                  "Pat"},
                      NameBoxCase{"EditedWithTheKeypad",
                                  "",
                                  {"a", "b", "c", "d", "KP_Left", "X", "KP_Home", "KP_Delete", "Return"},
                                  "bcXd"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace x11_testing
