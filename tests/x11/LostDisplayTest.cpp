// The display the game shows on goes away under it (the player logs out with
// the game open, a forwarded link drops, the X server ends): the run ends as
// a close request ends it, as far as that goes without a display.
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/driving/GameDriver.h"
#include "tests/x11/RunningGame.h"
#include "tests/x11/XServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace x11_testing {
namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;

// A player as the player's folder holds her, and how her file starts once the
// game has saved her with what it keeps of her (in a level, the time played).
const std::string kPlayers = "<profiles selected=\"0\"><profile name=\"Ann\"/></profiles>";
const std::string kSavedPlayersStart = "<profiles selected=\"0\"><profile name=\"Ann\">";
const std::string kProfiles = "data/Kovatro/Plenova/profiles.xml";
const std::string kSettings = "config/Kovatro/Plenova/settings.txt";
// What the game says once the display has gone.
const std::string kCause = " closed: the game ends.";

// The game in a window, not the full screen, on a display of the test's own.
class GameOnItsOwnDisplay {
public:
    GameOnItsOwnDisplay(const std::string& program, const TempFolder& folder)
        : mGame(program, {}, folder, {"DISPLAY=" + mServer.Display()})
    {
        mDriver.emplace(mServer.Display(), folder.Path());
    }

    RunningGame& Game() { return mGame; }

    // The title shows, loading has ended and the intro's screens (the logo
    // and the splashes) have been clicked away.
    bool ReachTitle()
    {
        const auto loaded = [this] { return mGame.Output().find("Resource Loading Time") != std::string::npos; };
        if (!StepUntil([&] { return mGame.HasEnded() || loaded(); }, [] { Pause(50); }) || mGame.HasEnded())
            return false;
        return mDriver->ReachTitle(mGame.Process());
    }

    // The player's first level runs, in the timed mode.
    bool ReachLevel()
    {
        using namespace testing_support;
        return ReachTitle() && mDriver->ClickButton(kTitlePlay, "the title's play") &&
               mDriver->ClickButton(kMainMenuPlay, "the main menu's play") &&
               mDriver->ClickButton(kTimedMode, "the timed mode") &&
               mDriver->ClickButton(kLevelSelectPlay, "the map's play") &&
               mDriver->ClickButton(kLevelIntroPlay, "the intro's play") &&
               mDriver->WaitForButton(kLevelOptions);
    }

    // Its window unmapped, as a window manager iconifies it, at the title.
    bool ReachMinimised()
    {
        if (!ReachTitle())
            return false;
        mDriver->Minimise();
        return true;
    }

    // A message box over the title: the developer's video report.
    bool ReachMessageBox()
    {
        if (!ReachTitle())
            return false;
        mDriver->PressKeys("ctrl+alt+d");
        mDriver->PressKeys("F8");
        Connection display(mServer.Display());
        return StepUntil([&] { return mGame.HasEnded() || display.ShowsWindowTitled("Video Stats"); },
                         [] { Pause(50); }) &&
               !mGame.HasEnded();
    }

    // The display goes, with the game on it; the driver's own connection
    // to it goes first.
    void LoseDisplay()
    {
        mDriver.reset();
        mServer.Kill();
    }

private:
    XvfbServer mServer;
    RunningGame mGame;
    std::optional<GameDriver> mDriver;
};

struct LostDisplayCase {
    const char* name;
    bool (GameOnItsOwnDisplay::*reach)();
};

void PrintTo(const LostDisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class LostDisplayTest : public ::testing::TestWithParam<LostDisplayCase> {};

// The run ends within moments, with code 1 and the cause, and nothing of a
// crash: no report, no second message. The players and the settings are as
// a close request leaves them: saved, and the run no longer in progress. The
// next start, on a display that is there, comes up as the only run.
TEST_P(LostDisplayTest, EndsTheRunInOrder)
{
    const TempFolder folder(testing_support::kShellSignsFolder.name);
    const auto profiles = folder.WriteFile(kProfiles, kPlayers);
    // A window rather than the full screen, as most players have it.
    const auto settings = folder.WriteFile(kSettings, "[SOFTWARE\\Kovatro\\Plenova]\nScreenMode=dword:0\n");
    const std::string program = testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, folder.Path() / "Spiel \xC3\xBC");
    {
        GameOnItsOwnDisplay run(program, folder);
        ASSERT_TRUE(run.Game().Started());
        ASSERT_TRUE((run.*GetParam().reach)()) << run.Game().Output();

        run.LoseDisplay();
        ASSERT_TRUE(run.Game().WaitForEnd()) << "still running with its display gone\n" << run.Game().Output();
        const int status = run.Game().Status();
        const std::string output = run.Game().Output();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << output;
        EXPECT_EQ(WEXITSTATUS(status), 1) << output;
        const size_t cause = output.find(kCause);
        EXPECT_NE(cause, std::string::npos) << output;
        EXPECT_EQ(output.find('\n', cause), output.size() - 1) << "said more after the cause:\n" << output;
        EXPECT_EQ(output.find("X connection"), std::string::npos) << output;
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Spiel \xC3\xBC" / "crash.txt"));
    // Saved at the end: the file before it is kept beside it.
    const std::string saved = TempFolder::ReadFile(profiles);
    EXPECT_NE(saved.find(kSavedPlayersStart), std::string::npos) << saved;
    EXPECT_NE(saved, TempFolder::ReadFile(profiles.string() + ".bak")) << "not saved at the end: " << saved;
    EXPECT_NE(TempFolder::ReadFile(settings).find("InProgress=dword:0"), std::string::npos)
        << TempFolder::ReadFile(settings);

    GameOnItsOwnDisplay next(program, folder);
    EXPECT_TRUE(next.ReachTitle()) << next.Game().Output();
    next.Game().Signal(SIGTERM);
    ASSERT_TRUE(next.Game().WaitForEnd()) << next.Game().Output();
    EXPECT_TRUE(WIFEXITED(next.Game().Status()) && WEXITSTATUS(next.Game().Status()) == 0) << next.Game().Output();
}

INSTANTIATE_TEST_SUITE_P(LostDisplayTest, LostDisplayTest,
                         ::testing::Values(LostDisplayCase{"AtTheTitle", &GameOnItsOwnDisplay::ReachTitle},
                                           LostDisplayCase{"DuringALevel", &GameOnItsOwnDisplay::ReachLevel},
                                           LostDisplayCase{"Minimised", &GameOnItsOwnDisplay::ReachMinimised},
                                           LostDisplayCase{"UnderAMessageBox", &GameOnItsOwnDisplay::ReachMessageBox}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace x11_testing
