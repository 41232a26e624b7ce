#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Log.h"
#include "game/GameDataCheck.h"
#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/LevelStats.h"
#include "tests/game/GameDataFixture.h"

using Strings = std::vector<std::string>;

namespace {

class GameDataCheckTest : public testing_support::GameDataTest {
protected:
    // Reads the three fixture files, the named one changed by replacing one
    // piece of its text.
    void LoadChanged(const std::string& file, const std::string& search, const std::string& replacement)
    {
        for (const char* name : {"game.xml", "grids.xml", "levels.xml"}) {
            std::string text = FixtureText(name);
            if (name == file) {
                const size_t at = text.find(search);
                ASSERT_NE(at, std::string::npos) << search;
                text.replace(at, search.size(), replacement);
            }
            Write(name, text);
        }
        const std::string folder = mFolder.Slashed();
        EXPECT_TRUE(LoadGameStats(folder + "game.xml"));
        EXPECT_TRUE(LoadGridStats(folder + "grids.xml"));
        EXPECT_TRUE(LoadLevelStats(folder + "levels.xml"));
    }

    static std::vector<bool> Playable()
    {
        std::vector<bool> playable;
        for (int level = 0; level < PlayableLevelCount(); ++level)
            playable.push_back(IsLevelPlayable(level));
        return playable;
    }
};

TEST_F(GameDataCheckTest, TheFixtureDataHasNoProblems)
{
    LoadChanged("", "", "");
    EXPECT_EQ(CheckGameData(), Strings{});
    EXPECT_EQ(Playable(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(IsLevelPlayable(2));
    EXPECT_FALSE(IsLevelPlayable(-1));
    EXPECT_TRUE(mReports.empty());
}

TEST_F(GameDataCheckTest, DamagedDataNamesEachProblemAndRefusesTheLevelsItBreaks)
{
    struct Case {
        const char* file;
        const char* search;
        const char* replacement;
        Strings problems;
        std::vector<bool> playable;
    };
    const Case cases[] = {
        {"game.xml", "rate=\"300\"", "rate=\"0\"",
         {"Stall \"cornstand\" in game.xml has rate 0; it needs a rate above 0",
          "Level 1 uses stall \"cornstand\", whose data in game.xml is damaged",
          "Level 2 uses stall \"cornstand\", whose data in game.xml is damaged"},
         {false, false}},
        // Level 1 neither places nor lets the player build the butter stand.
        {"game.xml", "rate=\"0x20\"", "rate=\"-1\"",
         {"Stall \"butterstand\" in game.xml has rate -1; it needs a rate above 0",
          "Level 2 uses stall \"butterstand\", whose data in game.xml is damaged"},
         {true, false}},
        {"game.xml", "<commodity name=\"popcorn\" price=\"30\"/>", "",
         {"Stall \"cornstand\" in game.xml uses commodity \"popcorn\", which has no price",
          "Level 1 uses stall \"cornstand\", whose data in game.xml is damaged",
          "Level 2 uses stall \"cornstand\", whose data in game.xml is damaged"},
         {false, false}},
        {"game.xml", "</game>", "<stall name=\"emptystand\" rate=\"5\"/></game>",
         {"Stall \"emptystand\" in game.xml has no upgrade levels",
          "Level 1 uses stall \"emptystand\", whose data in game.xml is damaged",
          "Level 2 uses stall \"emptystand\", whose data in game.xml is damaged"},
         {false, false}},
        // The layout check of the simulation speaks for the maps.
        {"grids.xml", "ABECAFAA", "ABBCAFAA", {"Level 1 in grids.xml: the layout has no office cell"},
         {false, true}},
        {"grids.xml", "ABBBBAEA", "ABBBBEEA",
         {"Level 2 in grids.xml: the office cell at (6, 3) is not the first one and gets no office",
          "Level 2 in grids.xml: the trainee spot of the office at (5, 3) needs (5, 5) to be walkable"},
         {true, false}},
        {"grids.xml", "ADAAAAAA", "ABAAAAAA", {"Level 1 in grids.xml: the layout has no entry cell"}, {false, true}},
        {"grids.xml", "x=\"3\" y=\"2\"/>\n  </level>", "x=\"8\" y=\"2\"/>\n  </level>",
         {"Level 2 in grids.xml: the stall at (8, 2) is outside the cell map"}, {true, false}},
        {"grids.xml", "<trashcan x=\"6\" y=\"2\"/>", "<trashcan x=\"6\" y=\"-1\"/>",
         {"Level 1 in grids.xml: the trash can at (6, -1) is outside the cell map"}, {false, true}},
        {"grids.xml", "ABBBBBBA\n    ADAAAAAA", "AABBBBBA\n    ADAAAAAA",
         {"Level 1 in grids.xml: the entry at (1, 5) cannot be reached from the office"}, {false, true}},
        {"grids.xml", "name=\"cornstand\" x", "name=\"cheesestand\" x",
         {"Level 1 in grids.xml places stall \"cheesestand\", which game.xml does not describe"}, {false, true}},
        {"levels.xml", "<requires goal=\"2\"/>", "<requires goal=\"9\"/>",
         {"Level 1 in levels.xml: goal 3 requires goal 9, which the level does not have"}, {false, true}},
        {"levels.xml", "<requires goal=\"2\"/>", "<requires goal=\"3\"/>",
         {"Level 1 in levels.xml: goal 3 requires itself"}, {false, true}},
        // The playable count is the smaller one.
        {"levels.xml", "</levels>", "<level time=\"100\"/></levels>",
         {"grids.xml describes 2 levels and levels.xml 3; only the first 2 can be played"}, {true, true}},
        {"grids.xml", "<level background=\"pier\">", "<level background=\"x\"/><level background=\"pier\">",
         {"grids.xml describes 3 levels and levels.xml 2; only the first 2 can be played",
          "Level 2 in grids.xml has no cell map (the constants \"cols\" and \"rows\" must each be 1 to 256)"},
         {true, false}},
    };
    for (const Case& c : cases) {
        ClearTables();
        LoadChanged(c.file, c.search, c.replacement);
        EXPECT_EQ(CheckGameData(), c.problems) << c.file << ": " << c.replacement;
        EXPECT_EQ(Playable(), c.playable) << c.file << ": " << c.replacement;
    }
}

TEST_F(GameDataCheckTest, AMapSizeOutOfRangeIsNamed)
{
    IntConstantTable().Set("cols", 100000);
    LoadChanged("", "", "");
    const Strings problems = CheckLevel(0);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0],
              "Level 1 in grids.xml has no cell map (the constants \"cols\" and \"rows\" must each be 1 to 256)");
}

TEST_F(GameDataCheckTest, TheReportLogsThePlayableCountAndShowsEveryProblemInOneBox)
{
    testing_support::TempFolder desktop;
    testing_support::ScopedEnvironment desktopVariable("XDG_DESKTOP_DIR", desktop.Path().c_str());
    OpenLogFiles(true, "Plenova", desktop.Slashed());
    LoadChanged("grids.xml", "ADAAAAAA", "ABAAAAAA");
    gLevels.pop_back();

    const Strings problems = ReportGameDataProblems();
    CloseLogFiles();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(mReports, Strings{problems[0] + "\n" + problems[1]});
    const std::string log = testing_support::TempFolder::ReadFile(desktop.Path() / "Plenova.log");
    EXPECT_NE(log.find("] Playable levels: 1\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Level 1 in grids.xml: the layout has no entry cell\r\n"), std::string::npos) << log;
}

TEST_F(GameDataCheckTest, SoundDataShowsNoBox)
{
    LoadChanged("", "", "");
    EXPECT_TRUE(ReportGameDataProblems().empty());
    EXPECT_TRUE(mReports.empty());
}

} // namespace
