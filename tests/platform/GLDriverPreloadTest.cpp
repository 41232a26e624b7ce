/*
 * Tests the lookup and preload of the Mesa software driver. GLDriverLibraryPath is run against
 * LIBGL_DRIVERS_PATH values set by DriversPathSetting, with temp folders where "swrast_dri.so" is
 * present or absent. With the setting removed, the system's own driver must be found, and
 * PreloadGLDriver must leave it loaded in the process.
 */
#include "platform/GLDriverPreload.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Sets LIBGL_DRIVERS_PATH for one test and puts back what was there.
class DriversPathSetting {
public:
    // The old value is saved before any change; a value of nullopt unsets the variable instead of
    // setting it empty.
    explicit DriversPathSetting(const std::optional<std::string>& value)
    {
        if (const char* old = std::getenv("LIBGL_DRIVERS_PATH"))
            mOld = old;
        if (value)
            setenv("LIBGL_DRIVERS_PATH", value->c_str(), 1);
        else
            unsetenv("LIBGL_DRIVERS_PATH");
    }
    ~DriversPathSetting()
    {
        // Puts the variable back as found, unsetting it if it had no value, so one case cannot
        // leak into the next.
        if (mOld)
            setenv("LIBGL_DRIVERS_PATH", mOld->c_str(), 1);
        else
            unsetenv("LIBGL_DRIVERS_PATH");
    }

private:
    std::optional<std::string> mOld;
};

class GLDriverPreloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() / ("gl_driver_" + std::to_string(getpid()));
        fs::create_directories(mFolder / "empty");
        fs::create_directories(mFolder / "mesa");
        // Only the name counts in the lookup: the file is text, not a library.
        std::ofstream(mFolder / "mesa" / "swrast_dri.so") << "not a library";
    }
    void TearDown() override { fs::remove_all(mFolder); }

    fs::path mFolder;
};

TEST_F(GLDriverPreloadTest, TheDriverIsLookedForWhereMesaLooks)
{
    const std::string empty = (mFolder / "empty").string();
    const std::string mesa = (mFolder / "mesa").string();
    const struct {
        std::optional<std::string> setting;
        std::string expected;
    } cases[] = {
        {empty + ":" + mesa, mesa + "/swrast_dri.so"},   // the first folder that has it
        {":" + mesa + ":", mesa + "/swrast_dri.so"},       // empty entries skipped
        {empty, ""},                                       // the setting replaces the system's folder
    };
    for (const auto& each : cases) {
        DriversPathSetting setting(each.setting);
        EXPECT_EQ(platform::GLDriverLibraryPath(), each.expected) << *each.setting;
    }
    DriversPathSetting unset(std::nullopt);
    const std::string system = platform::GLDriverLibraryPath();
    ASSERT_FALSE(system.empty()) << "the tests draw with Mesa, so its driver is installed";
    // With no setting, the system's driver must be found in a folder named "dri".
    EXPECT_EQ(fs::path(system).parent_path().filename(), "dri");
}

TEST_F(GLDriverPreloadTest, TheSystemsDriverIsInTheProcessOnceLoaded)
{
    DriversPathSetting unset(std::nullopt);
    const std::string path = platform::GLDriverLibraryPath();
    ASSERT_FALSE(path.empty());
    const std::unique_ptr<platform::LibraryPreload> preload = platform::PreloadGLDriver();
    ASSERT_NE(preload, nullptr);
    ASSERT_TRUE(preload->Wait());
    // RTLD_NOLOAD returns a handle only if the library is already loaded, so success shows the
    // preload loaded it.
    void* loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(loaded, nullptr);
    // Releases the extra reference that the RTLD_NOLOAD call took.
    if (loaded)
        dlclose(loaded);
}

TEST_F(GLDriverPreloadTest, NothingIsLoadedWhereThereIsNoDriver)
{
    DriversPathSetting setting((mFolder / "empty").string());
    // With no driver on the path there is nothing to preload, and no preload object is returned.
    EXPECT_EQ(platform::PreloadGLDriver(), nullptr);
}

} // namespace
