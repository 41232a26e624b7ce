/*
 * Tests the XDG folder lookups against a temporary home. The data and config folders are created
 * under XDG_DATA_HOME or XDG_CONFIG_HOME when these are absolute, and otherwise under
 * ~/.local/share or ~/.config. Folders it makes are private, and folders that already exist lose
 * world write. Names that would leave their folder give an empty result with no error, and a file
 * standing in the way gives an empty result with not_a_directory. The desktop is the first
 * existing folder among XDG_DESKTOP_DIR, the user-dirs.dirs entry, ~/Desktop and the caller's
 * fallback; the folders returned end in a slash.
 */
#include "platform/KnownFolders.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>
#include <sys/stat.h>

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

// Returns the permission bits, with setuid, setgid and sticky included, or all ones when stat
// fails, which matches no expected mode.
mode_t PermissionsOf(const std::filesystem::path& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return static_cast<mode_t>(-1);
    return status.st_mode & 07777;
}

// A home folder of its own, with no XDG variables set.
class KnownFoldersTest : public ::testing::Test {
protected:
    // Declared first so that it exists before mHome, which is built from its path; members are
    // initialised in declaration order.
    TempFolder mTemp;
    std::string mHome = (mTemp.Path() / "home").string();
    // The home folder is not created here: the first test expects GetUserDataFolder to create it
    // with mode 0700.
    ScopedEnvironment mHomeVariable{"HOME", mHome.c_str()};
    ScopedEnvironment mData{"XDG_DATA_HOME", nullptr};
    ScopedEnvironment mConfig{"XDG_CONFIG_HOME", nullptr};
    ScopedEnvironment mDesktop{"XDG_DESKTOP_DIR", nullptr};
};

} // namespace

TEST_F(KnownFoldersTest, DataFolderIsCreatedPrivateUnderTheDefaultBase)
{
    std::string folder = platform::GetUserDataFolder("Kovatro", "Plenova");
    EXPECT_EQ(folder, mHome + "/.local/share/Kovatro/Plenova/");
    // Every level from home down to the leaf must be created with mode 0700.
    for (const char* level : {"home", "home/.local", "home/.local/share", "home/.local/share/Kovatro",
                              "home/.local/share/Kovatro/Plenova"})
        EXPECT_EQ(PermissionsOf(mTemp.Path() / level), 0700u) << level;
}

TEST_F(KnownFoldersTest, DataFolderFollowsXdgDataHomeAndIsNotWorldWritable)
{
    std::filesystem::path base = mTemp.Path() / "data";
    std::filesystem::create_directories(base / "Kovatro" / "Plenova");
    // Both levels already exist with mode 0777. The call must drop write for group and others
    // without making them private, which leaves 0755.
    std::filesystem::permissions(base / "Kovatro", std::filesystem::perms::all);
    std::filesystem::permissions(base / "Kovatro" / "Plenova", std::filesystem::perms::all);
    ScopedEnvironment data("XDG_DATA_HOME", base.c_str());

    EXPECT_EQ(platform::GetUserDataFolder("Kovatro", "Plenova"), base.string() + "/Kovatro/Plenova/");
    EXPECT_EQ(PermissionsOf(base / "Kovatro"), 0755u);
    EXPECT_EQ(PermissionsOf(base / "Kovatro" / "Plenova"), 0755u);
}

TEST_F(KnownFoldersTest, RelativeXdgDataHomeIsIgnored)
{
    // A relative value is treated as unset and falls back to ~/.local/share.
    ScopedEnvironment data("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(platform::GetUserDataFolder("Kovatro", "Plenova"), mHome + "/.local/share/Kovatro/Plenova/");
}

TEST_F(KnownFoldersTest, ConfigFolderFollowsXdgConfigHome)
{
    EXPECT_EQ(platform::GetUserConfigFolder("Kovatro", "Plenova"), mHome + "/.config/Kovatro/Plenova/");
    std::string base = (mTemp.Path() / "config").string();
    ScopedEnvironment config("XDG_CONFIG_HOME", base.c_str());
    EXPECT_EQ(platform::GetUserConfigFolder("Kovatro", "Plenova"), base + "/Kovatro/Plenova/");
    // The newly made config leaf is private.
    EXPECT_EQ(PermissionsOf(base + "/Kovatro/Plenova"), 0700u);
}

// There is then no folder to make: nothing failed.
TEST_F(KnownFoldersTest, NamesThatLeaveTheirFolderGiveNoFolder)
{
    const char* names[] = {"", ".", "..", "../Plenova", "a/b", "a\\b"};
    for (const char* name : names) {
        // The error starts out set, so the test can see the call clear it.
        std::error_code error = std::make_error_code(std::errc::io_error);
        EXPECT_EQ(platform::GetUserDataFolder("Kovatro", name, &error), "") << name;
        EXPECT_FALSE(error) << name;
        // The same names are also rejected in the first position, and by UserDataFolderPath.
        EXPECT_EQ(platform::GetUserDataFolder(name, "Plenova"), "") << name;
        EXPECT_EQ(platform::UserDataFolderPath(name, "Plenova"), "") << name;
    }
    // "../Plenova" must not have climbed out of share to create a folder beside it.
    EXPECT_FALSE(std::filesystem::exists(mTemp.Path() / "home" / ".local" / "Plenova"));
    // An embedded NUL makes a name not plain even though it has no separator.
    EXPECT_FALSE(platform::IsPlainFileName(std::string_view("a\0b", 3)));
    EXPECT_TRUE(platform::IsPlainFileName("Plenova.log"));
}

// Files stand where folders should, so nothing can be made there, whoever
// runs the test.
TEST_F(KnownFoldersTest, DataFolderThatCannotBeMadeIsEmptyAndSaysWhy)
{
    const std::string blocker = mTemp.WriteFile("blocker", "a file where a folder should be").string();
    // A file at home/.local blocks ~/.local/share for the case with no XDG_DATA_HOME.
    mTemp.WriteFile("home/.local", "a file where a folder should be");
    struct Case { const char* what; const char* dataHome; std::string path; };
    const Case cases[] = {
        {"XDG_DATA_HOME names a file", blocker.c_str(), blocker + "/Kovatro/Plenova/"},
        {"~/.local/share cannot be made", nullptr, mHome + "/.local/share/Kovatro/Plenova/"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment data("XDG_DATA_HOME", c.dataHome);
        std::error_code error;
        EXPECT_EQ(platform::GetUserDataFolder("Kovatro", "Plenova", &error), "") << c.what;
        // Both blocked cases report not_a_directory, while UserDataFolderPath still gives the path
        // that would have been used.
        EXPECT_EQ(error, std::errc::not_a_directory) << c.what;
        EXPECT_EQ(platform::UserDataFolderPath("Kovatro", "Plenova"), c.path) << c.what;
    }
}

TEST_F(KnownFoldersTest, DesktopIsTheFirstExistingCandidate)
{
    const std::string fallback = mTemp.Slashed() + "fallback";
    const std::string fromVariable = (mTemp.Path() / "variable-desktop").string();
    const std::string fromUserDirs = mHome + "/Schreibtisch";
    const std::string homeDesktop = mHome + "/Desktop";
    // The user-dirs entry names Schreibtisch through $HOME, which must expand to the HOME set by
    // the fixture.
    mTemp.WriteFile("home/.config/user-dirs.dirs",
                    "# written by xdg-user-dirs-update\n"
                    "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n");

    struct Case {
        const char* what;
        bool variableSet, variableExists, userDirsExists, homeDesktopExists;
        std::string want;
    };
    const Case cases[] = {
        {"variable", true, true, true, true, fromVariable + "/"},
        {"variable names no folder", true, false, true, true, fromUserDirs + "/"},
        {"user-dirs entry", false, false, true, true, fromUserDirs + "/"},
        {"~/Desktop", false, false, false, true, homeDesktop + "/"},
        {"fallback", false, false, false, false, fallback + "/"},
    };
    for (const Case& c : cases) {
        // All three candidates are removed first, so each case starts with exactly the folders it
        // lists.
        std::filesystem::remove_all(fromVariable);
        std::filesystem::remove_all(fromUserDirs);
        std::filesystem::remove_all(homeDesktop);
        if (c.variableExists)
            std::filesystem::create_directories(fromVariable);
        if (c.userDirsExists)
            std::filesystem::create_directories(fromUserDirs);
        if (c.homeDesktopExists)
            std::filesystem::create_directories(homeDesktop);
        // Here the variable may name a folder that does not exist, and the lookup must then move
        // on to the user-dirs entry.
        ScopedEnvironment variable("XDG_DESKTOP_DIR", c.variableSet ? fromVariable.c_str() : nullptr);
        EXPECT_EQ(platform::GetDesktopFolder(fallback), c.want) << c.what;
    }
}

TEST_F(KnownFoldersTest, DesktopReadsUserDirsUnderXdgConfigHome)
{
    std::string config = (mTemp.Path() / "config").string();
    std::string desktop = (mTemp.Path() / "elsewhere").string();
    std::filesystem::create_directories(desktop);
    // With XDG_CONFIG_HOME set, user-dirs.dirs is read from there instead of ~/.config, and an
    // absolute path in it is taken as it stands.
    mTemp.WriteFile("config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + desktop + "\"\n");
    ScopedEnvironment configVariable("XDG_CONFIG_HOME", config.c_str());
    EXPECT_EQ(platform::GetDesktopFolder(""), desktop + "/");
}

TEST_F(KnownFoldersTest, NoDesktopAndNoFallbackIsEmpty)
{
    // An empty fallback gives an empty result rather than a lone slash.
    EXPECT_EQ(platform::GetDesktopFolder(""), "");
}
