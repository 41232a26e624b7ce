#include "platform/LibraryPreload.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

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

} // namespace
