/*
 * Tests the readers of properties files. constants.xml fills the typed constant tables and turns
 * sound, voice and music names into ids through their tables. A lookup of an unknown name adds an
 * empty entry. The tables take readers and writers on several threads at once. localization.xml
 * becomes texts, with [br] read as a line break. ConfigStats reads config.xml, updates the data
 * version and title, and clears cached data from the player's data folder when the version rises.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/PathUtils.h"
#include "resources/ConfigStats.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "tests/resources/WorkingFolderTest.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class CatalogueReadersTest : public testing_support::WorkingFolderTest {};

TEST_F(CatalogueReadersTest, ConstantsFillTheirTables)
{
    SoundTable().Set("click", 5);
    VoiceTable().Set("hello", 3);
    MusicTable().Set("theme", 2);
    // value="0x10" is read as hexadecimal, giving 16.
    mFolder.WriteFile("properties/constants.xml",
                      "<constants>"
                      "<int tag=\"c_speed\" value=\"0x10\"/>"
                      "<real tag=\"c_rate\" value=\"2.25\"/>"
                      "<color tag=\"c_red\" red=\"255\"/>"
                      "<color tag=\"c_glass\" red=\"1\" green=\"2\" blue=\"3\" alpha=\"4\"/>"
                      "<sound tag=\"c_click\" value=\"click\"/>"
                      "<voice tag=\"c_hello\" value=\"hello\"/>"
                      "<music tag=\"c_theme\" value=\"theme\"/>"
                      "<sound tag=\"c_missing\" value=\"nosuch\"/>"
                      "<other tag=\"c_other\" value=\"9\"/>"
                      "</constants>");
    LoadConstants();
    EXPECT_EQ(LookupIntConstant("c_speed"), 16);
    EXPECT_FLOAT_EQ(LookupFloatConstant("c_rate"), 2.25f);
    // Channels left out give 0 for colour and 255 for alpha.
    EXPECT_EQ(ColorConstantTable().Lookup("c_red"), (Color{255, 0, 0, 255}));
    EXPECT_EQ(ColorConstantTable().Lookup("c_glass"), (Color{1, 2, 3, 4}));
    EXPECT_EQ(LookupIntConstant("c_click"), 5);
    EXPECT_EQ(LookupIntConstant("c_hello"), 3);
    EXPECT_EQ(LookupIntConstant("c_theme"), 2);
    // A sound name not in the table gives 0 and is added to the sound table.
    EXPECT_EQ(LookupIntConstant("c_missing"), 0);
    EXPECT_TRUE(SoundTable().Contains("nosuch"));
    // Unknown element kinds are skipped.
    EXPECT_FALSE(IntConstantTable().Contains("c_other"));

    // Reading again overwrites and removes nothing.
    mFolder.WriteFile("properties/constants.xml", "<constants><int tag=\"c_speed\" value=\"3\"/></constants>");
    LoadConstants();
    EXPECT_EQ(LookupIntConstant("c_speed"), 3);
    EXPECT_FLOAT_EQ(LookupFloatConstant("c_rate"), 2.25f);
}

TEST_F(CatalogueReadersTest, LookupOfAnUnknownNameAddsIt)
{
    EXPECT_FALSE(IntConstantTable().Contains("never_stored"));
    EXPECT_EQ(LookupIntConstant("never_stored"), 0);
    EXPECT_TRUE(IntConstantTable().Contains("never_stored"));
    EXPECT_EQ(LookupString("never_said"), "");
    EXPECT_TRUE(StringTable().Contains("never_said"));
}

TEST_F(CatalogueReadersTest, TablesTakeReadersAndWritersAtOnce)
{
    std::vector<std::thread> threads;
    // Each thread writes keys of its own, k0_t to k49_t, and all threads look up the shared k0 to
    // k49, which adds them on first lookup.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) {
                std::string name = "k" + std::to_string(i % 50);
                IntConstantTable().Set(name + "_" + std::to_string(t), i);
                LookupIntConstant(name);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    // Thread 3 last writes k49_3 at i = 499, since 499 % 50 is 49.
    EXPECT_EQ(LookupIntConstant("k49_3"), 499);
}

class LocalizationReader : public Localization {
public:
    // Constructing one reads localization.xml, which the test writes under properties.
    LocalizationReader() { LoadPropertiesFile("localization.xml"); }
};

TEST_F(CatalogueReadersTest, LocalizationStoresTexts)
{
    mFolder.WriteFile("properties/localization.xml",
                      "<texts>"
                      "<pair tag=\"quit\" title=\"Quit?\" text=\"Leave the game?[br]Progress is saved.\"/>"
                      "<welcome>Hello   [br]  player</welcome>"
                      "<id tag=\"eq\" value=\"a=b\"/>"
                      "<amp>Salt &amp; pepper</amp>"
                      "<group><inner>in</inner>after</group>"
                      "</texts>");
    LocalizationReader reader;
    EXPECT_EQ(LookupString("quit_title"), "Quit?");
    // A pair gives tag_title and tag_text, and [br] becomes a newline.
    EXPECT_EQ(LookupString("quit_text"), "Leave the game?\nProgress is saved.");
    // The spaces on each side of [br] shrink to one: "Hello   [br]  player" becomes "Hello \n
    // player".
    EXPECT_EQ(LookupString("welcome"), "Hello \n player");
    // The "=" is dropped from an id value.
    EXPECT_EQ(LookupString("eq"), "ab");
    EXPECT_EQ(LookupString("amp"), "Salt & pepper");
    EXPECT_EQ(LookupString("inner"), "in");
    EXPECT_EQ(LookupString(""), "after") << "text after a child goes under the empty key";
}

// The data folder of a player who has progress and cached data.
class DataVersionTest : public CatalogueReadersTest {
protected:
    void SetUp() override
    {
        CatalogueReadersTest::SetUp();
        // Names that must survive a version change sit beside names that must go, among them
        // .damagedX, .old and a dot-prefixed temporary name.
        for (const char* name : {"profiles.xml", "profiles.xml.bak", "profiles.xml.damaged", "profiles.xml.damaged12",
                                 "profiles.xml.damagedX", "profiles.xml.old", ".profiles.xml.a1B2c3"})
            mData.WriteFile(name, "<profiles/>");
        mData.WriteFile("0/save.xml", "slot 0");
        mData.WriteFile("7/save.xml", "slot 7");
        mData.WriteFile("8/stray.txt", "not a slot");
        mData.WriteFile("cached/sounds/click.wav", "RIFF");
        mData.WriteFile("notes.txt", "old");
        mOutside.WriteFile("keep.txt", "outside");
        // A link to a folder outside the data folder; clearing must remove the link without
        // deleting through it.
        fs::create_directory_symlink(mOutside.Path(), mData.Path() / "link");
        SetAppDataFolder(mData.Slashed());
        mFolder.WriteFile("properties/config.xml",
                          "<config version=\"3\"><title name=\"Plenova Deluxe\"/>"
                          "<cursor name=\"custom_hand\" x=\"4\" y=\"6\"/></config>");
    }
    void TearDown() override
    {
        SetAppDataFolder("");
        CatalogueReadersTest::TearDown();
    }

    std::vector<std::string> DataFolderContents() const
    {
        std::vector<std::string> names;
        // The iterator does not follow directory links, so the link is listed but not its
        // contents; sorting makes the comparison independent of order.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mData.Path()))
            names.push_back(fs::relative(entry.path(), mData.Path()).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing_support::TempFolder mData;
    testing_support::TempFolder mOutside;
};

TEST_F(DataVersionTest, NewVersionClearsCachedDataAndKeepsProgress)
{
    int dataVersion = 2;
    std::string title = "Plenova";
    // true says the data folder belongs to this run, so it may clear it.
    ConfigStats config(dataVersion, title, true);
    EXPECT_EQ(dataVersion, 3);
    EXPECT_EQ(title, "Plenova Deluxe");
    CursorHotSpot hotSpot = CursorHotSpotTable().Lookup("custom_hand");
    EXPECT_EQ(hotSpot.x, 4);
    EXPECT_EQ(hotSpot.y, 6);
    // Kept: slot folders holding save.xml, profiles.xml, .bak, .damaged and .damaged with digits.
    // Removed: cached, notes.txt, folder 8, link, .old, .damagedX and the dot-prefixed name.
    EXPECT_EQ(DataFolderContents(), (std::vector<std::string>{"0", "0/save.xml", "7", "7/save.xml", "profiles.xml",
                                                              "profiles.xml.bak", "profiles.xml.damaged",
                                                              "profiles.xml.damaged12"}));
    // The file behind the removed link is still there.
    EXPECT_EQ(testing_support::TempFolder::ReadFile(mOutside.Path() / "keep.txt"), "outside");
}

// Another run owns the folder: it clears it, and keeps the version for that.
TEST_F(DataVersionTest, NewVersionLeavesAFolderThatIsNotOursAlone)
{
    int dataVersion = 2;
    std::string title = "Plenova";
    std::vector<std::string> before = DataFolderContents();
    ConfigStats config(dataVersion, title, false);
    // The title is read all the same; only the version and the folder are left as they were.
    EXPECT_EQ(dataVersion, 2);
    EXPECT_EQ(title, "Plenova Deluxe");
    EXPECT_EQ(DataFolderContents(), before);
}

TEST_F(DataVersionTest, SameVersionLeavesTheFolderAlone)
{
    int dataVersion = 3;
    std::string title = "Plenova";
    std::vector<std::string> before = DataFolderContents();
    ConfigStats config(dataVersion, title, true);
    EXPECT_EQ(dataVersion, 3);
    // An equal version deletes nothing.
    EXPECT_EQ(DataFolderContents(), before);
}

TEST_F(DataVersionTest, MissingConfigChangesNothing)
{
    fs::remove(mFolder.Path() / "properties/config.xml");
    int dataVersion = 2;
    std::string title = "Plenova";
    std::vector<std::string> before = DataFolderContents();
    ConfigStats config(dataVersion, title, true);
    // Without config.xml the version and the title stay as passed in.
    EXPECT_EQ(dataVersion, 2);
    EXPECT_EQ(title, "Plenova");
    EXPECT_EQ(DataFolderContents(), before);
}

} // namespace
