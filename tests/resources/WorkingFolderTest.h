#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace testing_support {

// Runs each test inside a fresh working folder, as the program runs in its
// own, so relative data names resolve inside it.
class WorkingFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        mOldFolder = std::filesystem::current_path();
        std::filesystem::current_path(mFolder.Path());
    }
    void TearDown() override { std::filesystem::current_path(mOldFolder); }

    TempFolder mFolder;
    std::filesystem::path mOldFolder;
};

} // namespace testing_support
