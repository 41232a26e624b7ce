/*
 * Checks the profiles file format on its own. WriteProfilesText renders ProfilesData as one line
 * of XML-like text. ReadProfilesFile reads a path into ProfilesData and reports Whole, Damaged or
 * Missing. ReadProfilesFileOrBackup fills the slots a damaged file lost from a backup and marks
 * them in a ProfileSlots. Most tests write text into a TempFolder, read it back and compare
 * fields, while the fixture routes fatal errors into mReports so odd input can be shown to raise
 * none. A last test checks ProfileState's range-limited level lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/data/ProfilesFile.h"
#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

namespace {

// Every field depends on seed, so each slot's state is distinct. For seed 3: lastLevel 4, level 5
// not done, untimed false, and a "cleanups" tally of 3. The third stat name holds a quote, an
// ampersand and angle brackets to exercise escaping.
ProfileState SampleState(int seed)
{
    ProfileState state;
    state.playTime = PlayTime{true, seed, 59, 5999};
    state.levelStates = {{0, kLevelDoneExpert}, {1, kLevelDone}, {seed + 2, kLevelNotDone}};
    state.lastLevel = seed + 1;
    state.untimed = seed % 2 == 0;
    state.chosenMode = true;
    state.stats = {{"acres", {12, 1, false}}, {"cleanups", {seed, 2, false}}, {"Zebra \"&\" <b>", {3, 0, false}}};
    return state;
}

// One entry per slot, free slots included, in slot order.
Strings Names(const ProfilesData& data)
{
    Strings names;
    for (const Profile& profile : data.profiles)
        names.push_back(profile.name);
    return names;
}

class ProfilesFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override { SetFatalErrorHandler({}); }

    ProfilesFileState Read(const std::string& text, ProfilesData& data)
    {
        // WriteFile returns the path it wrote, which is read straight back.
        return ReadProfilesFile(mFolder.WriteFile("profiles.xml", text).string(), data);
    }

    TempFolder mFolder;
    Strings mReports;
};

TEST_F(ProfilesFileTest, TheTextIsOneLineInTheFileOrder)
{
    ProfilesData data;
    data.selected = 0;
    data.profiles[0].name = "Ann";
    data.profiles[0].state.playTime = PlayTime{true, 1, 2, 3};
    // Levels are given out of order (4, then 0), and stats as "miles" then "acres". The expected
    // text lists both sorted, and the third stat field (true on "miles") does not appear.
    data.profiles[0].state.levelStates = {{4, 2}, {0, 1}};
    data.profiles[0].state.lastLevel = 4;
    data.profiles[0].state.stats = {{"miles", {7, 1, true}}, {"acres", {2, 0, false}}};
    // A free slot is still written in full, with its default state (untimed 1, everything else 0),
    // once for each of the 7 remaining slots.
    const std::string freeSlot = "<profile name=\"\"><state last-level=\"0\" untimed=\"1\" chosen-mode=\"0\" started=\"0\" "
                                 "hours=\"0\" minutes=\"0\" centiseconds=\"0\"></state></profile>";
    std::string expected = "<profiles selected=\"0\"><profile name=\"Ann\"><state last-level=\"4\" untimed=\"1\" "
                           "chosen-mode=\"0\" started=\"1\" hours=\"1\" minutes=\"2\" centiseconds=\"3\">"
                           "<level number=\"0\" state=\"1\"/><level number=\"4\" state=\"2\"/>"
                           "<achievement name=\"acres\" tally=\"2\" level=\"0\"/>"
                           "<achievement name=\"miles\" tally=\"7\" level=\"1\"/></state></profile>";
    for (int slot = 1; slot < kProfileSlotCount; ++slot)
        expected += freeSlot;
    // The whole file must be this one line exactly, with no line breaks.
    EXPECT_EQ(WriteProfilesText(data), expected + "</profiles>");
}

TEST_F(ProfilesFileTest, EveryNameAndEveryKeptFieldReadsBackAsItWas)
{
    ProfilesData written;
    // One name per slot: quotes, an ampersand, markup-like text, high bytes, a trailing slash,
    // surrounding blanks with a tab, and an empty name in the last slot.
    const Strings names = {"Ann",        "Bob \"the\" Builder", "Fish & Chips", "<b>&amp;</b>",
                           "caf\xE9 \x80\xFF", "ends in a slash/",    " spaced\tout ", ""};
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        written.profiles[static_cast<size_t>(slot)].name = names[static_cast<size_t>(slot)];
        written.profiles[static_cast<size_t>(slot)].state = SampleState(slot);
    }
    written.selected = 5;
    // Neither the money of a level nor an unseen medal is kept.
    written.profiles[1].state.money = 750;
    // Set only on slot 1; reading back gives money 0 and stats equal to SampleState's, whose isNew
    // is false, so neither value is saved.
    written.profiles[1].state.stats["acres"].isNew = true;

    ProfilesData read;
    ASSERT_EQ(Read(WriteProfilesText(written), read), ProfilesFileState::Whole);
    EXPECT_EQ(Names(read), names);
    EXPECT_EQ(read.selected, 5);
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        const ProfileState& expected = SampleState(slot);
        const ProfileState& state = read.profiles[static_cast<size_t>(slot)].state;
        EXPECT_EQ(state.levelStates, expected.levelStates) << slot;
        EXPECT_EQ(state.lastLevel, expected.lastLevel) << slot;
        EXPECT_EQ(state.untimed, expected.untimed) << slot;
        EXPECT_EQ(state.chosenMode, expected.chosenMode) << slot;
        EXPECT_EQ(state.playTime.started, expected.playTime.started) << slot;
        EXPECT_EQ(state.playTime.hours, expected.playTime.hours) << slot;
        EXPECT_EQ(state.playTime.minutes, expected.playTime.minutes) << slot;
        EXPECT_EQ(state.playTime.centiseconds, expected.playTime.centiseconds) << slot;
        EXPECT_EQ(state.stats, expected.stats) << slot;
        EXPECT_EQ(state.money, 0) << slot;
    }
    EXPECT_TRUE(mReports.empty());
}

// Everything the name entry lets a player type (letters, and blanks after the
// first), and names holding what the file's reader treats as markup.
TEST_F(ProfilesFileTest, AwkwardNamesReadBackAsWritten)
{
    // Names built around "=", "%" and markup characters, where an encoding of the name could go
    // wrong.
    const Strings names = {
        "A",          "Abcdefghij", "Ann  Lee  ", "a b c d e ", "a=b c",      "=",        "==x==",
        "100%",       "%3D",        "%=%",        "x=\"y\"&<z>", "ends in =/", "=/",       "/",
        "&amp;=",     "tab=\there", "caf\xE9=\xFF", "a/b=c/",
    };
    for (const std::string& name : names) {
        ProfilesData written;
        // A following "After" slot shows that the name does not spill into the next profile, and
        // lastLevel 4 shows that the state still attaches to slot 2.
        written.profiles[2].name = name;
        written.profiles[2].state.lastLevel = 4;
        written.profiles[3].name = "After";
        written.selected = 2;
        ProfilesData read;
        ASSERT_EQ(Read(WriteProfilesText(written), read), ProfilesFileState::Whole) << name;
        EXPECT_EQ(read.profiles[2].name, name);
        EXPECT_EQ(read.profiles[2].state.lastLevel, 4) << name;
        EXPECT_EQ(read.profiles[3].name, "After") << name;
        EXPECT_EQ(read.selected, 2) << name;
    }
    EXPECT_TRUE(mReports.empty());
}

TEST_F(ProfilesFileTest, ANameWithoutEqualsSignsIsWrittenOnlyAsItself)
{
    ProfilesData data;
    data.profiles[0].name = "Ann Lee";
    // Only a name containing "=" gains an encoded-name attribute, with "=" written as %3D; the
    // plain name stays beside it.
    data.profiles[1].name = "a=b";
    const std::string text = WriteProfilesText(data);
    EXPECT_NE(text.find("<profile name=\"Ann Lee\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<profile name=\"a=b\" encoded-name=\"a%3Db\">"), std::string::npos) << text;
}

TEST_F(ProfilesFileTest, DamagedOrStrangeFilesKeepWhatCanBeReadAndNoMoreWithoutAFatalError)
{
    // Two profiles with no closing </profiles>, as a file cut between elements would end.
    const std::string good = "<profiles selected=\"1\"><profile name=\"Ann\"><state last-level=\"3\"/></profile>"
                             "<profile name=\"Bob\"><state last-level=\"2\"/></profile>";
    struct Case {
        const char* what;
        std::string text;
        ProfilesFileState state;
        Strings names; // the first three slots
        int selected;
    };
    // Damage keeps the profiles read before it. Empty or non-XML text gives nothing and selection
    // -1. A selection past the slots or on a free slot becomes -1, and no selected attribute gives
    // 0. A profile outside the list, or nested inside another, is ignored. A valid encoded-name
    // wins over name, and a malformed one falls back to name.
    const Case cases[] = {
        {"whole", good + "</profiles>", ProfilesFileState::Whole, {"Ann", "Bob", ""}, 1},
        {"cut between elements", good, ProfilesFileState::Damaged, {"Ann", "Bob", ""}, 1},
        {"cut inside a tag", good + "<profile name=\"Ca", ProfilesFileState::Damaged, {"Ann", "Bob", ""}, 1},
        {"an XML error", good + "</profile></profiles>", ProfilesFileState::Damaged, {"Ann", "Bob", ""}, 1},
        {"empty", "", ProfilesFileState::Damaged, {"", "", ""}, -1},
        {"not XML", "hello", ProfilesFileState::Damaged, {"", "", ""}, -1},
        {"a selection out of range", "<profiles selected=\"9\"><profile name=\"A\"/></profiles>",
         ProfilesFileState::Whole, {"A", "", ""}, -1},
        {"a selection of a free slot", "<profiles selected=\"1\"><profile name=\"A\"/></profiles>",
         ProfilesFileState::Whole, {"A", "", ""}, -1},
        {"no selection given", "<profiles><profile name=\"A\"/></profiles>", ProfilesFileState::Whole,
         {"A", "", ""}, 0},
        {"a profile outside the list", "<profile name=\"X\"/><profiles><profile name=\"A\"/></profiles>",
         ProfilesFileState::Whole, {"A", "", ""}, 0},
        {"a name also given encoded", "<profiles><profile name=\"ab\" encoded-name=\"a%3Db\"/></profiles>",
         ProfilesFileState::Whole, {"a=b", "", ""}, 0},
        {"a badly encoded name", "<profiles><profile name=\"ab\" encoded-name=\"a%3\"/></profiles>",
         ProfilesFileState::Whole, {"ab", "", ""}, 0},
        {"a profile inside a profile",
         "<profiles><profile name=\"A\"><profile name=\"X\"/></profile><profile name=\"B\"/></profiles>",
         ProfilesFileState::Whole, {"A", "B", ""}, 0},
    };
    for (const Case& c : cases) {
        // Cleared per case, so a report is blamed on the case that raised it.
        mReports.clear();
        ProfilesData data;
        EXPECT_EQ(Read(c.text, data), c.state) << c.what;
        const Strings names = Names(data);
        EXPECT_EQ(Strings(names.begin(), names.begin() + 3), c.names) << c.what;
        EXPECT_EQ(data.selected, c.selected) << c.what;
        // The player manager tells of a damaged file; no fatal-error box does.
        EXPECT_TRUE(mReports.empty()) << c.what;
    }
}

// A backup as the save before wrote it, and a newer file damaged in many
// ways: each slot comes from the file that holds it whole.
TEST_F(ProfilesFileTest, ADamagedFileTakesEverySlotItLostFromAWholeBackup)
{
    // Slot 3 is free in the backup.
    const Strings players = {"Ann", "Bo", "Cy", "", "Dee"};
    ProfilesData older;
    for (size_t slot = 0; slot < players.size(); ++slot) {
        older.profiles[slot].name = players[slot];
        older.profiles[slot].state.lastLevel = players[slot].empty() ? 0 : 1;
    }
    older.selected = 4;
    // The newer file adds Eve in slot 3, gives every slot lastLevel 7 and selects slot 1, so each
    // value shows which file it came from.
    ProfilesData newer = older;
    newer.profiles[3].name = "Eve";
    for (size_t slot = 0; slot < players.size(); ++slot)
        newer.profiles[slot].state.lastLevel = 7;
    newer.selected = 1;
    const std::string backup = WriteProfilesText(older);
    const std::string whole = WriteProfilesText(newer);
    // The text up to the named player's tag, plus `into` more characters.
    const auto cut = [](const std::string& text, const std::string& player, size_t into) {
        return text.substr(0, text.find("<profile name=\"" + player + "\"") + into);
    };
    // For a two-letter name the tag "<profile name=\"Cy\">" is 19 characters, so 25 reaches just
    // past "<state". For "Eve" it stops one character sooner, still inside the state tag.
    const size_t intoTheState = 25;
    std::string xmlError = whole;
    // The stray "<" turns Cy's state tag into "<<state", an XML error inside the third player.
    xmlError.insert(whole.find("<state", whole.find("\"Cy\"")), "<");

    struct Case {
        const char* what;
        std::string text;
        std::string backup; // empty: none
        Strings names;      // the first five slots
        std::vector<int> lastLevels;
        int selected;
        // Read right to left, the string marks slot 0 last, so "10100" marks slots 2 and 4.
        ProfileSlots recovered;
    };
    // When the file is cut inside Cy, Ann and Bo keep the file's 7 while Cy and Dee come from the
    // backup with 1. Eve is lost because the backup's slot 3 is free. An empty file takes every
    // slot and the selection from the backup. When cut inside Eve, her name stays with lastLevel 0
    // and nothing restores her. When cut inside Bo, Bo comes from a backup that is itself cut
    // inside Cy.
    const Case cases[] = {
        {"whole", whole, backup, {"Ann", "Bo", "Cy", "Eve", "Dee"}, {7, 7, 7, 7, 7}, 1, ProfileSlots()},
        {"cut inside the third player", cut(whole, "Cy", intoTheState), backup, {"Ann", "Bo", "Cy", "", "Dee"},
         {7, 7, 1, 0, 1}, 1, ProfileSlots("10100")},
        {"cut just before the third player", cut(whole, "Cy", 0), backup, {"Ann", "Bo", "Cy", "", "Dee"},
         {7, 7, 1, 0, 1}, 1, ProfileSlots("10100")},
        {"an XML error in the third player", xmlError, backup, {"Ann", "Bo", "Cy", "", "Dee"}, {7, 7, 1, 0, 1}, 1,
         ProfileSlots("10100")},
        {"empty", "", backup, {"Ann", "Bo", "Cy", "", "Dee"}, {1, 1, 1, 0, 1}, 4, ProfileSlots("10111")},
        {"cut inside a player the backup lacks", cut(whole, "Eve", intoTheState), backup,
         {"Ann", "Bo", "Cy", "Eve", "Dee"}, {7, 7, 7, 0, 1}, 1, ProfileSlots("10000")},
        {"no backup", cut(whole, "Cy", intoTheState), "", {"Ann", "Bo", "Cy", "", ""}, {7, 7, 0, 0, 0}, 1,
         ProfileSlots()},
        {"a backup damaged too", cut(whole, "Bo", intoTheState), cut(backup, "Cy", intoTheState),
         {"Ann", "Bo", "", "", ""}, {7, 1, 0, 0, 0}, 1, ProfileSlots("00010")},
    };
    const std::string backupPath = (mFolder.Path() / "profiles.xml.bak").string();
    for (const Case& c : cases) {
        // Removed each time, so the "no backup" case really has none.
        std::filesystem::remove(backupPath);
        if (!c.backup.empty())
            mFolder.WriteFile("profiles.xml.bak", c.backup);
        ProfilesData data;
        ProfileSlots recovered;
        const std::string path = mFolder.WriteFile("profiles.xml", c.text).string();
        EXPECT_EQ(ReadProfilesFileOrBackup(path, backupPath, data, recovered),
                  c.text == whole ? ProfilesFileState::Whole : ProfilesFileState::Damaged)
            << c.what;
        const Strings names = Names(data);
        EXPECT_EQ(Strings(names.begin(), names.begin() + 5), c.names) << c.what;
        for (size_t slot = 0; slot < c.lastLevels.size(); ++slot)
            EXPECT_EQ(data.profiles[slot].state.lastLevel, c.lastLevels[slot]) << c.what << ", slot " << slot;
        EXPECT_EQ(data.selected, c.selected) << c.what;
        EXPECT_EQ(recovered, c.recovered) << c.what;
    }
}

TEST_F(ProfilesFileTest, ANinthProfileAndElementsOutOfPlaceGoNowhere)
{
    // A state and a level placed before any profile, followed by nine profiles, one more than the
    // slots.
    std::string text = "<profiles selected=\"0\"><state last-level=\"9\"/><level number=\"1\" state=\"2\"/>";
    for (int slot = 0; slot < kProfileSlotCount + 1; ++slot)
        text += "<profile name=\"P" + std::to_string(slot) + "\"><state last-level=\"" + std::to_string(slot) +
                "\"><level number=\"" + std::to_string(slot) + "\" state=\"1\"/></state></profile>";
    // After the ninth profile: elements that would land on it, and some that
    // stand outside any state.
    text += "<achievement name=\"stray\" tally=\"5\" level=\"1\"/></profiles>";
    ProfilesData data;
    // The extra and misplaced elements do not make the file Damaged.
    ASSERT_EQ(Read(text, data), ProfilesFileState::Whole);
    // Only the first eight profiles are kept, each with only its own level. Empty stats show that
    // the trailing achievement was attached to no slot.
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        const Profile& profile = data.profiles[static_cast<size_t>(slot)];
        EXPECT_EQ(profile.name, "P" + std::to_string(slot));
        EXPECT_EQ(profile.state.lastLevel, slot);
        EXPECT_EQ(profile.state.levelStates, (std::map<int, int>{{slot, 1}}));
        EXPECT_TRUE(profile.state.stats.empty());
    }
}

TEST_F(ProfilesFileTest, ValuesOutOfRangeAreBroughtIntoRange)
{
    ProfilesData data;
    // Out-of-range values: a negative last level, hours and centiseconds, 99 minutes, a negative
    // level number, level states 7 and -1, a negative tally and medal level 9, with untimed and
    // chosen-mode given as words.
    ASSERT_EQ(Read("<profiles selected=\"0\"><profile name=\"A\"><state last-level=\"-5\" untimed=\"true\" "
                   "chosen-mode=\"yes\" started=\"7\" hours=\"-2\" minutes=\"99\" centiseconds=\"-1\">"
                   "<level number=\"-3\" state=\"2\"/><level number=\"2\" state=\"7\"/>"
                   "<level number=\"3\" state=\"-1\"/>"
                   "<achievement name=\"miles\" tally=\"-4\" level=\"9\"/></state></profile></profiles>",
                   data),
              ProfilesFileState::Whole);
    const ProfileState& state = data.profiles[0].state;
    // Negatives become 0 and minutes stop at 59. "true" counts as set and "yes" does not; started
    // 7 counts as set.
    EXPECT_EQ(state.lastLevel, 0);
    EXPECT_TRUE(state.untimed);
    EXPECT_FALSE(state.chosenMode);
    EXPECT_TRUE(state.playTime.started);
    EXPECT_EQ(state.playTime.hours, 0);
    EXPECT_EQ(state.playTime.minutes, 59);
    EXPECT_EQ(state.playTime.centiseconds, 0);
    // Level -3 is dropped; state 7 becomes kLevelDoneExpert and -1 becomes kLevelNotDone.
    EXPECT_EQ(state.levelStates, (std::map<int, int>{{2, kLevelDoneExpert}, {3, kLevelNotDone}}));
    EXPECT_EQ(state.stats.at("miles"), (ProfileStat{0, kTopMedalLevel, false}));
}

TEST_F(ProfilesFileTest, AMissingFileIsAFirstRun)
{
    ProfilesData data;
    // Nothing is written first, so the path does not exist: Missing, no selection, and no fatal
    // error.
    EXPECT_EQ(ReadProfilesFile(mFolder.Slashed() + "profiles.xml", data), ProfilesFileState::Missing);
    EXPECT_EQ(data.selected, -1);
    EXPECT_TRUE(mReports.empty());
}

TEST(ProfileState, LevelResultsAndTheLastLevelAreReadWithinRange)
{
    ProfileState state;
    state.levelStates = {{1, kLevelDone}};
    EXPECT_EQ(state.GetLevelState(1), kLevelDone);
    // A level with no entry reads as kLevelNotDone.
    EXPECT_EQ(state.GetLevelState(0), kLevelNotDone);
    struct Case { int lastLevel; int levelCount; int playable; };
    // The playable last level stays between 0 and levelCount - 1: 12 of 10 gives 9, -4 gives 0,
    // and with no levels the result is 0.
    const Case cases[] = {{3, 10, 3}, {12, 10, 9}, {-4, 10, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        state.lastLevel = c.lastLevel;
        EXPECT_EQ(state.GetPlayableLastLevel(c.levelCount), c.playable) << c.lastLevel << " of " << c.levelCount;
    }
}

} // namespace
