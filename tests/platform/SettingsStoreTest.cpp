#include "platform/SettingsStore.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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

    uint32_t DWordOr(std::string_view name, uint32_t fallback) const
    {
        uint32_t value = fallback;
        SettingsStore(Folder()).ReadDWord(kKey, name, value);
        return value;
    }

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
    ASSERT_TRUE(reopened.ReadDWord("software\\kovatro\\plenova\\", "musicvolume", number));
    EXPECT_EQ(number, 85u);
    ASSERT_TRUE(reopened.ReadDWord(kKey, "PreferredX", number));
    EXPECT_EQ(static_cast<int32_t>(number), -1);
    std::string text;
    ASSERT_TRUE(reopened.ReadString(std::string(kKey) + "\\Vero3D", "RuntimeError", text));
    EXPECT_EQ(text, "Present: device lost");
}

TEST_F(SettingsStoreTest, MissingValuesAndValuesOfTheOtherTypeReadAsNothing)
{
    ASSERT_TRUE(mStore.WriteString(kKey, "MusicVolume", "85"));
    uint32_t number = 7;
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
    EXPECT_FALSE(mStore.WriteDWord("\\", "InProgress", 1));
    EXPECT_FALSE(std::filesystem::exists(mStore.FilePath()));
    uint32_t number = 0;
    EXPECT_FALSE(mStore.ReadDWord("", "InProgress", number));
}

TEST_F(SettingsStoreTest, NoNameOrTextCanBreakTheFile)
{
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

TEST_F(SettingsStoreTest, DamagedFileGivesDefaultsAndIsReplacedAtTheNextWrite)
{
    const std::string header = "[SOFTWARE\\Kovatro\\Plenova]\nMusicVolume=dword:50\n";
    const struct {
        const char* name;
        std::string contents;
    } damages[] = {
        {"stray line", header + "this is not a setting\n"},
        {"cut off", header + "SfxVolume=dword:4"},
        {"bad escape", header + "Name=string:%G1\n"},
        {"number too large", header + "SfxVolume=dword:4294967296\n"},
        {"unknown type", header + "SfxVolume=qword:1\n"},
        {"value outside a key", "MusicVolume=dword:50\n"},
        {"binary noise", std::string("\x89PNG\r\n\x1A\n\0\0", 10)},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::filesystem::create_directories(Folder());
        mTemp.WriteFile(std::filesystem::relative(mStore.FilePath(), mTemp.Path()), damage.contents);
        EXPECT_EQ(DWordOr("MusicVolume", 85), 85u);

        ASSERT_TRUE(mStore.WriteDWord(kKey, "InProgress", 1));
        EXPECT_EQ(DWordOr("InProgress", 0), 1u);
        EXPECT_EQ(DWordOr("MusicVolume", 85), 85u);
        EXPECT_EQ(TempFolder::ReadFile(mStore.FilePath()).find("not a setting"), std::string::npos);
    }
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

} // namespace
} // namespace platform
