#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/LevelData.h"
#include "game/data/StallData.h"
#include "resources/ConstantTables.h"
#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Empty game tables, 8 x 6 maps, a thirst constant, and the fatal-error
// reports captured. The fixture data lives in tests/fixtures/game.
class GameDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        ClearTables();
        IntConstantTable().Set("cols", 8);
        IntConstantTable().Set("rows", 6);
        FloatConstantTable().Set("thirst_probability", 0.125f);
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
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

    static std::string Fixture(const std::string& name) { return FixturePath("game/" + name).string(); }
    static std::string FixtureText(const std::string& name) { return TempFolder::ReadFile(Fixture(name)); }

    // Writes the text as a file of the temporary folder and gives its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        return mFolder.WriteFile(name, text).string();
    }

    TempFolder mFolder;
    std::vector<std::string> mReports;
};

} // namespace testing_support
