#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelData.h"
#include "game/data/LevelStats.h"
#include "game/data/StallData.h"
#include "resources/ConstantTables.h"
#include "resources/ContentProblems.h"
#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Empty game tables, 8 x 6 maps, a thirst constant, the fatal-error reports
// captured, and no content problem remembered. The fixture data lives in tests/fixtures/game.
class GameDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearTables();
        IntConstantTable().Set("cols", 8);
        IntConstantTable().Set("rows", 6);
        FloatConstantTable().Set("thirst_probability", 0.125f);
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
        // Each test's problems reach the log, whatever earlier tests met.
        ContentProblems().Forget();
    }
    void TearDown() override
    {
        SetFatalErrorHandler({});
        ClearTables();
    }

    static void ClearTables()
    {
        ClearStallData();
        gGrids.clear();
        gLevels.clear();
    }

    static std::string Fixture(const std::string& name) { return FixtureProgramPath("game/" + name); }
    static std::string FixtureText(const std::string& name)
    {
        return TempFolder::ReadFile(FixturePath("game/" + name));
    }

    // Writes the text as a file of the temporary folder and gives its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        return mFolder.WriteFile(name, text).string();
    }

    TempFolder mFolder;
    std::vector<std::string> mReports;
};

// The fixture's stall kinds and `count` levels the data check passes: the
// first fixture layout with its checked rules, again and again. The
// constants "cols" and "rows" become those of the fixture maps.
inline void LoadPlayableLevels(int count)
{
    ClearStallData();
    gGrids.clear();
    gLevels.clear();
    IntConstantTable().Set("cols", 8);
    IntConstantTable().Set("rows", 6);
    LoadGameStats(FixtureProgramPath("game/game.xml"));
    LoadGridStats(FixtureProgramPath("game/grids.xml"));
    LoadLevelStats(FixtureProgramPath("game/checked-levels.xml"));
    const GridRecord grid = gGrids.front();
    const LevelRecord rules = gLevels.front();
    gGrids.assign(static_cast<size_t>(count), grid);
    gLevels.assign(static_cast<size_t>(count), rules);
}

} // namespace testing_support
