// The program itself, placed where a player keeps it: in a folder named in
// letters of any script, or with a "\" in its name, started as the desktop
// starts it, from another folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Text8.h"
#include "tests/support/FolderNames.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

class ProgramFolderNamesTest : public testing::TestWithParam<testing_support::FolderName> {
protected:
    // The game in "<name>/plenova" of the test's folder. Beside it lies the
    // folder that the name would be with each "\" read as a separator, empty.
    void SetUp() override
    {
        std::string lookalike = GetParam().name;
        std::replace(lookalike.begin(), lookalike.end(), '\\', '/');
        fs::create_directories(mRoot.Path() / lookalike / "plenova");
        mProgram = testing_support::CopyOfTheGame(PLENOVA_EXECUTABLE, Folder());
    }

    fs::path Folder() const { return mRoot.Path() / GetParam().name / "plenova"; }

    testing_support::ProgramResult Run(const std::string& closeWhenOutputHas = {}) const
    {
        testing_support::ProgramOptions options;
        options.environment = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        options.closeWhenOutputHas = closeWhenOutputHas;
        return testing_support::RunProgram(mProgram, mRoot.Path() / "user", options);
    }

    TempFolder mRoot;
    std::string mProgram;
};

// It finds its data in its own folder and loads it.
TEST_P(ProgramFolderNamesTest, TheGameLoadsItsDataFromItsOwnFolder)
{
    const testing_support::ProgramResult run = Run("Resource Loading Time");

    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Resource Loading Time"), std::string::npos) << run.output;
}

// A damaged pack is named in full with what is wrong with it, "?" standing
// for each letter the game's text cannot write.
TEST_P(ProgramFolderNamesTest, ADamagedPackIsNamedWithItsFolder)
{
    fs::remove(Folder() / "main.pak");
    std::ofstream(Folder() / "main.pak", std::ios::binary) << "PLNV";

    const testing_support::ProgramResult run = Run();

    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string shownFolder = mRoot.Slashed() + platform::Latin1ToUtf8(GetParam().shown) + "/plenova";
    EXPECT_NE(run.output.find("FATAL ERROR: The pack " + shownFolder +
                              "/main.pak is damaged: it is 4 bytes long, too short for the pack header.\n"),
              std::string::npos)
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(ProgramFolderNames, ProgramFolderNamesTest, testing::ValuesIn(testing_support::kFolderNames),
                         [](const auto& info) { return std::string(info.param.script); });

} // namespace
