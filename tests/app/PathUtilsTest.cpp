/*
 * Covers the path helpers: splitting at either separator, resolving relative paths against a base,
 * creating and permissioning folders, and the process-wide data folder setting. It also covers
 * DeleteFolderTree, which only removes folders inside that data folder. Those tests share a
 * fixture that builds a small tree in a TempFolder, with directory links from inside the data
 * folder to a folder outside, and points the setting at it for each test. They then check that
 * deletion never reaches through a link or past the data folder.
 */
#include "app/PathUtils.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(PathUtils, SplitsPathsAtEitherSeparator)
{
    struct Case { const char* path; const char* name; const char* dir; const char* withoutSlash; };
    // Only the last separator splits, and RemoveTrailingSlash strips one separator only, so a path
    // ending in two backslashes keeps one.
    const Case cases[] = {
        {"a/b\\c.txt", "c.txt", "a/b", "a/b\\c.txt"},
        {"a\\b/c.txt", "c.txt", "a\\b", "a\\b/c.txt"},
        {"file.xml", "file.xml", "", "file.xml"},
        {"folder/", "", "folder", "folder"},
        {"folder\\\\", "", "folder\\", "folder\\"},
        {"/", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(GetFileDir(c.path), c.dir) << c.path;
        EXPECT_EQ(RemoveTrailingSlash(c.path), c.withoutSlash) << c.path;
    }
}

TEST(PathUtils, ResolveRelativePath)
{
    struct Case { const char* relative; const char* base; const char* resolved; };
    // A path with a drive letter or leading slash comes back as is; otherwise it is joined to the
    // base and each . and .. is folded away. With images/../font.png in fonts, images is added
    // then removed, giving fonts/font.png. With ../x.png in ../up, the .. removes up and leaves
    // ../x.png. In the C:\data/fonts case the mixed base comes out with backslashes throughout.
    const Case cases[] = {
        {"images/../font.png", "fonts", "fonts/font.png"},
        {"..\\x.png", "data\\fonts\\", "data\\x.png"},
        {"./a/./b.png", "fonts/", "fonts/a/b.png"},
        {"a/b.png", "", "a/b.png"},
        {"C:\\abs\\x.png", "fonts", "C:\\abs\\x.png"},
        {"x.png", "C:\\data/fonts", "C:\\data\\fonts\\x.png"},
        {"/abs/x.png", "fonts", "/abs/x.png"},
        {"a//x.png", "fonts", "/x.png"},
        // Climbing past the start of a relative base keeps climbing.
        {"../../x.png", "fonts", "../x.png"},
        {"../../../x.png", "data/fonts/", "../x.png"},
        {"../../x.png", "", "../../x.png"},
        {"../x.png", "../up", "../x.png"},
        {"../../x.png", "../up", "../../x.png"},
        // Climbing past the root stays at the root.
        {"../../../x.png", "/data", "/x.png"},
        {"..\\..\\x.png", "C:\\", "C:\\x.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveRelativePath(c.relative, c.base), c.resolved) << c.relative << " in " << c.base;
}

TEST(PathUtils, CreateFoldersMakesEveryMissingLevel)
{
    TempFolder folder;
    // Mixes both separators to check that each counts as a level boundary.
    const std::string deep = folder.Path().string() + "/a\\b/c";
    CreateFolders(deep);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));
    // New folders are made readable, writable and searchable by the owner only.
    EXPECT_EQ(fs::status(folder.Path() / "a").permissions() & fs::perms::all, fs::perms::owner_all);
    CreateFolders(deep + "/");  // all there already: nothing to do, nothing fails
    EXPECT_TRUE(fs::is_directory(folder.Path() / "a" / "b" / "c"));
}

TEST(PathUtils, GrantEveryoneFullAccessChangesNothing)
{
    TempFolder folder;
    fs::permissions(folder.Path(), fs::perms::owner_all);
    // The call reports false and leaves the owner-only permissions as they were.
    EXPECT_FALSE(GrantEveryoneFullAccess(folder.Path().string()));
    EXPECT_EQ(fs::status(folder.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(PathUtils, AppDataFolderIsKeptUntilReplaced)
{
    // The setting is process-wide, so the test puts the previous value back.
    const std::string previous = GetAppDataFolder();
    SetAppDataFolder("/home/player/.local/share/Kovatro/Plenova/");
    EXPECT_EQ(GetAppDataFolder(), "/home/player/.local/share/Kovatro/Plenova/");
    SetAppDataFolder(previous);
}

// A data folder with a player's folder in it, a link from inside it to a
// folder outside, and that outside folder.
class DeleteFolderTreeTest : public testing::Test {
protected:
    // Builds a settings file and a player folder's file inside data and a file in outside, then
    // two directory links to outside: one inside the player folder and one directly in data named
    // escape.
    void SetUp() override
    {
        mPreviousDataFolder = GetAppDataFolder();
        mFolder.WriteFile("data/profiles.xml", "<profiles/>");
        mFolder.WriteFile("data/players/ann/progress.xml", "");
        mFolder.WriteFile("outside/keep.txt", "precious");
        fs::create_directory_symlink(Outside(), Data() / "players" / "ann" / "link");
        fs::create_directory_symlink(Outside(), Data() / "escape");
        SetAppDataFolder(Data().string() + "/");
    }

    // Restores the setting so later tests do not see the temporary folder.
    void TearDown() override { SetAppDataFolder(mPreviousDataFolder); }

    fs::path Data() const { return mFolder.Path() / "data"; }
    fs::path Outside() const { return mFolder.Path() / "outside"; }
    // The outside file survives only if no deletion followed a link out of the data folder.
    bool OutsideIntact() const { return TempFolder::ReadFile(Outside() / "keep.txt") == "precious"; }

    TempFolder mFolder;
    std::string mPreviousDataFolder;
};

TEST_F(DeleteFolderTreeTest, DeletesAFolderInsideTheDataFolderButNotWhereItsLinksPoint)
{
    // Backslashes are accepted as separators here too.
    EXPECT_TRUE(DeleteFolderTree(Data().string() + "\\players\\ann"));
    EXPECT_FALSE(fs::exists(Data() / "players" / "ann"));
    EXPECT_TRUE(fs::exists(Data() / "profiles.xml"));
    EXPECT_TRUE(OutsideIntact());
}

TEST_F(DeleteFolderTreeTest, EmptiesTheWholeDataFolder)
{
    EXPECT_TRUE(DeleteFolderTree(Data().string()));
    // symlink_status checks the entry itself, so even a dangling link left under that name would
    // count as still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Data())));
    EXPECT_TRUE(OutsideIntact());
}

TEST_F(DeleteFolderTreeTest, RefusesEverythingOutsideTheDataFolder)
{
    const std::string data = Data().string();
    // Each path lies outside the data folder, leads out of it through a link or .., names the data
    // folder's parent, or does not exist.
    const std::string refused[] = {
        Outside().string(),
        data + "/escape",                  // a link out of the data folder
        data + "/players/ann/link",
        data + "/players/../../outside",
        mFolder.Path().string(),           // the folder holding the data folder
        data + "/missing",
        "/",
        "",
    };
    for (const std::string& path : refused)
        EXPECT_FALSE(DeleteFolderTree(path)) << path;
    EXPECT_TRUE(OutsideIntact());
    EXPECT_TRUE(fs::exists(Data() / "players" / "ann" / "progress.xml"));
}

TEST_F(DeleteFolderTreeTest, RefusesEverythingWhileNoDataFolderIsSet)
{
    SetAppDataFolder("");
    // With no data folder set, even the real data folder is refused.
    EXPECT_FALSE(DeleteFolderTree(Data().string()));
    EXPECT_TRUE(fs::exists(Data() / "profiles.xml"));
}
