/*
 * Checks the built content three ways: the staged data folder holds exactly the built file list,
 * the pack's directory lists each of those files under its backslashed name, and each file read
 * through the pack matches its staged copy byte for byte. Lists are sorted before comparing, so
 * order on disk or in the pack does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/MappedFile.h"
#include "resources/PakClient.h"
#include "resources/PakFormat.h"
#include "tests/content/BuiltContent.h"

namespace {

using testing_support::BuiltContentFiles;
using testing_support::TempFolder;
namespace fs = std::filesystem;

std::string PakName(std::string name)
{
    // Pack names use backslashes: "images/logo/S.png" becomes "images\logo\S.png".
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::string ReadThroughPack(const std::string& name)
{
    PakFile* file = PakFOpen(name, "rb");
    // A file the pack cannot open yields a marker text, so the comparison fails instead of the
    // test crashing.
    if (!file)
        return "(missing)";
    std::string contents;
    char buffer[4096];
    // Reads until PakFRead returns zero, appending only the count each call actually read.
    while (const std::size_t count = PakFRead(buffer, 1, sizeof buffer, file))
        contents.append(buffer, count);
    PakFClose(file);
    return contents;
}

TEST(ContentPackTest, TheDataFolderHoldsWhatTheRulesMadeAndNothingElse)
{
    std::vector<std::string> staged;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(PLENOVA_CONTENT_STAGE))
        if (entry.is_regular_file())
            staged.push_back(fs::relative(entry.path(), PLENOVA_CONTENT_STAGE).generic_string());
    std::sort(staged.begin(), staged.end());
    EXPECT_EQ(staged, BuiltContentFiles());
}

TEST(ContentPackTest, ThePackListsEveryFileOfTheDataFolder)
{
    platform::MappedFile pak;
    ASSERT_TRUE(pak.Open(PLENOVA_CONTENT_PAK));
    std::vector<PakDirectoryEntry> entries;
    ASSERT_TRUE(ReadPakDirectory(pak.Data(), pak.Size(), entries));
    std::vector<std::string> listed;
    for (const PakDirectoryEntry& entry : entries)
        listed.push_back(entry.name);
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> expected;
    for (const std::string& file : BuiltContentFiles())
        expected.push_back(PakName(file));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
}

class ContentPackReadingTest : public testing_support::BuiltContentTest {};

TEST_F(ContentPackReadingTest, EveryFileReadsFromThePackAsItWasMade)
{
    for (const std::string& file : BuiltContentFiles())
        EXPECT_TRUE(ReadThroughPack(file) == TempFolder::ReadFile(fs::path(PLENOVA_CONTENT_STAGE) / file)) << file;
}

} // namespace
