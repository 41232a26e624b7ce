/*
 * Checks the game-data validation against copies of the fixture XML files, each loaded either
 * unchanged or with one piece of its text replaced. The fixture class writes game.xml, grids.xml
 * and the checked level rules into its temporary folder and loads all three through the stat
 * loaders, which fill the global stall, grid and level tables the check reads. Tests compare the
 * exact problem messages CheckGameData returns and which levels IsLevelPlayable accepts. They also
 * check what ReportGameDataProblems writes to the log or to the captured fatal-error reports, and
 * how NextPlayableLevel and LastPlayableLevel pass over refused levels. Table-driven tests call
 * ClearTables before each case, so no case sees the tables the previous one loaded.
 */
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

// Takes from GameDataTest the cleared tables, the 8 x 6 map constants, the temporary folder
// mFolder and mReports, which collects fatal-error messages instead of showing them.
class GameDataCheckTest : public testing_support::GameDataTest {
protected:
    // Reads the fixture data (the stall kinds and layouts of the reader
    // tests, with rules the check passes), the named file changed by
    // replacing one piece of its text.
    void LoadChanged(const std::string& file, const std::string& search, const std::string& replacement)
    {
        // The three files are always written and loaded together, so the loaders see a matching
        // set. levels.xml is taken from the fixture's checked-levels.xml, whose rules pass the
        // check, while the other two keep their own names.
        for (const char* name : {"game.xml", "grids.xml", "levels.xml"}) {
            std::string text = FixtureText(std::string(name) == "levels.xml" ? "checked-levels.xml" : name);
            // name is a const char* and file a std::string, so this compares text. An empty file
            // name matches none of the three, which is how LoadChanged("", "", "") loads the
            // fixture unchanged.
            if (name == file) {
                // Only the first occurrence of search is replaced. If the text is missing,
                // ASSERT_NE ends this helper with a failure, naming the search text, before
                // anything is written.
                const size_t at = text.find(search);
                ASSERT_NE(at, std::string::npos) << search;
                text.replace(at, search.size(), replacement);
            }
            // Every file is written, changed or not, because each case's replacement applies to a
            // fresh copy of the fixture text.
            Write(name, text);
        }
        // The folder path is joined directly with each file name below.
        const std::string folder = mFolder.Slashed();
        // Each loader must still succeed on damaged content: the damage cases expect the check,
        // not the loader, to name the problem.
        EXPECT_TRUE(LoadGameStats(folder + "game.xml"));
        EXPECT_TRUE(LoadGridStats(folder + "grids.xml"));
        EXPECT_TRUE(LoadLevelStats(folder + "levels.xml"));
    }

    // Gives IsLevelPlayable for each index from 0 below PlayableLevelCount, so its length is the
    // playable count. For the unchanged fixture that is {true, true}.
    static std::vector<bool> Playable()
    {
        std::vector<bool> playable;
        for (int level = 0; level < PlayableLevelCount(); ++level)
            playable.push_back(IsLevelPlayable(level));
        return playable;
    }
};

// The unchanged fixture yields no problem message and two playable levels. Indexes outside 0 to 1,
// such as 2 and -1, are refused, and no fatal report is raised.
TEST_F(GameDataCheckTest, TheFixtureDataHasNoProblems)
{
    LoadChanged("", "", "");
    EXPECT_EQ(CheckGameData(), Strings{});
    EXPECT_EQ(Playable(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(IsLevelPlayable(2));
    EXPECT_FALSE(IsLevelPlayable(-1));
    EXPECT_TRUE(mReports.empty());
}

// Each case damages one spot of one file and expects an exact, ordered list of messages and the
// resulting playability of levels 0 and 1. Messages count levels from 1, so "Level 1" is index 0.
TEST_F(GameDataCheckTest, DamagedDataNamesEachProblemAndRefusesTheLevelsItBreaks)
{
    // problems must equal CheckGameData's result in order. playable's length is the expected
    // PlayableLevelCount, and its entries are the expected IsLevelPlayable results.
    struct Case {
        const char* file;
        const char* search;
        const char* replacement;
        Strings problems;
        std::vector<bool> playable;
    };
    // A damaged stall kind produces its own message plus one "Level N uses stall" line for each
    // level that uses it, and refuses each of those levels. A layout or rule problem refuses only
    // the level it names. When the two files describe different numbers of levels, the extra one
    // is not played: in the third-level case the count stays 2 and playable stays {true, true}.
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
        // Prices that would pay the player for building, or sell for nothing.
        {"game.xml", "price=\"250\"", "price=\"-250\"",
         {"Stall \"cornstand\" in game.xml: level \"cornstand_big\" has price -250; it needs a price of 0 or more",
          "Level 1 uses stall \"cornstand\", whose data in game.xml is damaged",
          "Level 2 uses stall \"cornstand\", whose data in game.xml is damaged"},
         {false, false}},
        {"game.xml", "<commodity name=\"popcorn\" price=\"30\"/>", "<commodity name=\"popcorn\" price=\"0\"/>",
         {"Stall \"cornstand\" in game.xml sells commodity \"popcorn\" at price 0; it needs a price above 0",
          "Level 1 uses stall \"cornstand\", whose data in game.xml is damaged",
          "Level 2 uses stall \"cornstand\", whose data in game.xml is damaged"},
         {false, false}},
        // Times, cash and workers a level cannot start with.
        {"levels.xml", "time=\"18000\"", "time=\"0\"",
         {"Level 1 in levels.xml has time 0; it needs a time above 0"}, {false, true}},
        {"levels.xml", "expert=\"12000\"", "expert=\"-5\"",
         {"Level 1 in levels.xml has expert time -5; it needs an expert time above 0"}, {false, true}},
        {"levels.xml", "expert=\"15000\"", "expert=\"30000\"",
         {"Level 2 in levels.xml has expert time 30000, more than its time 24000"}, {true, false}},
        {"levels.xml", " cash=\"500\"", " cash=\"-1\"",
         {"Level 1 in levels.xml starts with cash -1; it needs 0 or more"}, {false, true}},
        {"levels.xml", "workers=\"3\"", "workers=\"-2\"",
         {"Level 2 in levels.xml starts with -2 workers; it needs 0 or more"}, {true, false}},
        {"levels.xml", "feature=\"butterstand_small\"", "feature=\"butterstan_small\"",
         {"Level 1 in levels.xml disables \"butterstan_small\", which is neither a stall level of game.xml nor a "
          "feature"},
         {false, true}},
        // A stall kind's name is no level's: play switches levels off by their own names.
        {"levels.xml", "feature=\"butterstand_small\"", "feature=\"butterstand\"",
         {"Level 1 in levels.xml disables \"butterstand\", a stall kind of game.xml, which switches nothing off: "
          "its levels are switched off by their own names"},
         {false, true}},
        // The fixture's drink stand kind shares its name with the feature of thirst.
        {"levels.xml", "feature=\"butterstand_small\"", "feature=\"drinkstand\"", {}, {true, true}},
        // Goals play can never count to their end.
        {"levels.xml", "commodity=\"corn\"", "commodity=\"cron\"",
         {"Level 1 in levels.xml: goal 1 names commodity \"cron\", which game.xml does not describe"}, {false, true}},
        {"levels.xml", "commodity=\"corn\"", "commodity=\"butter\"",
         {"Level 1 in levels.xml: goal 1 names commodity \"butter\", which no stall of the level makes"},
         {false, true}},
        {"levels.xml", "<sell commodity=\"corn\"", "<sell stall=\"cornstand\"",
         {"Level 1 in levels.xml: goal 1 is a \"sell\" goal naming a stall, which such goals never count"},
         {false, true}},
        {"levels.xml", "quantity=\"10\"", "quantity=\"0\"",
         {"Level 1 in levels.xml: goal 1 counts to 0; it needs a quantity above 0"}, {false, true}},
        {"levels.xml", "<cash amount=\"500\"/>", "<cash amount=\"0\"/>",
         {"Level 1 in levels.xml: goal 2 asks for cash 0; it needs an amount above 0"}, {false, true}},
        {"levels.xml", "<cash amount=\"500\"/>", "<cash amount=\"500\"/><cash amount=\"900\"/>",
         {"Level 1 in levels.xml: goal 3 is a second \"cash\" goal; only the first one is followed"}, {false, true}},
        {"levels.xml", "<cash amount=\"500\"/>", "<do action=\"upgrade\"/>",
         {"Level 1 in levels.xml: goal 2 is a \"do\" goal, which nothing in play completes"}, {false, true}},
        {"levels.xml", "quantity=\"10\"/>", "quantity=\"10\"/><requires goal=\"3\"/>",
         {"Level 1 in levels.xml: goal 1 never shows: the goals it requires wait on it",
          "Level 1 in levels.xml: goal 3 never shows: the goals it requires wait on it"},
         {false, true}},
        {"levels.xml", "stall=\"cornstand_big\"", "stall=\"cornstand_huge\"",
         {"Level 2 in levels.xml: goal 1 names stall \"cornstand_huge\", which game.xml does not describe"},
         {true, false}},
        // Play reports the stall levels owned and bought, never their kinds.
        {"levels.xml", "<own stall=\"any\"/>", "<own stall=\"cornstand\"/>",
         {"Level 1 in levels.xml: goal 3 names stall \"cornstand\", a stall kind of game.xml, which play never "
          "counts: it counts the kind's levels by their own names"},
         {false, true}},
        {"levels.xml", "stall=\"cornstand_big\"", "stall=\"cornstand\"",
         {"Level 2 in levels.xml: goal 1 names stall \"cornstand\", a stall kind of game.xml, which play never "
          "counts: it counts the kind's levels by their own names"},
         {true, false}},
        // Goals the level's own rules and layout put out of reach.
        {"levels.xml", "<buy stall=\"cornstand_big\"/>",
         "<disable feature=\"cornstand_big\"/><buy stall=\"cornstand_big\"/>",
         {"Level 2 in levels.xml: goal 1 names stall \"cornstand_big\", which the level neither places nor lets the "
          "player build or upgrade to"},
         {true, false}},
        // Level 2 places no corn stand: without its first level none is built.
        {"levels.xml", "<buy stall=\"cornstand_big\"/>",
         "<disable feature=\"cornstand_small\"/><buy stall=\"cornstand_big\"/>",
         {"Level 2 in levels.xml: goal 1 names stall \"cornstand_big\", which the level neither places nor lets the "
          "player build or upgrade to"},
         {true, false}},
        // A kind switched off still counts where the layout places it.
        {"levels.xml", "<sell commodity=\"butter\"",
         "<disable feature=\"butterstand_small\"/><sell commodity=\"butter\"",
         {}, {true, true}},
        {"levels.xml", "<disable feature=\"butterstand_small\"/>\n    <sell commodity=\"corn\"",
         "<disable feature=\"cornstand_big\"/>\n    <sell commodity=\"popcorn\"",
         {"Level 1 in levels.xml: goal 1 names commodity \"popcorn\", which no stall of the level makes"},
         {false, true}},
        {"levels.xml", "commodity=\"corn\"", "commodity=\"popcorn\"",
         {"Level 1 in levels.xml: goal 1 names commodity \"popcorn\", whose stalls need what no stall of the level "
          "makes: \"butter\""},
         {false, true}},
        {"levels.xml", "<own stall=\"any\"/>", "<own stall=\"any\" quantity=\"2\"/>",
         {"Level 1 in levels.xml: goal 3 asks to own 2 stalls, but its layout in grids.xml has room for 1"},
         {false, true}},
        {"levels.xml", "worker=\"any\"", "worker=\"janitor\"",
         {"Level 2 in levels.xml: goal 4 names worker \"janitor\", which play never counts"}, {true, false}},
        {"levels.xml", "type=\"customer\"", "type=\"visitor\"",
         {"Level 2 in levels.xml: goal 2 names type \"visitor\", which play never counts"}, {true, false}},
    };
    // Tables are cleared first so nothing loaded by the previous case remains. The file and
    // replacement are printed on failure to identify the case.
    for (const Case& c : cases) {
        ClearTables();
        LoadChanged(c.file, c.search, c.replacement);
        EXPECT_EQ(CheckGameData(), c.problems) << c.file << ": " << c.replacement;
        EXPECT_EQ(Playable(), c.playable) << c.file << ": " << c.replacement;
    }
}

// 100000 is far above the 1 to 256 range the message names. It is set after SetUp's value of 8 and
// before loading, so the grid loader reads it. CheckLevel(0) checks index 0, reported as "Level
// 1".
TEST_F(GameDataCheckTest, AMapSizeOutOfRangeIsNamed)
{
    IntConstantTable().Set("cols", 100000);
    LoadChanged("", "", "");
    const Strings problems = CheckLevel(0);
    // Guards problems[0]; only the first message is compared, since others may follow it.
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems[0],
              "Level 1 in grids.xml has no cell map (the constants \"cols\" and \"rows\" must each be 1 to 256)");
}

// Some levels can be played: the problems go to the log, and the game runs.
TEST_F(GameDataCheckTest, WithSomeLevelsPlayableTheReportLogsTheCountAndEachProblem)
{
    // The XDG_DESKTOP_DIR variable and the folder given to OpenLogFiles both point at a temporary
    // folder, so the log is written there and read back as Plenova.log.
    testing_support::TempFolder desktop;
    testing_support::ScopedEnvironment desktopVariable("XDG_DESKTOP_DIR", desktop.Path().c_str());
    OpenLogFiles(true, "Plenova", desktop.Slashed());
    // Removing level 1's entry cell refuses only that level, so one level stays playable.
    LoadChanged("grids.xml", "ADAAAAAA", "ABAAAAAA");

    // With a playable level left, the report returns true and raises no box: the problems go only
    // to the log.
    EXPECT_TRUE(ReportGameDataProblems());
    // The log is closed before the file is read back, so the read sees everything written.
    CloseLogFiles();
    EXPECT_TRUE(mReports.empty());
    const std::string log = testing_support::TempFolder::ReadFile(desktop.Path() / "Plenova.log");
    // Each logged line ends in "] " before its text and in CRLF after it. The playable count and
    // each problem are separate lines.
    EXPECT_NE(log.find("] Playable levels: 1\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Level 1 in grids.xml: the layout has no entry cell\r\n"), std::string::npos) << log;
}

// Nothing can be played: one box lists every problem, and the game cannot run.
TEST_F(GameDataCheckTest, WithNoLevelPlayableTheReportShowsEveryProblemInOneBox)
{
    // A zero rate damages the corn stand that both levels use, so no level is playable. The report
    // returns false and raises one box: a heading, then every problem, joined by newlines with no
    // trailing newline.
    LoadChanged("game.xml", "rate=\"300\"", "rate=\"0\"");
    EXPECT_FALSE(ReportGameDataProblems());
    EXPECT_EQ(mReports, Strings{"No level of the game can be played.\n"
                                "Stall \"cornstand\" in game.xml has rate 0; it needs a rate above 0\n"
                                "Level 1 uses stall \"cornstand\", whose data in game.xml is damaged\n"
                                "Level 2 uses stall \"cornstand\", whose data in game.xml is damaged"});

    // With the tables cleared, neither file describes any level. The box then says so instead of
    // listing problems. mReports is cleared so that only this second report is compared.
    ClearTables();
    mReports.clear();
    EXPECT_FALSE(ReportGameDataProblems());
    EXPECT_EQ(mReports, Strings{"No level of the game can be played.\nlevels.xml and grids.xml describe none."});
}

// The unchanged fixture gives true and no box.
TEST_F(GameDataCheckTest, SoundDataShowsNoBox)
{
    LoadChanged("", "", "");
    EXPECT_TRUE(ReportGameDataProblems());
    EXPECT_TRUE(mReports.empty());
}

// The levels the game offers and leads on to: both files describe them and
// the check passes them.
TEST_F(GameDataCheckTest, TheNextAndLastPlayableLevelsPassOverRefusedOnes)
{
    // last is the expected LastPlayableLevel. next holds the expected NextPlayableLevel after -1,
    // 0 and 1 in turn.
    struct Case {
        const char* file;
        const char* search;
        const char* replacement;
        int last;
        std::vector<int> next; // after each level from -1
    };
    // Worked case: removing level 1's entry cell refuses index 0, so from -1 and from 0 the next
    // playable level is 1, and after 1 there is none (-1). Negative workers on level 2 refuse
    // index 1, so last becomes 0 and nothing follows 0. The zero-rate stall refuses both levels,
    // giving -1 everywhere.
    const Case cases[] = {
        {"", "", "", 1, {0, 1, -1}},
        {"grids.xml", "ADAAAAAA", "ABAAAAAA", 1, {1, 1, -1}},
        {"levels.xml", "workers=\"3\"", "workers=\"-2\"", 0, {0, -1, -1}},
        {"game.xml", "rate=\"300\"", "rate=\"0\"", -1, {-1, -1, -1}},
        // A third level in levels.xml alone is not played.
        {"levels.xml", "</levels>", "<level time=\"100\" expert=\"50\"/></levels>", 1, {0, 1, -1}},
    };
    // Each case starts from cleared tables and freshly loaded files.
    for (const Case& c : cases) {
        ClearTables();
        LoadChanged(c.file, c.search, c.replacement);
        EXPECT_EQ(LastPlayableLevel(), c.last) << c.replacement;
        std::vector<int> next;
        // Starting at -1 covers the step before any level has been played. Index 1 is the last
        // level of the fixture, so the next level after it is -1 in every case.
        for (int level = -1; level < 2; ++level)
            next.push_back(NextPlayableLevel(level));
        EXPECT_EQ(next, c.next) << c.replacement;
    }
}

} // namespace
