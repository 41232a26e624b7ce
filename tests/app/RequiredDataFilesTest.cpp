// The data files a game cannot run without: missing ones end the start-up
// with the fatal-error box naming them and exit code 1, a pack that is
// missing or damaged heads the message; a folder that stands in for a
// damaged pack lets the start-up go on, with the pack logged.
#include "app/ZanduAppBase.h"
#include "resources/ContentProblems.h"
#include "tests/app/HeadlessApp.h"
#include "tests/resources/PakImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::HeadlessApp;

class DataHungryApp : public HeadlessApp {
public:
    std::vector<std::string> GetRequiredDataFiles() const override
    {
        return {"properties/first.xml", "properties/second.xml"};
    }
};

class RequiredDataFilesTest : public testing_support::HeadlessAppTest {
protected:
    RequiredDataFilesTest()
    {
        std::filesystem::current_path(mFolder.Path());
        ContentProblems().Forget();
        ContentProblems().SetObserver([this](const std::string& message) { mLogged.push_back(message); });
    }
    ~RequiredDataFilesTest() override
    {
        ContentProblems().SetObserver({});
        std::filesystem::current_path(mOldFolder);
    }

    std::string Pak() const { return (mFolder.Path() / "main.pak").string(); }

    std::filesystem::path mOldFolder = std::filesystem::current_path();
    testing_support::TempFolder mFolder;
    // The box writes its text out.
    testing_support::ScopedEnvironment mVideo{"SDL_VIDEODRIVER", "offscreen"};
    std::vector<std::string> mLogged;
};

TEST_F(RequiredDataFilesTest, WithoutPackOrFilesTheBoxNamesThemAllAndTheRunFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(DataHungryApp().Init(), ::testing::ExitedWithCode(1),
                "FATAL ERROR: Can't open the pack /[^:]*/main.pak: there is no such file.\nCan't find the "
                "data files properties/first.xml and properties/second.xml.\n");
}

// A folder that holds some of the data is a developer's: the pack is not missed.
TEST_F(RequiredDataFilesTest, AFileMissingFromTheFolderIsNamedAlone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    mFolder.WriteFile("properties/second.xml", "<second/>");
    EXPECT_EXIT(DataHungryApp().Init(), ::testing::ExitedWithCode(1),
                "FATAL ERROR: Can't find the data file properties/first.xml.\n");
}

TEST_F(RequiredDataFilesTest, ADamagedPackHeadsTheListOfWhatIsMissing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    mFolder.WriteFile("main.pak", "PACK? no");
    EXPECT_EXIT(DataHungryApp().Init(), ::testing::ExitedWithCode(1),
                "FATAL ERROR: The pack /[^:]*/main.pak is damaged: it does not begin with the pack mark.\n"
                "Can't find the data files properties/first.xml and properties/second.xml.\n");
}

TEST_F(RequiredDataFilesTest, FilesFromThePackOrTheFolderLetTheStartUpGoOn)
{
    struct Case {
        const char* name;
        std::string pack; // empty: none
        bool filesInFolder;
        std::vector<std::string> logged;
    };
    const std::string goodPack = testing_support::MakePakImage(
        {{"properties\\first.xml", "<first/>"}, {"properties\\second.xml", "<second/>"}});
    const Case cases[] = {
        {"from the pack", goodPack, false, {}},
        {"from the folder, as a developer runs it", "", true, {}},
        {"from the folder beside a damaged pack", goodPack.substr(0, 50), true,
         {"The pack " + Pak() + " is damaged: its directory breaks off in entry 2"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(mFolder.Path() / "properties");
        std::filesystem::remove(mFolder.Path() / "main.pak");
        if (!c.pack.empty())
            mFolder.WriteFile("main.pak", c.pack);
        if (c.filesInFolder) {
            mFolder.WriteFile("properties/first.xml", "<first/>");
            mFolder.WriteFile("properties/second.xml", "<second/>");
        }
        mLogged.clear();
        ContentProblems().Forget();
        DataHungryApp app;
        app.Init();
        EXPECT_TRUE(app.mInitialized) << c.name;
        EXPECT_EQ(mLogged, c.logged) << c.name;
    }
}

} // namespace
