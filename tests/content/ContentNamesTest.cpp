// The content check: every name that code or data asks the content for is
// in the built content. A missing name never fails by itself in the game (it
// becomes an empty image, text or script), so this is where it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/content/LoadedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/ContentLookup.h"
#include "tests/support/content/GameDataNames.h"
#include "tests/support/content/NamesFile.h"

namespace {

using testing_support::TempFolder;

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

std::set<std::string> KindsAndNames(const std::vector<AskedName>& names)
{
    std::set<std::string> kindsAndNames;
    for (const AskedName& name : names)
        kindsAndNames.insert(name.KindAndName());
    return kindsAndNames;
}

class ContentNamesTest : public testing_support::LoadedContentTest {
protected:
    void SetUp() override
    {
        LoadedContentTest::SetUp();
        ClearMissedLookups();
    }
    void TearDown() override
    {
        ClearMissedLookups();
        LoadedContentTest::TearDown();
    }

    // What the names files, the game data and the loading itself asked for.
    std::vector<AskedName> AskedNames()
    {
        std::vector<AskedName> asked;
        for (const std::filesystem::path& file : NamesFilesIn(PLENOVA_CONTENT_NAMES)) {
            NamesFileContents contents = ReadNamesFile(file);
            mProblems.insert(mProblems.end(), contents.problems.begin(), contents.problems.end());
            asked.insert(asked.end(), contents.names.begin(), contents.names.end());
        }
        for (const std::vector<AskedName>& more : {NamesOfGameData(), MissedLookups()})
            asked.insert(asked.end(), more.begin(), more.end());
        return asked;
    }

    // Reads the game's data files from copies in a temporary folder, the
    // named one changed by replacing the first occurrence of a text.
    void LoadChangedGameData(const std::string& file, const std::string& search, const std::string& replacement)
    {
        for (const char* name : {"game.xml", "grids.xml", "levels.xml", "localization.xml"}) {
            std::string text = TempFolder::ReadFile(std::string(PLENOVA_CONTENT_SOURCE) + "/properties/" + name);
            if (name == file) {
                const size_t at = text.find(search);
                ASSERT_NE(at, std::string::npos) << search;
                text.replace(at, search.size(), replacement);
            }
            mFolder.WriteFile(name, text);
        }
        // Only the texts of the file read now.
        StringTable().TakeAll();
        LoadGameData(mFolder.Slashed());
    }

    TempFolder mFolder;
    std::vector<std::string> mProblems;
};

// Known gaps are listed in "pending.names" until their content lands; a
// pending name that the content now holds must leave the list.
TEST_F(ContentNamesTest, TheContentHoldsEveryNameAskedFor)
{
    LoadEverything();
    LoadGameData();
    const std::vector<AskedName> asked = AskedNames();
    EXPECT_EQ(Lines(mProblems), "");

    const NamesFileContents pending = ReadNamesFile(PLENOVA_CONTENT_PENDING);
    EXPECT_EQ(Lines(pending.problems), "");
    const std::set<std::string> pendingNames = KindsAndNames(pending.names);
    std::vector<std::string> missing;
    for (const AskedName& name : MissingFrom(asked))
        if (pendingNames.count(name.KindAndName()) == 0)
            missing.push_back(name.Describe());
    EXPECT_EQ(Lines(missing), "") << "asked for and not in the content";

    const std::set<std::string> askedNames = KindsAndNames(asked);
    std::vector<std::string> stale;
    for (const AskedName& name : pending.names)
        if (IsInContent(name) || askedNames.count(name.KindAndName()) == 0)
            stale.push_back(name.Describe());
    EXPECT_EQ(Lines(stale), "") << "pending, but in the content now or no longer asked for";
}

// A data file that names what the content lacks fails the check, whichever
// file and whatever kind of name.
TEST_F(ContentNamesTest, ADataFileNamingWhatTheContentLacksFailsTheCheck)
{
    struct Case {
        const char* file;
        const char* search;
        const char* replacement;
        const char* missing;
    };
    const Case cases[] = {
        {"game.xml", "name=\"applestand\"", "name=\"applestnad\"", "image applestnad"},
        {"game.xml", "name=\"pie\"", "name=\"pies_good\"", "text pies_good"},
        {"grids.xml", "background=\"riverside\"", "background=\"riverbank\"", "image riverbank"},
        {"levels.xml", "intro-icon=\"intro_trash\"", "intro-icon=\"intro_trsh\"", "image intro_trsh"},
        {"levels.xml", "commodity=\"pie\"", "commodity=\"pies\"", "text pies_short_plural"},
        {"levels.xml", "feature=\"trashcan\"", "feature=\"trashcans\"", "feature trashcans"},
        {"localization.xml", "tag=\"riverside\"", "tag=\"river_side\"", "text riverside"},
    };
    LoadEverything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        LoadChangedGameData(c.file, c.search, c.replacement);
        EXPECT_EQ(KindsAndNames(MissingFrom(NamesOfGameData())).count(c.missing), 1u);
    }
    LoadChangedGameData("", "", "");
    EXPECT_EQ(KindsAndNames(MissingFrom(NamesOfGameData())).count("text riverside"), 0u) << "restored";
}

// The loading itself records what it looked up in vain: a misspelt stall
// level's picture is missed as game.xml is read.
TEST_F(ContentNamesTest, LookupsThatFindNothingAreRecordedForTheCheck)
{
    LoadEverything();
    ClearMissedLookups();
    LoadChangedGameData("game.xml", "name=\"popcornwagon\"", "name=\"popcornwagn\"");
    EXPECT_EQ(KindsAndNames(MissedLookups()).count("image popcornwagn"), 1u);
    ClearMissedLookups();
    EXPECT_TRUE(MissedLookups().empty());
}

TEST_F(ContentNamesTest, NamesFilesListNamesAndRefuseLinesOfAnyOtherForm)
{
    const std::filesystem::path file = mFolder.WriteFile("some.names", "# a comment\n"
                                                                      "\n"
                                                                      "image Dialog  # the panel\n"
                                                                      "imgae Dialog\n"
                                                                      "text\n"
                                                                      "text two words\n"
                                                                      "feature trash\n"
                                                                      "script  level_intro\n");
    const NamesFileContents contents = ReadNamesFile(file);
    ASSERT_EQ(contents.names.size(), 2u);
    EXPECT_EQ(contents.names[0].Describe(), "image Dialog (some.names:3)");
    EXPECT_EQ(contents.names[1].Describe(), "script level_intro (some.names:8)");
    EXPECT_EQ(contents.problems.size(), 4u) << Lines(contents.problems);
    EXPECT_EQ(contents.problems.front(), "some.names:4: not \"<kind> <name>\": imgae Dialog");
    EXPECT_EQ(ReadNamesFile(mFolder.Path() / "none.names").problems.size(), 1u);
}

// Each kind is looked up in its own catalogue: a name held by another
// catalogue is still missing.
TEST_F(ContentNamesTest, EachKindOfNameIsLookedUpInItsOwnCatalogue)
{
    LoadEverything();
    struct Case {
        NameKind kind;
        const char* name;
        bool held;
    };
    const Case cases[] = {
        {NameKind::Image, "Dialog", true},       {NameKind::Image, "Highlight", false},
        {NameKind::Sound, "Highlight", true},    {NameKind::Sound, "FairTrack", false},
        {NameKind::Music, "FairTrack", true},    {NameKind::Text, "paused", true},
        {NameKind::Text, "Dialog", false},       {NameKind::Font, "menu", true},
        {NameKind::Font, "paused", false},       {NameKind::Int, "cols", true},
        {NameKind::Int, "grid_x", false},        {NameKind::Real, "grid_x", true},
        {NameKind::Color, "enter_name_cursor", true}, {NameKind::Color, "cols", false},
        {NameKind::Feature, "trash", true},      {NameKind::Feature, "rubbish", false},
        {NameKind::File, "splash.png", true},    {NameKind::File, "splash", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsInContent({c.kind, c.name, "a test"}), c.held) << NameKindWord(c.kind) << " " << c.name;
}

} // namespace
