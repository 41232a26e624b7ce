/*
 * Tests a store that keeps registry-style keys with DWORD and string values in a text file under a
 * temporary folder. Values are read back through a fresh store on the same folder, so every check
 * passes through the file. Further cases cover texts that need escaping, and damaged files that
 * are read as far as they are good and copied aside before the first write. Others cover a file
 * that cannot be opened and is left alone, leftover temporaries being removed, and concurrent
 * writers losing no value.
 */
#include "platform/SettingsStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using testing_support::TempFolder;

constexpr const char* kKey = "SOFTWARE\\Kovatro\\Plenova";

class SettingsStoreTest : public ::testing::Test {
protected:
    std::filesystem::path Folder() const { return mTemp.Path() / "Kovatro" / "Plenova"; }

    // A new store per read means the value must have reached the file. A failed read leaves the
    // output untouched, so the fallback comes back.
    uint32_t DWordOr(std::string_view name, uint32_t fallback) const
    {
        uint32_t value = fallback;
        SettingsStore(Folder()).ReadDWord(kKey, name, value);
        return value;
    }

    // mStore is built from Folder(), which uses mTemp, so mTemp must stay declared first.
    TempFolder mTemp;
    SettingsStore mStore{Folder()};
};

TEST_F(SettingsStoreTest, NumbersAndStringsComeBackAsWritten)
{
    ASSERT_TRUE(mStore.WriteDWord(kKey, "MusicVolume", 85));
    ASSERT_TRUE(mStore.WriteDWord(kKey, "PreferredX", static_cast<uint32_t>(-1)));
    ASSERT_TRUE(mStore.WriteString(kKey, "Vero3D\\RuntimeError", "Present: device lost"));

    SettingsStore reopened(Folder());
    uint32_t number = 0;
    ASSERT_TRUE(reopened.ReadDWord(kKey, "MusicVolume", number));
    EXPECT_EQ(number, 85u);
    // Keys and names match regardless of case, and a trailing backslash is ignored.
    ASSERT_TRUE(reopened.ReadDWord("software\\kovatro\\plenova\\", "musicvolume", number));
    EXPECT_EQ(number, 85u);
    ASSERT_TRUE(reopened.ReadDWord(kKey, "PreferredX", number));
    EXPECT_EQ(static_cast<int32_t>(number), -1);
    std::string text;
    // A backslash in a value name splits off a subkey: the part before it joins the key, and the
    // rest is the name.
    ASSERT_TRUE(reopened.ReadString(std::string(kKey) + "\\Vero3D", "RuntimeError", text));
    EXPECT_EQ(text, "Present: device lost");
}

TEST_F(SettingsStoreTest, MissingValuesAndValuesOfTheOtherTypeReadAsNothing)
{
    ASSERT_TRUE(mStore.WriteString(kKey, "MusicVolume", "85"));
    uint32_t number = 7;
    // A string value does not read as a DWORD, and every failed read leaves number at 7.
    EXPECT_FALSE(mStore.ReadDWord(kKey, "MusicVolume", number));
    EXPECT_FALSE(mStore.ReadDWord(kKey, "SfxVolume", number));
    EXPECT_FALSE(mStore.ReadDWord("SOFTWARE\\Other", "MusicVolume", number));
    EXPECT_EQ(number, 7u);
    ASSERT_TRUE(mStore.WriteDWord(kKey, "Muted", 0));
    std::string text = "kept";
    EXPECT_FALSE(mStore.ReadString(kKey, "Muted", text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(DWordOr("Muted", 5), 0u);
}

TEST_F(SettingsStoreTest, EmptyKeyGivesNoAccess)
{
    EXPECT_FALSE(mStore.WriteDWord("", "InProgress", 1));
    // A lone separator counts as an empty key, and these refused writes create no file.
    EXPECT_FALSE(mStore.WriteDWord("\\", "InProgress", 1));
    EXPECT_FALSE(std::filesystem::exists(mStore.FilePath()));
    uint32_t number = 0;
    EXPECT_FALSE(mStore.ReadDWord("", "InProgress", number));
}

TEST_F(SettingsStoreTest, NoNameOrTextCanBreakTheFile)
{
    // Each text serves as a subkey, a value name and a string value, and with # appended it also
    // names a DWORD.
    const std::string awkward[] = {
        "", "a=b", "[Section]", "line\nbreak", "100%", "# not a comment", " padded ", "caf\xE9",
        std::string("nul\0byte", 8), "back\\slash=]",
    };
    for (const std::string& text : awkward) {
        const std::string key = std::string(kKey) + "\\" + text;
        ASSERT_TRUE(mStore.WriteString(key, text, text));
        ASSERT_TRUE(mStore.WriteDWord(key, text + "#", 42));
    }
    SettingsStore reopened(Folder());
    for (const std::string& text : awkward) {
        SCOPED_TRACE(text);
        const std::string key = std::string(kKey) + "\\" + text;
        std::string read;
        uint32_t number = 0;
        EXPECT_TRUE(reopened.ReadString(key, text, read));
        EXPECT_EQ(read, text);
        EXPECT_TRUE(reopened.ReadDWord(key, text + "#", number));
        EXPECT_EQ(number, 42u);
    }
}

struct DamageCase {
    const char* name;
    std::string contents;
    uint32_t musicVolume; // as read; 85 when the file gives none
    uint32_t sfxVolume;   // likewise
    bool damaged;         // a copy is kept before the first write
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const DamageCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string kGoodStart = "[SOFTWARE\\Kovatro\\Plenova]\nMusicVolume=dword:50\n";

class SettingsDamageTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// The file is planted raw and read before and after one write. A .damaged copy holding the
// original bytes must exist exactly when the case is marked damaged.
TEST_P(SettingsDamageTest, GoodLinesAreReadAndTheFileIsKeptBeforeItIsWritten)
{
    const DamageCase& c = GetParam();
    std::filesystem::create_directories(Folder());
    mTemp.WriteFile(std::filesystem::relative(mStore.FilePath(), mTemp.Path()), c.contents);
    EXPECT_EQ(DWordOr("MusicVolume", 85), c.musicVolume);
    EXPECT_EQ(DWordOr("SfxVolume", 85), c.sfxVolume);

    ASSERT_TRUE(mStore.WriteDWord(kKey, "InProgress", 1));

    EXPECT_EQ(DWordOr("InProgress", 0), 1u);
    EXPECT_EQ(DWordOr("MusicVolume", 85), c.musicVolume);
    EXPECT_EQ(DWordOr("SfxVolume", 85), c.sfxVolume);
    const std::filesystem::path copy = mStore.FilePath().string() + ".damaged";
    EXPECT_EQ(std::filesystem::exists(copy), c.damaged);
    if (c.damaged) {
        EXPECT_EQ(TempFolder::ReadFile(copy), c.contents);
    }
}

// CutOff's last line has no newline and counts as damage, so SfxVolume falls back to 85.
// NumberTooLarge is 2^32, one past the DWORD range. Only WindowsLineEnds, with CRLF endings and a
// # comment line, is undamaged.
INSTANTIATE_TEST_SUITE_P(
    Damages, SettingsDamageTest,
    ::testing::Values(DamageCase{"StrayLine", kGoodStart + "this is not a setting\nSfxVolume=dword:7\n", 50, 7, true},
                      DamageCase{"CutOff", kGoodStart + "SfxVolume=dword:4", 50, 85, true},
                      DamageCase{"BadEscape", kGoodStart + "Name=string:%G1\nSfxVolume=dword:7\n", 50, 7, true},
                      DamageCase{"NumberTooLarge", kGoodStart + "SfxVolume=dword:4294967296\n", 50, 85, true},
                      DamageCase{"UnknownType", kGoodStart + "SfxVolume=qword:1\n", 50, 85, true},
                      DamageCase{"ValueOutsideAKey", "MusicVolume=dword:50\n", 85, 85, true},
                      // Values under a key that cannot be read belong to no key that can.
                      DamageCase{"DamagedKey", kGoodStart + "[Bad%G1]\nSfxVolume=dword:7\n", 50, 85, true},
                      DamageCase{"BinaryNoise", std::string("\x89PNG\r\n\x1A\n\0\0", 10), 85, 85, true},
                      DamageCase{"WindowsLineEnds",
                                 "# Plenova user settings\r\n[SOFTWARE\\Kovatro\\Plenova]\r\nMusicVolume=dword:50\r\n"
                                 "SfxVolume=dword:7\r\n",
                                 50, 7, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, ALaterDamageKeepsTheEarlierCopy)
{
    const std::filesystem::path file = std::filesystem::relative(mStore.FilePath(), mTemp.Path());
    std::filesystem::create_directories(Folder());
    mTemp.WriteFile(file, kGoodStart + "first damage\n");
    ASSERT_TRUE(mStore.WriteDWord(kKey, "InProgress", 1));
    mTemp.WriteFile(file, kGoodStart + "second damage\n");
    ASSERT_TRUE(mStore.WriteDWord(kKey, "InProgress", 0));

    // A second damage does not overwrite the first copy; it goes to .damaged1.
    EXPECT_EQ(TempFolder::ReadFile(mStore.FilePath().string() + ".damaged"), kGoodStart + "first damage\n");
    EXPECT_EQ(TempFolder::ReadFile(mStore.FilePath().string() + ".damaged1"), kGoodStart + "second damage\n");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced)
{
    std::filesystem::create_directories(Folder());
    // The link names itself, so opening it loops. The write then fails, the link stays, and
    // nothing reads back.
    std::filesystem::create_symlink(SettingsStore::kFileName, mStore.FilePath()); // a loop: no opening it

    EXPECT_FALSE(mStore.WriteDWord(kKey, "InProgress", 1));

    EXPECT_TRUE(std::filesystem::is_symlink(mStore.FilePath()));
    EXPECT_EQ(DWordOr("InProgress", 0), 0u);
}

TEST_F(SettingsStoreTest, AWriterKilledMidwayLeavesNoTemporaryForEver)
{
    std::filesystem::create_directories(Folder());
    // The replacing file, and the copy of a damaged file being kept aside.
    const std::string file = SettingsStore::kFileName;
    for (const std::string& stale : {"." + file + ".a1B2c3", "." + file + ".damaged.x9Y8z7"})
        mTemp.WriteFile(std::filesystem::relative(Folder() / stale, mTemp.Path()), "half a file");

    // One successful write must remove leftovers named like the store's dot-prefixed temporaries.
    ASSERT_TRUE(mStore.WriteDWord(kKey, "DataVersion", 1));

    for (const std::string& stale : {"." + file + ".a1B2c3", "." + file + ".damaged.x9Y8z7"})
        EXPECT_FALSE(std::filesystem::exists(Folder() / stale)) << stale;
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFilesBehind)
{
    for (uint32_t i = 0; i < 5; ++i)
        ASSERT_TRUE(mStore.WriteDWord(kKey, "DataVersion", i));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{SettingsStore::kFileName});
}

TEST_F(SettingsStoreTest, TwoThreadsWritingLoseNothing)
{
    constexpr uint32_t kWrites = 40;
    // Each thread writes 40 names of its own through its own store. All 80 reading back shows each
    // write merges with the file's latest contents.
    auto writer = [this](std::string prefix) {
        SettingsStore store(Folder());
        for (uint32_t i = 0; i < kWrites; ++i)
            EXPECT_TRUE(store.WriteDWord(kKey, prefix + std::to_string(i), i));
    };
    std::thread main(writer, "Main");
    std::thread loader(writer, "Loader");
    main.join();
    loader.join();
    for (uint32_t i = 0; i < kWrites; ++i) {
        EXPECT_EQ(DWordOr("Main" + std::to_string(i), 999), i);
        EXPECT_EQ(DWordOr("Loader" + std::to_string(i), 999), i);
    }
}

TEST_F(SettingsStoreTest, TwoProcessesWritingLoseNothing)
{
    constexpr uint32_t kWrites = 60;
    std::filesystem::create_directories(Folder());
    auto startWriter = [this](const std::string& prefix) {
        // The parent gets the child's pid. The child writes 60 values and leaves by _exit, with 0
        // only if every write succeeded, so no atexit handlers or static destructors run in it.
        const pid_t child = fork();
        if (child != 0)
            return child;
        SettingsStore store(Folder());
        bool allWritten = true;
        for (uint32_t i = 0; i < kWrites; ++i)
            allWritten = store.WriteDWord(kKey, prefix + std::to_string(i), i) && allWritten;
        _exit(allWritten ? 0 : 1);
    };
    const pid_t first = startWriter("First");
    const pid_t second = startWriter("Second");
    for (const pid_t child : {first, second}) {
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (uint32_t i = 0; i < kWrites; ++i) {
        EXPECT_EQ(DWordOr("First" + std::to_string(i), 999), i);
        EXPECT_EQ(DWordOr("Second" + std::to_string(i), 999), i);
    }
}

} // namespace
} // namespace platform
