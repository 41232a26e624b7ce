/*
 * Tests the platform file layer against real folders made by TempFolder, mostly by passing program
 * paths in and checking the disk through std::filesystem. Program paths are 8-bit text:
 * PathFromNative builds them from the system's bytes, NativePath turns them back, and both "/" and
 * "\\" count as separators. File times are FileTime counts of 100-nanosecond steps from 1601,
 * checked against a write time set by SetLastWriteToY2k. The save, tree-removal and private-write
 * tests also check what a call must leave alone: the old file, the targets of links, and no
 * leftover temporaries.
 */
#include "platform/FileSystem.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using testing_support::TempFolder;

namespace {

// 2000-01-01 00:00:00 UTC in both counts.
constexpr int64_t kY2kUnixSeconds = 946684800;
// Worked from the Unix count: 946684800 s × 10,000,000 ticks + 116444736000000000 (the count at
// 1970) = 125911584000000000.
constexpr platform::FileTime kY2kFileTime = 125911584000000000ull;

void SetLastWriteToY2k(const fs::path& path)
{
    const auto y2k = std::chrono::sys_seconds(std::chrono::seconds(kY2kUnixSeconds));
    // from_sys turns the system-clock instant into the file clock's time_point, which
    // last_write_time needs; setting the time this way keeps the expected FileTime exact to the
    // second.
    fs::last_write_time(path, fs::file_time_type::clock::from_sys(y2k));
}

// Keeps only the names, in the order FindFiles returned them, so whole result lists can be
// compared with EXPECT_EQ.
std::vector<std::string> Names(const std::vector<platform::FoundFile>& found)
{
    std::vector<std::string> names;
    for (const platform::FoundFile& file : found)
        names.push_back(file.name);
    return names;
}

} // namespace

TEST(FileSystem, FileTimeCountsFrom1601)
{
    EXPECT_EQ(platform::FileTimeFromUnix(0, 0), 116444736000000000ull);
    // The 250 nanoseconds are 2.5 ticks of 100 ns, and the check expects 2, so part ticks are cut
    // off rather than rounded.
    EXPECT_EQ(platform::FileTimeFromUnix(kY2kUnixSeconds, 250), kY2kFileTime + 2);
    // Twenty billion seconds before 1970 would be a negative count (2e17 ticks against the 1.16e17
    // offset), so the result is expected to stop at 0 rather than wrap.
    EXPECT_EQ(platform::FileTimeFromUnix(-20000000000, 0), 0u);
}

TEST(FileSystem, NativePathTakesBothSeparatorsAndSpeaksUtf8)
{
    // The backslash becomes "/", and the Latin-1 byte E9 becomes its two-byte UTF-8 form C3 A9.
    EXPECT_EQ(platform::NativePath("data\\fonts/caf\xE9.txt"), "data/fonts/caf\xC3\xA9.txt");
}

// A path from the system has an 8-bit form whatever its name: what Latin-1
// spells keeps that spelling, every other byte is escaped, and NativePath
// gives the very same bytes back. Shown to the player, each character the
// program's text cannot write is a "?".
TEST(FileSystem, PathFromNativeIsUndoneByNativePath)
{
    // native is the system's bytes, path is what PathFromNative gives, and shown is what ShownPath
    // gives for that path.
    struct Case { const char* what; std::string native; std::string path; std::string shown; };
    const Case cases[] = {
        {"ASCII", "/home/ann/.local/share/", "/home/ann/.local/share/", "/home/ann/.local/share/"},
        {"empty", "", "", ""},
        {"Latin-1 in UTF-8", "/home/h\xC3\xB6m\xC3\xA9/", "/home/h\xF6m\xE9/", "/home/h\xF6m\xE9/"},
        // "Дима"
        {"Cyrillic", "/home/\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0/",
         "/home/\x1A" "D0\x1A" "94\x1A" "D0\x1A" "B8\x1A" "D0\x1A" "BC\x1A" "D0\x1A" "B0/", "/home/\?\?\?\?/"},
        // "山田"
        {"CJK", "/home/\xE5\xB1\xB1\xE7\x94\xB0/", "/home/\x1A" "E5\x1A" "B1\x1A" "B1\x1A" "E7\x1A" "94\x1A" "B0/",
         "/home/\?\?/"},
        {"mixed", "/home/Zo\xC3\xAB-\xD0\x94/", "/home/Zo\xEB-\x1A" "D0\x1A" "94/", "/home/Zo\xEB-?/"},
        {"Latin-1 bytes, not UTF-8", "/home/h\xF6m\xE9/", "/home/h\x1A" "F6m\x1A" "E9/", "/home/h?m?/"},
        {"cut-short sequences", "/home/\xC3/\xE5\xB1" "a", "/home/\x1A" "C3/\x1A" "E5\x1A" "B1a", "/home/?/??a"},
        {"control characters", "/home/a\tb\xC2\x85" "c/", "/home/a\tb\x85" "c/", "/home/a?b?c/"},
        {"the escape itself", "/home/a\x1A" "D0b/", "/home/a\x1A" "1AD0b/", "/home/a?D0b/"},
        {"a backslash inside a name", "/home/a\\b/", "/home/a\x1A" "5Cb/", "/home/a\\b/"},
    };
    // Each case is checked in both directions, so an escape that NativePath failed to undo would
    // show up as a mismatch with native.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::PathFromNative(c.native), c.path);
        EXPECT_EQ(platform::NativePath(c.path), c.native);
        EXPECT_EQ(platform::ShownPath(c.path), c.shown);
    }
}

// A program path is also made of the program's own names: an escape that
// PathFromNative never writes is text like any other, so none turns into a
// separator, a dot, a letter or the end of the name.
TEST(FileSystem, NativePathReadsOnlyTheEscapesOfBytesThatNeedOne)
{
    struct Case { std::string path; std::string native; };
    const Case cases[] = {
        {"a\x1A" "d0\x1A" "94", "a\xD0\x94"},        // digits in either case
        {"a\x1A" "2F..", "a\x1A" "2F.."},            // "/"
        {"\x1A" "2E\x1A" "2E/b", "\x1A" "2E\x1A" "2E/b"}, // ".."
        {"a\x1A" "00b", "a\x1A" "00b"},              // the end of the text
        {"a\x1A" "41", "a\x1A" "41"},                // "A", written as itself
        {"a\x1A" "G0\x1A" "-1", "a\x1A" "G0\x1A" "-1"},
        {"a\x1A" "D", "a\x1A" "D"},
        {"a\x1A", "a\x1A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::NativePath(c.path), c.native) << c.native;
}

// The program builds on a folder's 8-bit form with names of its own, as on
// the data folder: everything it makes, keeps and finds there is in the folder
// of the system's name, and nothing of another name appears.
TEST(FileSystem, AFolderOfAnyNameTakesWhatTheProgramKeepsThere)
{
    // Among these are names that need escapes, one holding the escape byte, and one holding a
    // backslash, which a program path would otherwise read as a separator.
    const std::string names[] = {"\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0", "\xE5\xB1\xB1\xE7\x94\xB0", "h\xF6m\xE9",
                                 "a\x1A" "D0b", "a\\b"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TempFolder temp;
        const fs::path native = temp.Path() / name;
        // Puts a file with the folder's own name inside the folder; later it must be the only
        // entry FindFiles returns that the program did not make.
        temp.WriteFile(name + "/" + name, "own");
        const std::string folder = platform::PathFromNative(native.string()) + "/";
        EXPECT_TRUE(platform::MakeFolder(folder + "1"));
        // The second call below moves "first" to the .bak name, so reading "first" there shows
        // that the replace and the keep both went to the system's folder.
        EXPECT_TRUE(platform::ReplaceFile(folder + "profiles.xml", "first", folder + "profiles.xml.bak"));
        EXPECT_TRUE(platform::ReplaceFile(folder + "profiles.xml", "second", folder + "profiles.xml.bak"));
        EXPECT_TRUE(platform::PathIsInside(folder + "1", folder));
        EXPECT_EQ(TempFolder::ReadFile(native / "profiles.xml.bak"), "first");
        EXPECT_TRUE(fs::is_directory(native / "1"));

        // A name found there is the 8-bit form of the name on the disk.
        std::vector<std::string> found = Names(platform::FindFiles(folder + "*.*"));
        // Drops the folder "1" and the saved files, which should leave only the file written at
        // the top of the loop.
        std::erase_if(found, [](const std::string& each) { return each == "1" || each.starts_with("profiles.xml"); });
        ASSERT_EQ(found.size(), 1u);
        // Feeding the found name back through NativePath must reach that same file, so names from
        // FindFiles round-trip.
        EXPECT_EQ(TempFolder::ReadFile(platform::NativePath(folder + found[0])), "own");

        // One entry in the temp folder means nothing was made under a second, differently spelled
        // folder name.
        EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
        EXPECT_TRUE(platform::RemoveTree(folder));
        EXPECT_FALSE(fs::exists(native));
    }
}

class FindFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder.WriteFile("Alpha.PNG", "12345");
        mFolder.WriteFile("beta.png", "");
        mFolder.WriteFile("gamma.txt", "");
        mFolder.WriteFile("caf\xC3\xA9.png", "");
        mFolder.WriteFile("sub/inner.png", "");
    }

    // Joins with a backslash to show that FindFiles accepts either separator in its pattern.
    std::string Pattern(const std::string& namePattern) const { return mFolder.Path().string() + "\\" + namePattern; }

    TempFolder mFolder;
};

TEST_F(FindFilesTest, ReportsMatchingNamesInEightBitSortedByName)
{
    struct Case { const char* pattern; std::vector<std::string> names; };
    // Matching ignores case, including Latin-1 letters (É matches é), and "*.*" also matches
    // "sub", which has no dot. Nothing comes from inside sub, and an empty pattern finds nothing.
    const Case cases[] = {
        {"*.png", {"Alpha.PNG", "beta.png", "caf\xE9.png"}},
        {"*.*", {"Alpha.PNG", "beta.png", "caf\xE9.png", "gamma.txt", "sub"}},
        {"?ETA.*", {"beta.png"}},
        {"CAF\xC9.PNG", {"caf\xE9.png"}},
        {"none*", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(platform::FindFiles(Pattern(c.pattern))), c.names) << c.pattern;
}

TEST_F(FindFilesTest, DescribesEachEntry)
{
    SetLastWriteToY2k(mFolder.Path() / "Alpha.PNG");
    const auto found = platform::FindFiles(Pattern("a*"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].isFolder);
    // Five bytes, from the "12345" written in SetUp.
    EXPECT_EQ(found[0].size, 5u);
    EXPECT_EQ(found[0].lastWriteTime, kY2kFileTime);
    // Creation and access times are only checked to be set, since the test has no control over
    // them.
    EXPECT_NE(found[0].creationTime, 0u);
    EXPECT_NE(found[0].lastAccessTime, 0u);

    const auto folders = platform::FindFiles(Pattern("sub"));
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_TRUE(folders[0].isFolder);
}

TEST_F(FindFilesTest, FindsNothingInAMissingFolder)
{
    EXPECT_TRUE(platform::FindFiles(mFolder.Path().string() + "/missing/*.*").empty());
}

TEST(FileSystem, OpenFileOpensFilesOnly)
{
    TempFolder folder;
    folder.WriteFile("song.ogg", "bytes");
    fs::create_directory(folder.Path() / "folder.ogg");
    // A FIFO is used to show that OpenFile refuses anything that is not a plain file, not just
    // folders.
    ASSERT_EQ(mkfifo((folder.Path() / "pipe.ogg").c_str(), 0600), 0);
    for (const char* name : {"folder.ogg", "pipe.ogg", "missing.ogg"})
        EXPECT_EQ(platform::OpenFile((folder.Path() / name).string(), "rb"), nullptr) << name;
    std::FILE* file = platform::OpenFile((folder.Path() / "song.ogg").string(), "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    file = platform::OpenFile((folder.Path() / "new.txt").string(), "wb");
    ASSERT_NE(file, nullptr) << "a file to write may be new";
    std::fclose(file);
}

TEST(FileSystem, LastWriteTimeOfAFile)
{
    TempFolder folder;
    const fs::path file = folder.WriteFile("sound.ogg", "x");
    SetLastWriteToY2k(file);
    // Preset to 1, so the failed call below is seen to reset time to 0.
    platform::FileTime time = 1;
    EXPECT_TRUE(platform::GetLastWriteTime(file.string(), time));
    EXPECT_EQ(time, kY2kFileTime);
    EXPECT_FALSE(platform::GetLastWriteTime((folder.Path() / "missing.ogg").string(), time));
    EXPECT_EQ(time, 0u);
}

TEST(FileSystem, MakesAndRemovesSingleEntries)
{
    TempFolder folder;
    const std::string sub = folder.Path().string() + "/sub";
    EXPECT_TRUE(platform::MakeFolder(sub, 0700));
    // Making a folder that already exists counts as failure.
    EXPECT_FALSE(platform::MakeFolder(sub, 0700));
    EXPECT_TRUE(platform::FolderExists(sub));
    EXPECT_FALSE(platform::FileExists(sub));
    // Masked with perms::all, so only the permission bits are compared: mode 0700 should leave the
    // owner with everything and group and others with nothing.
    EXPECT_EQ(fs::status(sub).permissions() & fs::perms::all, fs::perms::owner_all);

    folder.WriteFile("sub/file", "x");
    // The backslash separator is accepted here too.
    EXPECT_TRUE(platform::FileExists(sub + "\\file"));
    // RemoveEmptyFolder refuses a folder that still holds a file, so it never removes contents.
    EXPECT_FALSE(platform::RemoveEmptyFolder(sub));
    EXPECT_TRUE(platform::RemoveFile(sub + "/file"));
    EXPECT_FALSE(platform::RemoveFile(sub + "/file"));
    EXPECT_TRUE(platform::RemoveEmptyFolder(sub));
    EXPECT_FALSE(platform::FolderExists(sub));
}

class RemoveTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder.WriteFile("outside/keep.txt", "precious");
        mFolder.WriteFile("tree/a.txt", "");
        mFolder.WriteFile("tree/sub/deeper/b.txt", "");
        // These three links inside the tree point to a folder outside it, to a file outside it,
        // and to nothing at all.
        fs::create_directory_symlink(Outside(), Tree() / "sub" / "link-to-folder");
        fs::create_symlink(Outside() / "keep.txt", Tree() / "link-to-file");
        fs::create_symlink(Outside() / "gone", Tree() / "dangling");
    }

    fs::path Tree() const { return mFolder.Path() / "tree"; }
    fs::path Outside() const { return mFolder.Path() / "outside"; }

    TempFolder mFolder;
};

TEST_F(RemoveTreeTest, RemovesLinksButNeverWhatTheyPointTo)
{
    EXPECT_TRUE(platform::RemoveTree(Tree().string() + "/"));
    // symlink_status, so a link left at the tree's path would still count as existing.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Tree())));
    EXPECT_EQ(TempFolder::ReadFile(Outside() / "keep.txt"), "precious");
}

TEST_F(RemoveTreeTest, RefusesAPathThatIsItselfALink)
{
    const fs::path link = mFolder.Path() / "link";
    fs::create_directory_symlink(Outside(), link);
    // The path itself is a link to a folder, and RemoveTree must fail rather than follow it.
    EXPECT_FALSE(platform::RemoveTree(link.string()));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadFile(Outside() / "keep.txt"), "precious");
}

TEST_F(RemoveTreeTest, FailsOnAMissingFolderOrAFile)
{
    EXPECT_FALSE(platform::RemoveTree((mFolder.Path() / "missing").string()));
    EXPECT_FALSE(platform::RemoveTree((Outside() / "keep.txt").string()));
    EXPECT_TRUE(fs::exists(Outside() / "keep.txt"));
}

TEST_F(RemoveTreeTest, PathIsInsideResolvesDotsAndLinks)
{
    const std::string tree = Tree().string();
    struct Case { std::string path; bool inside; };
    const Case cases[] = {
        {tree, true},
        {tree + "/", true},
        {tree + "\\sub\\deeper", true},
        {tree + "/sub/../sub", true},
        {tree + "/sub/../..", false},
        {tree + "/sub/link-to-folder", false},  // a link out of the tree
        {tree + "/missing", false},
        {Outside().string(), false},
        {tree + "-sibling", false},
    };
    // The sibling must exist, so that its false result comes from comparing whole path parts:
    // "tree-sibling" begins with "tree" as text.
    fs::create_directory(tree + "-sibling");
    for (const Case& c : cases)
        EXPECT_EQ(platform::PathIsInside(c.path, tree), c.inside) << c.path;
}

TEST(ReplaceFile, WritesANewFileOrReplacesTheOldOneKeepingItWhenAsked)
{
    TempFolder folder;
    const std::string path = folder.Path().string() + "/caf\xE9.txt";
    const fs::path native = platform::NativePath(path);
    const std::string kept = path + ".bak";

    ASSERT_TRUE(platform::ReplaceFile(path, "first", kept));
    EXPECT_EQ(TempFolder::ReadFile(native), "first");
    // The first save has no old file, so nothing is kept.
    EXPECT_FALSE(fs::exists(platform::NativePath(kept))) << "there was no old file to keep";
    // The new file gets no group or other permission bits.
    EXPECT_EQ(fs::status(native).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    ASSERT_TRUE(platform::ReplaceFile(path, "second", kept));
    ASSERT_TRUE(platform::ReplaceFile(path, "third", kept));
    EXPECT_EQ(TempFolder::ReadFile(native), "third");
    // After three saves the kept copy holds the second text: each save keeps the file it replaces.
    EXPECT_EQ(TempFolder::ReadFile(platform::NativePath(kept)), "second");

    // With no kept name given, the earlier .bak stays as it was.
    ASSERT_TRUE(platform::ReplaceFile(path, "fourth"));
    EXPECT_EQ(TempFolder::ReadFile(platform::NativePath(kept)), "second");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2);
}

TEST(ReplaceFile, ChangesNothingWhenTheOldFileCannotBeKeptOrTheFolderIsMissing)
{
    TempFolder folder;
    const fs::path file = folder.WriteFile("profiles.xml", "old");
    // Keeping the old file fails because the .bak folder is missing, so the whole save fails and
    // profiles.xml keeps "old".
    EXPECT_FALSE(platform::ReplaceFile(file.string(), "new", folder.Path().string() + "/missing/profiles.bak"));
    EXPECT_EQ(TempFolder::ReadFile(file), "old");
    EXPECT_FALSE(platform::ReplaceFile(folder.Path().string() + "/missing/profiles.xml", "new"));
    // A single entry means no temporary was left by either failed call.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, SaysWhyTheStepThatFailedDid)
{
    TempFolder folder;
    const fs::path file = folder.WriteFile("profiles.xml", "old");
    std::error_code error;
    // {} gives no kept name; error receives the code from the step that failed.
    EXPECT_FALSE(platform::ReplaceFile(folder.Path().string() + "/missing/profiles.xml", "new", {}, &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // A path through a plain file as if it were a folder gives not_a_directory.
    EXPECT_FALSE(platform::ReplaceFile(file.string() + "/profiles.xml", "new", {}, &error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(platform::ReplaceFile(file.string(), "new", folder.Path().string() + "/missing/profiles.bak", &error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory) << "the old file could not be kept";
    EXPECT_EQ(TempFolder::ReadFile(file), "old");
}

// A save that failed after keeping the old file leaves the kept name as a
// second link to the file; the next save must still keep the old file, leave
// no temporary, and not take the rename of two names of one file for done.
TEST(ReplaceFile, KeepsTheOldFileUnderANameItAlreadyHas)
{
    TempFolder folder;
    const fs::path file = folder.WriteFile("profiles.xml", "old");
    const fs::path kept = folder.Path() / "profiles.xml.bak";
    // The kept name becomes a second hard link to the same file, as a save that failed after
    // keeping would leave it.
    fs::create_hard_link(file, kept);

    ASSERT_TRUE(platform::ReplaceFile(file.string(), "new", kept.string()));
    EXPECT_EQ(TempFolder::ReadFile(file), "new");
    // The kept name still reads "old", so the new text did not go into the shared file: the old
    // file was kept and profiles.xml replaced.
    EXPECT_EQ(TempFolder::ReadFile(kept), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 2)
        << "no temporary is left behind";
}

TEST(ReplaceFile, ATemporaryIsStaleOnlyWhenItBelongsToTheFileOrACopyKeptBesideIt)
{
    TempFolder folder;
    // A stale temporary is a dot, then the file's name (or that name with a suffix such as ".bak"
    // or ".damaged12"), then a dot and six letters or digits.
    const std::vector<std::string> stale = {".profiles.xml.a1B2c3", ".profiles.xml.bak.Zz9Yy8",
                                            ".profiles.xml.damaged12.q1w2e3"};
    const std::vector<std::string> others = {"profiles.xml",     "profiles.xml.bak",     ".profiles.xml",
                                             ".profiles.xml.ab", ".profiles.xmlx.a1b2c3", ".settings.txt.a1B2c3"};
    for (const std::vector<std::string>& names : {stale, others})
        for (const std::string& name : names)
            folder.WriteFile(name, "contents");
    // "folder" is six letters, so this name fits the pattern, yet as a directory it must be left
    // alone.
    fs::create_directory(folder.Path() / ".profiles.xml.folder");

    platform::RemoveStaleTemporaries(folder.Path() / "profiles.xml");
    for (const std::string& name : stale)
        EXPECT_FALSE(fs::exists(folder.Path() / name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(folder.Path() / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder.Path() / ".profiles.xml.folder"));
}

namespace {

fs::perms Permissions(const fs::path& path)
{
    // symlink_status reads a link's own bits rather than its target's, and the mask drops
    // everything but the permission bits.
    return fs::symlink_status(path).permissions() & fs::perms::all;
}

} // namespace

TEST(PrivateFileTest, WritesAFileOfTheUsersOwnReplacingOrAppending)
{
    TempFolder folder;
    const fs::path fresh = folder.Path() / "fresh.txt";
    ASSERT_TRUE(platform::WritePrivateFile(fresh.string(), "one\n", false));
    // A new private file is readable and writable by its owner only.
    EXPECT_EQ(Permissions(fresh), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(platform::WritePrivateFile(fresh.string(), "two\n", true));
    // true appends, so the second write adds to the first.
    EXPECT_EQ(TempFolder::ReadFile(fresh), "one\ntwo\n");

    // An earlier file that everyone could read is replaced and closed to them.
    const fs::path open = folder.WriteFile("open.txt", "a longer earlier text\n");
    fs::permissions(open, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    // The earlier text is longer than the new one, so reading exactly "new\n" shows the file was
    // truncated and not overwritten in place.
    ASSERT_TRUE(platform::WritePrivateFile(open.string(), "new\n", false));
    EXPECT_EQ(TempFolder::ReadFile(open), "new\n");
    EXPECT_EQ(Permissions(open), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(PrivateFileTest, NeverWritesThroughALinkOrIntoAnythingButAPlainFile)
{
    TempFolder folder;
    const fs::path target = folder.WriteFile("target.txt", "keep me\n");
    fs::create_symlink(target, folder.Path() / "symbolic.txt");
    fs::create_hard_link(target, folder.Path() / "hard.txt");
    fs::create_directory(folder.Path() / "folder.txt");

    for (const char* name : {"symbolic.txt", "hard.txt", "folder.txt"}) {
        for (const bool append : {false, true}) {
            SCOPED_TRACE(std::string(name) + (append ? " appended" : " replaced"));
            // Each kind is refused in both modes: a symbolic link, a second hard link to a file,
            // and a folder.
            EXPECT_FALSE(platform::WritePrivateFile((folder.Path() / name).string(), "intruder\n", append));
        }
    }
    // The target still holds its text, so neither link was written through.
    EXPECT_EQ(TempFolder::ReadFile(target), "keep me\n");
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "symbolic.txt"));
}
