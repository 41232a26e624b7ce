/*
 * Tests the pack reader. A pack built by MakePakImage is added to a PakInterface, which then
 * answers file calls by name from the pack first and from disk otherwise. Names are normalised
 * before matching, and damaged or unreadable packs are refused with a message naming the pack and
 * the fault. The read calls are checked step by step on pack and disk handles alike. The first
 * live PakInterface is published to the free Pak functions until it is destroyed, and wildcard
 * searches list matching pack entries in key order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "resources/PakClient.h"
#include "resources/PakInterface.h"
#include "resources/PakName.h"
#include "tests/resources/PakImage.h"
#include "tests/resources/WorkingFolderTest.h"
#include "tests/support/FolderNames.h"
#include "tests/support/TempFolder.h"

using testing_support::MakePakImage;
using testing_support::TempFolder;

namespace {

class PakTest : public testing_support::WorkingFolderTest {
protected:
    // Reads the whole file in 64-byte chunks until FRead returns zero, and returns "<missing>"
    // when FOpen fails, so a missing file is told apart from an empty one.
    std::string ReadAll(PakInterfaceBase& pak, const std::string& name)
    {
        PakFile* file = pak.FOpen(name, "rb");
        if (!file)
            return "<missing>";
        std::string text;
        char buffer[64];
        while (std::size_t count = pak.FRead(buffer, 1, sizeof buffer, file))
            text.append(buffer, count);
        pak.FClose(file);
        return text;
    }
};

TEST_F(PakTest, NamesMatchWithoutRegardToCaseOrSeparator)
{
    mFolder.WriteFile("main.pak", MakePakImage({{"images\\foo.png", "FOO"}}));
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    // Case, either separator, doubled separators, "..", and a full path through the working folder
    // all normalise to the one stored name.
    const std::string names[] = {"Images/Foo.PNG", "images\\foo.png", "IMAGES//foo.png", "images/../images/foo.png",
                                 mFolder.Slashed() + "images/foo.png"};
    for (const std::string& name : names)
        EXPECT_EQ(ReadAll(pak, name), "FOO") << name;
}

TEST(PakNameTest, Normalises)
{
    struct Case {
        const char* name;
        const char* expected;
    };
    // Normalising upper-cases, turns slashes into backslashes and folds doubled ones. It removes a
    // name together with the ".." after it, but keeps a leading "..", a leading "." and a "." in
    // the middle.
    const Case cases[] = {
        {"a/b\\c.txt", "A\\B\\C.TXT"},
        {"a//b", "A\\B"},
        {"x/a/../b", "X\\B"},
        {"a/../b", "B"},
        {"/a/../b", "\\B"},
        {"../x", "..\\X"},
        {"./x", ".\\X"},
        {"a/./b.c.d", "A\\.\\B.C.D"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePakName(c.name), c.expected) << c.name;
    // Names longer than 255 characters are cut to 255.
    EXPECT_EQ(NormalizePakName(std::string(300, 'a')).size(), 255u);
}

TEST_F(PakTest, PackIsReadBeforeDiskAndWritesGoToDisk)
{
    mFolder.WriteFile("main.pak", MakePakImage({{"data\\x.txt", "packed"}}));
    mFolder.WriteFile("data/x.txt", "on disk");
    mFolder.WriteFile("data/y.txt", "only on disk");
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    EXPECT_EQ(ReadAll(pak, "data/x.txt"), "packed");
    EXPECT_EQ(ReadAll(pak, "data\\y.txt"), "only on disk");
    EXPECT_EQ(ReadAll(pak, "data/none.txt"), "<missing>");

    // Opening for writing bypasses the pack: the handle has no entry and truncates the disk file,
    // while reads still serve the packed copy.
    PakFile* written = pak.FOpen("data/x.txt", "w");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->entry, nullptr);
    pak.FClose(written);
    EXPECT_EQ(TempFolder::ReadFile(mFolder.Path() / "data/x.txt"), "");
    EXPECT_EQ(ReadAll(pak, "data/x.txt"), "packed");
}

TEST_F(PakTest, LaterEntryOfTheSameNameIsServed)
{
    // Both entries normalise to the same key, and the one later in the directory wins.
    mFolder.WriteFile("main.pak", MakePakImage({{"a.txt", "first"}, {"A.TXT", "second"}}));
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    EXPECT_EQ(ReadAll(pak, "a.txt"), "second");
}

// A pack that cannot be trusted is refused whole; its names come from disk,
// and the problem names the pack and what is wrong with it.
TEST_F(PakTest, DamagedOrForeignPacksAreRefusedAndSayWhy)
{
    std::string good = MakePakImage({{"a.txt", "packed contents"}, {"b.txt", "more"}});
    std::string version1 = good;
    version1[4] = static_cast<char>(version1[4] ^ 1);
    const std::string pak = (mFolder.Path() / "main.pak").string();
    struct Case {
        const char* title;
        std::string image;
        std::string problem;
    };
    // Each cut length ends inside a different part of the directory or of the contents; entries
    // are counted from 1 in the message.
    const Case cases[] = {
        {"version 1", version1, "The pack " + pak + " is damaged: it is a pack of version 1; only version 0 can be read"},
        {"foreign magic", std::string(good).replace(0, 1, "Z"),
         "The pack " + pak + " is damaged: it does not begin with the pack mark"},
        {"header cut", good.substr(0, 6),
         "The pack " + pak + " is damaged: it is 6 bytes long, too short for the pack header"},
        {"cut inside a name", good.substr(0, 12), "The pack " + pak + " is damaged: its directory breaks off in entry 1"},
        {"cut inside a size", good.substr(0, 8 + 2 + 5 + 2),
         "The pack " + pak + " is damaged: its directory breaks off in entry 1"},
        {"cut in the second entry", good.substr(0, 8 + 2 + 5 + 12 + 3),
         "The pack " + pak + " is damaged: its directory breaks off in entry 2"},
        {"contents cut", good.substr(0, good.size() - 1),
         "The pack " + pak + " is damaged: the contents of \"b.txt\" run past its end: it is cut short"},
        {"empty", "", "Can't open the pack " + pak + ": it is empty"},
    };
    mFolder.WriteFile("a.txt", "on disk");
    // Each refused pack leaves the interface with no entries, so a.txt is read from disk.
    for (const Case& c : cases) {
        mFolder.WriteFile("main.pak", c.image);
        PakInterface pak;
        std::string problem;
        EXPECT_FALSE(pak.AddPakFile("main.pak", &problem)) << c.title;
        EXPECT_EQ(problem, c.problem) << c.title;
        EXPECT_EQ(ReadAll(pak, "a.txt"), "on disk") << c.title;
    }
    // A missing file and a folder with the pack's name are both refused, and the message carries
    // the full path.
    std::filesystem::create_directories(mFolder.Path() / "folder.pak");
    for (const auto& [name, reason] : {std::pair{"no-such.pak", "there is no such file"},
                                       std::pair{"folder.pak", "it is not a file"}}) {
        PakInterface pak;
        std::string problem;
        EXPECT_FALSE(pak.AddPakFile(name, &problem));
        EXPECT_EQ(problem, "Can't open the pack " + (mFolder.Path() / name).string() + ": " + reason);
    }
}

// The pack in the game's folder, of any name.
class PakInNamedFolderTest : public PakTest, public testing::WithParamInterface<testing_support::FolderName> {
protected:
    // Creates the parameter's folder inside the working folder and enters it, so "main.pak" is
    // opened from there; the base class's TearDown restores the folder that was current before the
    // test.
    void SetUp() override
    {
        PakTest::SetUp();
        std::filesystem::create_directories(GetParam().name);
        std::filesystem::current_path(GetParam().name);
    }
};

TEST_P(PakInNamedFolderTest, ADamagedPackIsNamedWithItsFolderAndWhatIsWrong)
{
    std::string image = MakePakImage({{"fonts\\bold2.png", "glyphs"}});
    // Dropping the last byte cuts the only file's contents short.
    image.pop_back();
    mFolder.WriteFile(GetParam().name + "/main.pak", image);
    PakInterface pak;
    std::string problem;
    EXPECT_FALSE(pak.AddPakFile("main.pak", &problem));
    // The message shows the folder in the parameter's shown form, which follows the working
    // folder's slashed path.
    EXPECT_EQ(problem, "The pack " + mFolder.Slashed() + GetParam().shown + "/main.pak is damaged: the contents of " +
                           "\"fonts\\bold2.png\" run past its end: it is cut short");
}

// The program names the folder in its own 8-bit form: the pack opens by that
// name, and a name inside the folder is looked up in the pack.
TEST_P(PakInNamedFolderTest, APackNamedInFullIsReadAndServesTheNamesInsideItsFolder)
{
    mFolder.WriteFile(GetParam().name + "/main.pak", MakePakImage({{"images\\foo.png", "FOO"}}));
    // PathFromNative gives the working folder in the program's 8-bit form, so both the pack name
    // and the file name are full paths through it.
    const std::string folder = platform::PathFromNative(std::filesystem::current_path().string());
    PakInterface pak;
    std::string problem;
    ASSERT_TRUE(pak.AddPakFile(folder + "/main.pak", &problem)) << problem;
    EXPECT_EQ(ReadAll(pak, folder + "/images/foo.png"), "FOO");
}

INSTANTIATE_TEST_SUITE_P(PakInterface, PakInNamedFolderTest, testing::ValuesIn(testing_support::kFolderNames),
                         [](const auto& info) { return std::string(info.param.script); });

TEST_F(PakTest, DirectoryWithoutClosingByteEndsAtEndOfFile)
{
    // With no closing byte after the directory, the reader takes the end of the file as the
    // directory's end; the one empty entry still opens and gives -1 at once.
    std::string image = MakePakImage({{"empty.txt", ""}});
    image.pop_back();  // the closing byte
    mFolder.WriteFile("main.pak", image);
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    PakFile* file = pak.FOpen("empty.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(pak.FGetC(file), -1);
    pak.FClose(file);
}

// One step of a read script and what it gives: "result@position".
using Step = std::function<std::string(PakInterfaceBase&, PakFile*)>;

// The buffer gets one spare byte so that a zero-sized read still has valid memory; the step
// reports the element count FRead returns.
Step Read(std::size_t elementSize, std::size_t count)
{
    return [=](PakInterfaceBase& pak, PakFile* file) {
        std::vector<char> buffer(elementSize * count + 1);
        return std::to_string(pak.FRead(buffer.data(), elementSize, count, file));
    };
}
Step GetC()
{
    return [](PakInterfaceBase& pak, PakFile* file) { return std::to_string(pak.FGetC(file)); };
}
Step UnGet(int c)
{
    return [=](PakInterfaceBase& pak, PakFile* file) { return std::to_string(pak.UnGetC(c, file)); };
}
// The buffer starts as "untouched" so that a null return also shows whether FGetS wrote into it.
Step GetS(int size)
{
    return [=](PakInterfaceBase& pak, PakFile* file) {
        char buffer[32] = "untouched";
        const char* line = pak.FGetS(buffer, size, file);
        return line ? "'" + std::string(line) + "'" : std::string("null:") + buffer;
    };
}
Step Seek(long offset, int origin)
{
    return [=](PakInterfaceBase& pak, PakFile* file) {
        return std::to_string(pak.FSeek(file, offset, origin));
    };
}
Step Eof()
{
    return [](PakInterfaceBase& pak, PakFile* file) { return std::to_string(pak.FEof(file) != 0); };
}

struct ReadCase {
    const char* title;
    std::string contents;
    std::vector<Step> steps;
    std::string expected;
    bool alsoOnDisk;  // disk files follow the runtime library except for UnGetC
};

// Joins each step's result with the FTell position after it, giving a space-separated transcript
// such as "97@1 10@3".
std::string RunSteps(PakInterfaceBase& pak, PakFile* file, const std::vector<Step>& steps)
{
    std::string transcript;
    for (const Step& step : steps) {
        std::string result = step(pak, file);
        transcript += (transcript.empty() ? "" : " ") + result + "@" + std::to_string(pak.FTell(file));
    }
    return transcript;
}

TEST_F(PakTest, ReadOperations)
{
    // In the first case six bytes fill one 4-byte element but not a second, so FRead returns 1
    // while the position moves to 6. Cases marked false behave differently on disk: the pack's
    // FGetC and FGetS drop carriage returns, FEof is set as soon as the position reaches the size,
    // and seeks clamp into the file. For example, -5 from the start gives 0, 10 from the end gives
    // 6, and an unknown origin 7 leaves the position at 4. UnGetC steps back one and returns the
    // value given, yet the next read gives the file's own byte.
    const ReadCase cases[] = {
        {"read of whole elements", "abcdef", {Read(4, 10)}, "1@6", true},
        {"read of nothing", "abcdef", {Read(0, 5)}, "0@0", true},
        {"getc skips carriage returns", "a\r\nb", {GetC(), GetC(), GetC(), GetC()}, "97@1 10@3 98@4 -1@4", false},
        {"read keeps carriage returns", "a\r\nb", {Read(1, 10)}, "4@4", true},
        {"gets stops at size", "abcdef", {GetS(4)}, "'abc'@3", true},
        {"gets drops carriage returns", "\r\n", {GetS(10), GetS(10)}, "'\n'@2 null:untouched@2", false},
        {"gets stops after line feed", "ab\ncd", {GetS(10), GetS(10)}, "'ab\n'@3 'cd'@5", true},
        {"seek clamps", "abcdef", {Seek(-5, SEEK_SET), Seek(10, SEEK_END), Seek(-2, SEEK_CUR), Seek(1, 7)},
         "0@0 0@6 0@4 0@4", false},
        {"seek within the file", "abcdef", {Seek(2, SEEK_SET), Seek(1, SEEK_CUR), GetC(), Seek(-1, SEEK_END), GetC()},
         "0@2 0@3 100@4 0@5 102@6", true},
        {"unget steps back and keeps the byte", "abc", {GetC(), GetC(), UnGet('x'), UnGet('y'), Read(1, 3)},
         "97@1 98@2 120@1 121@0 3@3", true},
        {"unget at the start stays there", "abc", {UnGet('x'), GetC()}, "120@0 97@1", true},
        {"end of file", "ab", {Eof(), Read(1, 2), Eof()}, "0@0 2@2 1@2", false},
    };
    // An empty data.bin on disk means that reading the case's contents shows the pack copy was
    // served.
    mFolder.WriteFile("data.bin", "");
    for (const ReadCase& c : cases) {
        mFolder.WriteFile("main.pak", MakePakImage({{"data.bin", c.contents}}));
        mFolder.WriteFile("disk.bin", c.contents);
        PakInterface pak;
        ASSERT_TRUE(pak.AddPakFile("main.pak"));
        for (const char* name : {"data.bin", "disk.bin"}) {
            if (std::string(name) == "disk.bin" && !c.alsoOnDisk)
                continue;
            PakFile* file = pak.FOpen(name, "rb");
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(RunSteps(pak, file, c.steps), c.expected) << c.title << " from " << name;
            pak.FClose(file);
        }
    }
}

TEST_F(PakTest, DiskUnGetCGivesBackTheFileByteWithoutAnInterface)
{
    // The disk stream must give back the file's byte, as the pack does,
    // not the value handed to UnGetC.
    mFolder.WriteFile("disk.bin", "abc");
    // No PakInterface is live here, so the free functions give a plain disk stream.
    PakFile* file = PakFOpen("disk.bin", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(PakFGetC(file), 'a');
    EXPECT_EQ(PakUnGetC('z', file), 'z');
    EXPECT_EQ(PakFGetC(file), 'a');
    PakFClose(file);
}

TEST_F(PakTest, FirstInterfaceIsPublishedUntilItIsDeleted)
{
    mFolder.WriteFile("main.pak", MakePakImage({{"a.txt", "packed"}}));
    mFolder.WriteFile("a.txt", "on disk");
    auto first = std::make_unique<PakInterface>();
    ASSERT_TRUE(first->AddPakFile("main.pak"));
    PakInterface second;
    // second is built while first is live and is not published.
    EXPECT_EQ(FindPakInterface(), first.get());

    // The upper-case name still matches, through the published interface's normalising.
    PakFile* file = PakFOpen("A.TXT", "rb");
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(PakFRead(buffer, 1, sizeof buffer, file), 6u);
    EXPECT_STREQ(buffer, "packed");
    EXPECT_NE(PakFEof(file), 0);
    PakFClose(file);

    // Destroying the published interface unpublishes it; the free functions then open from disk,
    // giving a handle with no entry.
    first.reset();
    EXPECT_EQ(FindPakInterface(), nullptr);
    file = PakFOpen("a.txt", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->entry, nullptr);
    PakFClose(file);
}

TEST_F(PakTest, PackSearchComesBeforeDiskInKeyOrder)
{
    mFolder.WriteFile("main.pak", MakePakImage({{"sounds\\b.ogg", "bb"}, {"sounds\\A.wav", "a"},
                                                {"images\\c.png", "c"}}));
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile("main.pak"));
    PakFindData found;
    // The wildcard search lists only the pack entries under sounds, sorted by normalised key, so
    // A.wav comes before b.ogg although it was stored second. Each name keeps its stored case and
    // drops its folder.
    PakSearch* search = pak.FindFirstFile("sounds/*.*", found);
    ASSERT_NE(search, nullptr);
    std::vector<std::string> names{found.fileName};
    EXPECT_EQ(found.size, 1u);
    EXPECT_EQ(found.attributes, 0u);
    while (pak.FindNextFile(search, found))
        names.push_back(found.fileName);
    EXPECT_TRUE(pak.FindClose(search));
    EXPECT_EQ(names, (std::vector<std::string>{"A.wav", "b.ogg"}));

    EXPECT_EQ(pak.FindFirstFile("sounds\\A.wav", found), nullptr) << "no star: disk only";
}

TEST(PakPatternTest, Matches)
{
    struct Case {
        const char* key;
        const char* pattern;
        bool matches;
    };
    // Only a pattern holding a star matches: "*" and "*.*" take any name in that folder, and
    // "*.WAV" needs that ending. A star-free exact name never matches, and "S" fails against
    // "S*.WAV" because it lacks the ending.
    const Case cases[] = {
        {"SOUNDS\\A.WAV", "SOUNDS\\*.*", true},   {"SOUNDS\\A.WAV", "SOUNDS\\*", true},
        {"SOUNDS\\A.WAV", "SOUNDS\\*.WAV", true}, {"SOUNDS\\A.OGG", "SOUNDS\\*.WAV", false},
        {"IMAGES\\A.WAV", "SOUNDS\\*", false},    {"S", "S*.WAV", false},
        {"SOUNDS\\A.WAV", "SOUNDS\\A.WAV", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PakPatternMatches(c.key, c.pattern), c.matches) << c.key << " ~ " << c.pattern;
}

} // namespace
