#include "platform/LibraryPreload.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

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

} // namespace
