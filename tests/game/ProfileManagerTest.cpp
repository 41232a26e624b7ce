/*
 * Checks ProfileManager against a real temporary data folder. Each test points the app data folder
 * at its own TempFolder, often writes a profiles.xml with WriteProfilesText, and calls Load before
 * the manager's other calls. It then checks the result in memory, in the global
 * gCurrentProfileState, and on disk through ReadProfilesFile. The fixture records the names the
 * manager hands to its player-name callback and any fatal-error messages. Some tests fork child
 * processes that build their own ProfileManager over the same folder, to check saves that run at
 * once or are killed by SIGKILL partway.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/PathUtils.h"
#include "game/data/ProfileManager.h"
#include "platform/FileSystem.h"
#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/level/LogCapture.h"

namespace fs = std::filesystem;
using testing_support::TempFolder;
using Strings = std::vector<std::string>;

namespace {

// A data folder of its own, the player names the manager hands out, and the
// fatal-error reports.
class ProfileManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // GetProfileFolder results are compared against mData.Slashed() + "0/", so the manager
        // builds its paths by appending to this exact string.
        SetAppDataFolder(mData.Slashed());
        // Every fatal-error message lands in mReports, so tests such as the first-run and
        // missing-file ones can assert that none was raised.
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
    }
    void TearDown() override
    {
        // The handler captures this, so it must be cleared before the fixture is destroyed. The
        // data folder is reset so a later test cannot reach this test's deleted folder.
        SetFatalErrorHandler({});
        SetAppDataFolder("");
    }

    fs::path ProfilesFile() const { return mData.Path() / "profiles.xml"; }
    // Raw text, so tests can check that a refused or blocked operation left the file unchanged
    // byte for byte.
    std::string ReadProfilesText() const { return TempFolder::ReadFile(ProfilesFile()); }

    // What the file on the disk holds now.
    ProfilesData OnDisk() const
    {
        // Besides returning the data, this fails the test unless the file parses as Whole, so a
        // damaged or missing file is caught wherever OnDisk is used.
        ProfilesData data;
        EXPECT_EQ(ReadProfilesFile(ProfilesFile().string(), data), ProfilesFileState::Whole);
        return data;
    }

    // A file naming the players, the selected one given.
    void WriteFile(const Strings& names, int selected) const
    {
        ProfilesData data;
        // Each slot gets lastLevel slot + 1, so a test can tell which slot's state it holds: "Cy"
        // in slot 2 has lastLevel 3. Slots left with an empty name get one too.
        for (size_t slot = 0; slot < names.size(); ++slot) {
            data.profiles[slot].name = names[slot];
            data.profiles[slot].state.lastLevel = static_cast<int>(slot) + 1;
        }
        // Written as given, so -1 and out-of-range selections reach the file unchanged.
        data.selected = selected;
        // Written without the manager, so Load meets a file the manager never saved.
        mData.WriteFile("profiles.xml", WriteProfilesText(data));
    }

    TempFolder mData;
    Strings mPlayerNames;
    Strings mReports;
    // Declared after mPlayerNames: members are built in declaration order and destroyed in
    // reverse, so the vector the lambda pushes into outlives the manager in both directions.
    ProfileManager mManager{[this](const std::string& name) { mPlayerNames.push_back(name); }};
};

TEST_F(ProfileManagerTest, AFirstRunHasEightFreeSlotsNoSelectionAndNoMessage)
{
    // A first run reports Missing and must not create the file (checked at the end).
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Missing);
    EXPECT_EQ(mManager.GetSelectedSlot(), -1);
    EXPECT_EQ(mManager.GetCurrentState(), nullptr);
    EXPECT_EQ(gCurrentProfileState, nullptr);
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        EXPECT_TRUE(mManager.GetProfile(slot).name.empty());
    EXPECT_TRUE(mReports.empty());
    EXPECT_TRUE(mPlayerNames.empty());
    EXPECT_FALSE(fs::exists(ProfilesFile()));
}

TEST_F(ProfileManagerTest, TheFilesSelectionBecomesTheCurrentPlayer)
{
    // Slot 1 is free and slot 2 is selected; the callback must receive only the selected player's
    // name.
    WriteFile({"Ann", "", "Cy"}, 2);
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Whole);
    EXPECT_EQ(mManager.GetSelectedSlot(), 2);
    ASSERT_NE(gCurrentProfileState, nullptr);
    EXPECT_EQ(gCurrentProfileState, mManager.GetCurrentState());
    // lastLevel 3 is what WriteFile gave slot 2, which shows the global points at that slot's
    // state.
    EXPECT_EQ(gCurrentProfileState->lastLevel, 3);
    EXPECT_EQ(mPlayerNames, Strings{"Cy"});

    // A selection of -1 leaves no current player, and so does an out-of-range slot.
    mManager.SelectProfile(-1);
    EXPECT_EQ(gCurrentProfileState, nullptr);
    mManager.SelectProfile(kProfileSlotCount);
    EXPECT_EQ(mManager.GetSelectedSlot(), -1);
}

TEST_F(ProfileManagerTest, CreatingTakesTheFirstFreeSlotAndSaves)
{
    // Slot 1 is free between two named slots, so "first free" means the lowest free index, not the
    // slot after the last player.
    WriteFile({"Ann", "", "Cy"}, 0);
    mManager.Load();
    EXPECT_TRUE(mManager.HasFreeSlot());
    EXPECT_TRUE(mManager.CreateProfile("Bo"));
    EXPECT_EQ(mManager.GetSelectedSlot(), 1);
    // OnDisk rereads the file, so these checks show CreateProfile saved at once.
    EXPECT_EQ(OnDisk().profiles[1].name, "Bo");
    EXPECT_EQ(OnDisk().selected, 1);
    EXPECT_EQ(mPlayerNames.back(), "Bo");
}

// No player is cleared but by the player's own Delete: with all eight named,
// however the selection stands, a new name has no place.
TEST_F(ProfileManagerTest, CreatingInAFullListIsRefusedAndClearsNoOne)
{
    // Runs once with no selection and once with the last slot selected, to show that neither case
    // frees a slot for the new name.
    for (const int selected : {-1, 7}) {
        WriteFile({"A", "B", "C", "D", "E", "F", "G", "H"}, selected);
        mManager.Load();
        // A file in slot 7's folder, to show that the refused create does not delete that slot's
        // data.
        mData.WriteFile("7/replay.dat", "old");
        const std::string before = ReadProfilesText();
        EXPECT_FALSE(mManager.HasFreeSlot());
        EXPECT_FALSE(mManager.CreateProfile("Zed")) << selected;
        EXPECT_EQ(mManager.GetSelectedSlot(), selected);
        EXPECT_EQ(mManager.GetProfile(7).name, "H");
        EXPECT_EQ(mManager.GetProfile(7).state.lastLevel, 8) << "the last player keeps their progress";
        EXPECT_TRUE(fs::exists(mData.Path() / "7" / "replay.dat"));
        // Byte-for-byte equality shows the refused create did not save at all.
        EXPECT_EQ(ReadProfilesText(), before);
    }
}

TEST_F(ProfileManagerTest, CreatingUnderTheFreeSlotsOwnNameOnlySelectsIt)
{
    WriteFile({"Ann", ""}, 0);
    mManager.Load();
    mData.WriteFile("1/keep.dat", "kept");
    // The empty name equals the free slot's own empty name, so the slot is only selected; its
    // folder and keep.dat stay.
    mManager.CreateProfile("");
    EXPECT_EQ(mManager.GetSelectedSlot(), 1);
    EXPECT_TRUE(fs::exists(mData.Path() / "1" / "keep.dat"));
}

TEST_F(ProfileManagerTest, ResettingANameStartsAfreshDeletingTheSlotAndSaves)
{
    WriteFile({"Ann", "Bo"}, 1);
    mManager.Load();
    // Level 0 is marked done through the live state pointer, so the checks below can see whether a
    // reset keeps or wipes it.
    mManager.GetCurrentState()->levelStates[0] = kLevelDone;

    // The same name keeps the player.
    mData.WriteFile("1/keep.dat", "kept");
    // Same name as the slot already has: levelStates keeps its one entry and the folder keeps its
    // file.
    mManager.ResetProfile(1, "Bo");
    EXPECT_EQ(mManager.GetProfile(1).state.levelStates.size(), 1u);
    EXPECT_TRUE(fs::exists(mData.Path() / "1" / "keep.dat"));

    // A new name wipes the state and removes the whole "1" folder. Slot 1 is selected, so the
    // callback receives "Bea".
    mManager.ResetProfile(1, "Bea");
    EXPECT_TRUE(mManager.GetProfile(1).state.levelStates.empty());
    EXPECT_EQ(mManager.GetProfile(1).state.lastLevel, 0);
    EXPECT_FALSE(fs::exists(mData.Path() / "1"));
    EXPECT_EQ(mPlayerNames.back(), "Bea");
    EXPECT_EQ(OnDisk().profiles[1].name, "Bea");

    // The empty name deletes the player; the other one is untouched.
    mManager.ResetProfile(0, "");
    EXPECT_EQ(OnDisk().profiles[0].name, "");
    EXPECT_EQ(OnDisk().profiles[1].name, "Bea");
    EXPECT_EQ(mPlayerNames.back(), "Bea");

    const std::string before = ReadProfilesText();
    // Slots 8 and -1 are out of range; the unchanged text shows both calls are ignored without a
    // save.
    mManager.ResetProfile(8, "X");
    mManager.ResetProfile(-1, "X");
    EXPECT_EQ(ReadProfilesText(), before);
}

TEST_F(ProfileManagerTest, ChoosingTheModeIsSavedAtOnce)
{
    WriteFile({"Ann"}, 0);
    mManager.Load();
    // ChooseMode(false) must write untimed false and chosenMode true at once, read straight back
    // from disk.
    mManager.ChooseMode(false);
    EXPECT_FALSE(OnDisk().profiles[0].state.untimed);
    EXPECT_TRUE(OnDisk().profiles[0].state.chosenMode);
}

TEST_F(ProfileManagerTest, OnlyTheSlotsOwnFolderIsDeletedAndNeverThroughALink)
{
    TempFolder outside;
    outside.WriteFile("precious.txt", "mine");
    // Slot 2's folder is a symlink to a folder outside the data folder.
    fs::create_directory_symlink(outside.Path(), mData.Path() / "2");
    // "20" begins with slot 2's name, to catch a removal that matches by prefix.
    mData.WriteFile("20/other.dat", "other");
    mData.WriteFile("3/inner/file.dat", "slot");
    // Slot 3 is a real folder holding a nested file and a symlink to the outside folder.
    fs::create_directory_symlink(outside.Path(), mData.Path() / "3" / "link");
    WriteFile({"A", "B", "C", "D"}, 0);
    mManager.Load();

    // Resetting both slots must leave the outside file alone through either link. It must keep
    // "20", remove "3", and keep profiles.xml.
    mManager.ResetProfile(2, "Bee");
    mManager.ResetProfile(3, "Dee");
    EXPECT_EQ(TempFolder::ReadFile(outside.Path() / "precious.txt"), "mine");
    EXPECT_TRUE(fs::exists(mData.Path() / "20" / "other.dat"));
    EXPECT_FALSE(fs::exists(mData.Path() / "3"));
    EXPECT_TRUE(fs::exists(mData.Path() / "profiles.xml"));
}

TEST_F(ProfileManagerTest, SlotFoldersAreMadeOnDemand)
{
    WriteFile({"A", "B"}, 1);
    mManager.Load();
    // Asking for a slot's folder creates it on disk and returns the data folder plus the slot
    // number and a slash.
    EXPECT_EQ(mManager.GetProfileFolder(0), mData.Slashed() + "0/");
    EXPECT_TRUE(fs::is_directory(mData.Path() / "0"));
    // -1 stands for the selected slot, here 1. Out-of-range slots and -1 with no selection give an
    // empty string.
    EXPECT_EQ(mManager.GetProfileFolder(-1), mData.Slashed() + "1/");
    EXPECT_EQ(mManager.GetProfileFolder(kProfileSlotCount), "");
    mManager.SelectProfile(-1);
    EXPECT_EQ(mManager.GetProfileFolder(-1), "");
}

TEST_F(ProfileManagerTest, EachSaveKeepsThePreviousFileAsABackup)
{
    WriteFile({"Ann"}, 0);
    mManager.Load();
    // Each save first copies the current file to .bak, so the backup is always one save behind.
    // After ChooseMode it holds the loaded text, and after CreateProfile it holds the ChooseMode
    // save.
    const std::string first = ReadProfilesText();
    mManager.ChooseMode(true);
    const std::string second = ReadProfilesText();
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"), first);
    mManager.CreateProfile("Bo");
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"), second);
}

TEST_F(ProfileManagerTest, ATruncatedFileKeepsItsGoodProfilesAndIsKeptAsideAtTheNextSave)
{
    WriteFile({"Ann", "Bo", "Cy"}, 1);
    const std::string whole = ReadProfilesText();
    // "<profile nam" is 12 characters, so the file ends inside Cy's opening tag.
    const std::string cut = whole.substr(0, whole.find("<profile name=\"Cy\"") + 12);
    mData.WriteFile("profiles.xml", cut);
    // The plain .damaged name is already taken, so the next free name must be used.
    mData.WriteFile("profiles.xml.damaged", "an older damaged file");

    // Ann, Bo and the selection survive the damage, and Load leaves the damaged file in place.
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Damaged);
    EXPECT_EQ(mManager.GetProfile(0).name, "Ann");
    EXPECT_EQ(mManager.GetProfile(1).name, "Bo");
    EXPECT_EQ(mManager.GetSelectedSlot(), 1);
    // The damaged file stays where it is until something is saved.
    EXPECT_EQ(ReadProfilesText(), cut);

    ASSERT_TRUE(mManager.Save());
    // The damaged text goes aside as .damaged1 because .damaged exists, and the older .damaged is
    // untouched.
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.damaged1"), cut);
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.damaged"), "an older damaged file");
    EXPECT_EQ(OnDisk().profiles[1].name, "Bo");

    // From now on the file is whole again and saves make backups.
    ASSERT_TRUE(mManager.Save());
    EXPECT_FALSE(fs::exists(mData.Path() / "profiles.xml.damaged2"));
    EXPECT_TRUE(fs::exists(mData.Path() / "profiles.xml.bak"));
}

TEST_F(ProfileManagerTest, PlayersLostToADamagedFileComeBackFromTheBackupAndAreLogged)
{
    testing_support::LogCapture log;
    WriteFile({"Ann", "Bo", "Cy"}, 2);
    // The backup holds all three players; the cut ends just before Bo's tag, so the damaged file
    // names only Ann.
    const std::string backup = ReadProfilesText();
    mData.WriteFile("profiles.xml.bak", backup);
    const std::string cut = backup.substr(0, backup.find("<profile name=\"Bo\""));
    mData.WriteFile("profiles.xml", cut);

    // Bo and Cy come from the backup, and one log line is written per recovered player, two here,
    // naming the player, the slot and the backup path.
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Damaged);
    EXPECT_EQ(mManager.GetProfile(1).name, "Bo");
    EXPECT_EQ(mManager.GetProfile(2).name, "Cy");
    EXPECT_EQ(mManager.GetSelectedSlot(), 2);
    EXPECT_EQ(log.LinesWith("Recovered the player").size(), 2u);
    EXPECT_EQ(log.LinesWith("Recovered the player \"Cy\" (slot 2) from " + ProfilesFile().string() + ".bak").size(),
              1u);

    // The damaged file goes aside, the backup stays as it was, and the new
    // file holds every player.
    ASSERT_TRUE(mManager.Save());
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.damaged"), cut);
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"), backup);
    EXPECT_EQ(OnDisk().profiles[2].name, "Cy");
    // Nothing changed between the two saves, so the backup made by the second save equals the file
    // text.
    ASSERT_TRUE(mManager.Save());
    EXPECT_EQ(OnDisk().profiles[1].name, "Bo");
    EXPECT_EQ(ReadProfilesText(), TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"));
}

// A data folder named in letters the 8-bit text cannot spell, or in bytes
// that are not UTF-8 at all, keeps its players as any other: they are read
// and saved there, with their backup and slot folders, and the log names the
// files there with a "?" for each such letter.
TEST_F(ProfileManagerTest, PlayersUnderAFolderOfAnyNameAreKeptThere)
{
    // The raw bytes of the folder name, and how the log must show that name.
    struct Case { const char* what; std::string name; std::string shown; };
    const Case cases[] = {
        {"Cyrillic", "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0", "????"},  // "Дима"
        {"CJK", "\xE5\xB1\xB1\xE7\x94\xB0", "??"},                 // "山田"
        {"not UTF-8", "h\xF6me", "h?me"},
    };
    const std::string whole = "<profiles selected=\"1\"><profile name=\"Ann\"/><profile name=\"Bo\"/></profiles>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home;
        const fs::path folder = home.Path() / c.name;
        home.WriteFile(c.name + "/profiles.xml.bak", whole);
        // A whole backup beside a main file cut inside the second profile tag, so Bo must come
        // from the backup.
        home.WriteFile(c.name + "/profiles.xml", "<profiles selected=\"1\"><profile name=\"Ann\"/><pro");
        // The native path string goes through platform::PathFromNative before being made the data
        // folder, with a trailing slash added.
        SetAppDataFolder(platform::PathFromNative(folder.string()) + "/");
        testing_support::LogCapture log;
        // A fresh manager for each case, built after the data folder is set for that case.
        ProfileManager manager;

        EXPECT_EQ(manager.Load(), ProfilesFileState::Damaged);
        EXPECT_EQ(manager.GetProfile(1).name, "Bo");
        // The logged path is home's slashed path with each letter that cannot be spelled in 8-bit
        // text shown as "?", then the file name.
        const std::string shownFile = home.Slashed() + c.shown + "/profiles.xml";
        EXPECT_EQ(log.LinesWith("The profiles file " + shownFile + " is damaged").size(), 1u);
        EXPECT_EQ(log.LinesWith("Recovered the player \"Bo\" (slot 1) from " + shownFile + ".bak").size(), 1u);
        EXPECT_FALSE(manager.GetProfileFolder(1).empty());
        ASSERT_TRUE(manager.Save());

        ProfilesData saved;
        // GetProfilesPath resolves against the current data folder, so the saved file is read back
        // from the oddly named folder itself.
        EXPECT_EQ(ReadProfilesFile(ProfileManager::GetProfilesPath(), saved), ProfilesFileState::Whole);
        EXPECT_EQ(saved.profiles[1].name, "Bo");
        EXPECT_EQ(TempFolder::ReadFile(folder / "profiles.xml.bak"), whole);
        EXPECT_TRUE(fs::exists(folder / "profiles.xml.damaged"));
        EXPECT_TRUE(fs::is_directory(folder / "1"));
        // home must hold exactly one entry, the data folder, so nothing was written beside it
        // under a mangled name.
        EXPECT_EQ(std::distance(fs::directory_iterator(home.Path()), fs::directory_iterator()), 1);
    }
}

TEST_F(ProfileManagerTest, AMissingFileBesideAWholeBackupGivesTheBackupsPlayersAndIsLogged)
{
    testing_support::LogCapture log;
    WriteFile({"Ann", "", "Cy"}, 2);
    // Renaming leaves only the backup, as a save killed between its steps could.
    fs::rename(ProfilesFile(), mData.Path() / "profiles.xml.bak");
    const std::string backup = TempFolder::ReadFile(mData.Path() / "profiles.xml.bak");

    // Load still reports Missing, yet the backup's players, their state and the selection are
    // taken. Two recovered lines means Ann and Cy; the free slot 1 is not counted.
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Missing);
    EXPECT_EQ(mManager.GetProfile(0).name, "Ann");
    EXPECT_EQ(mManager.GetProfile(2).name, "Cy");
    EXPECT_EQ(mManager.GetProfile(2).state.lastLevel, 3);
    EXPECT_EQ(mManager.GetSelectedSlot(), 2);
    EXPECT_EQ(mPlayerNames, Strings{"Cy"});
    EXPECT_EQ(log.LinesWith("The profiles file " + ProfilesFile().string() + " is missing; its players are taken from " +
                            ProfilesFile().string() + ".bak")
                  .size(),
              1u);
    EXPECT_EQ(log.LinesWith("Recovered the player").size(), 2u);
    // A missing file with a usable backup raises no fatal error.
    EXPECT_TRUE(mReports.empty());

    // The first save writes them all and leaves the backup as it was.
    ASSERT_TRUE(mManager.Save());
    EXPECT_EQ(OnDisk().profiles[0].name, "Ann");
    EXPECT_EQ(OnDisk().profiles[2].name, "Cy");
    EXPECT_EQ(OnDisk().selected, 2);
    // The first save writes every player and leaves .bak as it was, so the only copy of the
    // players is not overwritten.
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"), backup);
}

TEST_F(ProfileManagerTest, NothingIsWrittenOverAFileThatWasNeverRead)
{
    WriteFile({"Ann"}, 0);
    const std::string file = ReadProfilesText();
    mData.WriteFile("profiles.xml.bak", "the backup");

    // Before Load the manager holds no players, so Save refuses. CreateProfile and ResetProfile
    // must not write over the file or the backup either.
    EXPECT_FALSE(mManager.Save());
    mManager.CreateProfile("Bo");
    mManager.ResetProfile(0, "Cy");
    EXPECT_EQ(ReadProfilesText(), file);
    EXPECT_EQ(TempFolder::ReadFile(mData.Path() / "profiles.xml.bak"), "the backup");

    // Once read it saves; once cleared at exit it no longer does.
    mManager.Load();
    ASSERT_TRUE(mManager.Save());
    const std::string saved = ReadProfilesText();
    // After Clear the slots are empty in memory. Save refuses, and the file still holds Ann.
    mManager.Clear();
    EXPECT_FALSE(mManager.Save());
    EXPECT_EQ(OnDisk().profiles[0].name, "Ann");
    EXPECT_EQ(ReadProfilesText(), saved);
}

// What a save killed at any moment leaves: its temporary, or that of the
// backup or of the kept-aside copy it was making.
TEST_F(ProfileManagerTest, TemporariesOfAKilledSaveGoAtTheNextSave)
{
    WriteFile({"Ann"}, 0);
    const Strings stale = {".profiles.xml.a1B2c3", ".profiles.xml.bak.Zz9Yy8", ".profiles.xml.damaged1.q1w2e3"};
    const Strings others = {".settings.txt.a1B2c3", ".profiles.xml", "profiles.xml.notes", ".profiles.xml.ab"};
    for (const std::string& name : stale)
        mData.WriteFile(name, "half a file");
    for (const std::string& name : others)
        mData.WriteFile(name, "not ours");
    mManager.Load();
    ASSERT_TRUE(mManager.Save());
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(mData.Path() / name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(mData.Path() / name)) << name;
}

// Two runs saving at once (the screen saver beside the game): neither takes
// the other's temporary for a stale one, so every save of both succeeds.
TEST_F(ProfileManagerTest, TwoRunsSavingAtOnceNeverFail)
{
    WriteFile({"Ann", "Bo"}, 0);
    constexpr int kSaves = 100;
    std::vector<pid_t> children;
    for (int run = 0; run < 2; ++run) {
        // Each child inherits a copy of the fixture but saves through its own ProfileManager over
        // the same folder.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProfileManager saver;
            saver.Load();
            int failures = 0;
            for (int save = 0; save < kSaves; ++save)
                failures += saver.Save() ? 0 : 1;
            // _exit, so the child does not go on into the rest of the test run; the exit status
            // tells the parent whether any save failed.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    // After both children finish, the file must still parse as whole with its players.
    EXPECT_EQ(OnDisk().profiles[1].name, "Bo");
}

TEST_F(ProfileManagerTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten)
{
    mData.WriteFile("profiles.xml", "<profiles><profile name=\"Ann\">");
    // .damaged and .damaged1 through .damaged99 all exist, so Save finds no name to keep the
    // damaged file under.
    mData.WriteFile("profiles.xml.damaged", "");
    for (int n = 1; n < 100; ++n)
        mData.WriteFile("profiles.xml.damaged" + std::to_string(n), "");
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Damaged);
    mManager.CreateProfile("Bo");
    // The save fails, and the damaged file is not overwritten.
    EXPECT_FALSE(mManager.Save());
    EXPECT_EQ(ReadProfilesText(), "<profiles><profile name=\"Ann\">");
}

// A data folder under a file: nothing can be made or written there, whoever
// runs the test. Every failed save is told with its reason; the players stay.
TEST_F(ProfileManagerTest, SavesThatFailAreToldWithTheFolderAndTheReason)
{
    struct Failure {
        std::string folder;
        std::error_code reason;
    };
    std::vector<Failure> failures;
    // The first argument is an empty name callback; the second is told of each failed save with
    // the folder and the error.
    ProfileManager manager({}, [&failures](const std::string& folder, const std::error_code& reason) {
        failures.push_back({folder, reason});
    });
    const fs::path blocker = mData.WriteFile("blocker", "a file, not a folder");
    // The data folder lies under a regular file, so creating it fails with not_a_directory even
    // for a user that can write anywhere.
    SetAppDataFolder(blocker.string() + "/Plenova/");
    manager.Load();
    manager.CreateProfile("Ann");
    manager.ChooseMode(false);

    // Two reports: one from CreateProfile's save and one from ChooseMode's. Load reports nothing
    // here.
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].folder, blocker.string() + "/Plenova/");
    EXPECT_EQ(failures[0].reason, std::errc::not_a_directory);
    // In-memory changes survive the failed saves.
    EXPECT_EQ(manager.GetProfile(0).name, "Ann") << "the run goes on with its players";
    EXPECT_FALSE(manager.GetProfile(0).state.untimed);
}

TEST_F(ProfileManagerTest, ADamagedFileWithNoFreeNameToKeepItUnderIsToldAsTheReason)
{
    std::vector<std::error_code> reasons;
    // The reasons reported by each failed save are collected.
    ProfileManager manager({}, [&reasons](const std::string&, const std::error_code& reason) {
        reasons.push_back(reason);
    });
    mData.WriteFile("profiles.xml", "<profiles><profile name=\"Ann\">");
    mData.WriteFile("profiles.xml.damaged", "");
    // Every name up to .damaged99 is taken, as in the earlier test.
    for (int n = 1; n < 100; ++n)
        mData.WriteFile("profiles.xml.damaged" + std::to_string(n), "");
    manager.Load();
    EXPECT_FALSE(manager.Save());
    ASSERT_EQ(reasons.size(), 1u);
    // The missing free name is reported as file_exists.
    EXPECT_EQ(reasons[0], std::errc::file_exists);
}

TEST_F(ProfileManagerTest, WithoutADataFolderNothingIsReadOrWritten)
{
    // With no data folder there is no profiles path, Load behaves as a first run, Save refuses,
    // and no slot folder is made.
    SetAppDataFolder("");
    EXPECT_EQ(ProfileManager::GetProfilesPath(), "");
    EXPECT_EQ(mManager.Load(), ProfilesFileState::Missing);
    mManager.CreateProfile("Ann");
    EXPECT_FALSE(mManager.Save());
    EXPECT_EQ(mManager.GetProfileFolder(0), "");
}

TEST_F(ProfileManagerTest, ClearingOrDestroyingTheManagerLeavesNoCurrentPlayer)
{
    WriteFile({"Ann"}, 0);
    mManager.Load();
    ASSERT_NE(gCurrentProfileState, nullptr);
    // Clear empties the slots and clears the global current player.
    mManager.Clear();
    EXPECT_EQ(gCurrentProfileState, nullptr);
    EXPECT_TRUE(mManager.GetProfile(0).name.empty());
    {
        // A second manager sets the same global when it loads, and its destructor clears it again.
        ProfileManager other;
        other.Load();
        EXPECT_NE(gCurrentProfileState, nullptr);
    }
    EXPECT_EQ(gCurrentProfileState, nullptr);
}

// A child process saves in a loop, each save a different last level, and is
// killed at some point of it: the file is then always whole, old or new.
TEST_F(ProfileManagerTest, AKillDuringASaveLoopLeavesAWholeFile)
{
    // The second name holds a quote, an ampersand and a byte above 0x7F, so escaping is exercised
    // in every interrupted save.
    WriteFile({"Ann", "Bo \"&\" caf\xE9"}, 1);
    // Each round's child loads the file left by the previous round's killed child.
    for (int round = 0; round < 8; ++round) {
        int pipeEnds[2];
        // The child writes one byte per finished save, and the parent counts them.
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            ProfileManager saver;
            saver.Load();
            for (int save = 0;; ++save) {
                // The save index becomes the last level, so the value on disk shows which save
                // landed.
                saver.GetCurrentState()->lastLevel = save;
                saver.Save();
                // The parent waits for a number of saves before it kills.
                if (write(pipeEnds[1], "s", 1) != 1)
                    _exit(1);
            }
        }
        // The parent closes its write end and keeps only the read end.
        close(pipeEnds[1]);
        char done = 0;
        // Reading 1 + round * 3 bytes waits for that many finished saves. In round 2, 7 bytes mean
        // saves 0 to 6 are done, so lastLevel on disk is at least 6.
        for (int saves = 0; saves < 1 + round * 3; ++saves)
            ASSERT_EQ(read(pipeEnds[0], &done, 1), 1);
        // The kill can land anywhere inside a later save.
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(pipeEnds[0]);
        // A normal exit would mean the child's write failed, not that it was killed.
        ASSERT_TRUE(WIFSIGNALED(status));

        const ProfilesData onDisk = OnDisk();
        EXPECT_EQ(onDisk.profiles[0].name, "Ann") << "round " << round;
        EXPECT_EQ(onDisk.profiles[1].name, "Bo \"&\" caf\xE9") << "round " << round;
        // The file must hold a save at least as recent as the last one counted, whichever later
        // save was cut.
        EXPECT_GE(onDisk.profiles[1].state.lastLevel, round * 3) << "round " << round;
        ProfilesData backup;
        // The backup must also parse as whole after every kill.
        EXPECT_EQ(ReadProfilesFile((mData.Path() / "profiles.xml.bak").string(), backup), ProfilesFileState::Whole);
    }
}

} // namespace
