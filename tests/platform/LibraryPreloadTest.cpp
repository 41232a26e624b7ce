#include "platform/LibraryPreload.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace {

bool IsLoaded(const char* path)
{
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

TEST(LibraryPreload, TheLibraryIsInTheProcessOnceLoaded)
{
    ASSERT_FALSE(IsLoaded(PLENOVA_MUSIC_MODULE_PATH)) << "nothing else may have loaded it";
    platform::LibraryPreload preload(PLENOVA_MUSIC_MODULE_PATH);
    ASSERT_TRUE(preload.Wait());
    EXPECT_TRUE(IsLoaded(PLENOVA_MUSIC_MODULE_PATH));
}

TEST(LibraryPreload, ALibraryThatDoesNotLoadIsLeftToWhoeverOpensIt)
{
    platform::LibraryPreload preload("/nonexistent/bass.so");
    EXPECT_FALSE(preload.Wait());
    EXPECT_FALSE(preload.Wait()) << "a second wait gives the same answer";
}

// The loader would die on the pages missing from a library cut short.
TEST(LibraryPreload, ALibraryCutShortIsNotLoaded)
{
    testing_support::TempFolder folder;
    const std::string library = testing_support::TempFolder::ReadFile(PLENOVA_MUSIC_MODULE_PATH);
    // Ends within the code.
    const std::filesystem::path cutShort = folder.WriteFile("bass.so", library.substr(0, 64 * 1024));
    platform::LibraryPreload preload(cutShort.string());
    EXPECT_FALSE(preload.Wait());
}

struct LoadCase {
    const char* name;
    // As the stand-in GL driver reads it: how long its load takes, and how.
    const char* load;
    bool waitedFor;
};

void PrintTo(const LoadCase& c, std::ostream* out)
{
    *out << c.name;
}

class LibraryLoadStillnessTable : public ::testing::TestWithParam<LoadCase> {};

// A load that stands still, as one that hangs does, is given up once it has
// stood still for the time given; one that keeps working for longer than
// that, as a slow load on a busy machine does, is waited for to its end. The
// stand-in GL driver loads for a few seconds, asleep or at work, from a copy
// of its own so that its constructor runs each time.
TEST_P(LibraryLoadStillnessTable, OnlyALoadThatStandsStillIsGivenUp)
{
    testing_support::TempFolder folder;
    const std::filesystem::path library = folder.Path() / "slow_gl_driver.so";
    std::filesystem::copy_file(SLOW_GL_DRIVER, library);
    testing_support::ScopedEnvironment load("SLOW_GL_DRIVER_LOAD", GetParam().load);
    platform::LibraryPreload preload(library.string());

    EXPECT_EQ(platform::WaitForLibraryLoads(std::chrono::seconds(1)), GetParam().waitedFor);
    EXPECT_TRUE(preload.Wait());
    EXPECT_TRUE(platform::WaitForLibraryLoads(std::chrono::seconds(1))) << "an ended load is not waited for";
}

INSTANTIATE_TEST_SUITE_P(LibraryPreload, LibraryLoadStillnessTable,
                         ::testing::Values(LoadCase{"Asleep", "4", false}, LoadCase{"AtWork", "3 working", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
