#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Writes descriptor files into a fresh folder and keeps every fatal-error
// text shown while a test runs.
class DescriptorFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFatalErrorHandler([this](const std::string& message) { mErrors.push_back(message); });
    }
    void TearDown() override { SetFatalErrorHandler(nullptr); }

    std::string WriteDescriptor(const std::string& contents, const std::string& name = "font.txt")
    {
        return mFolder.WriteFile(name, contents).string();
    }

    TempFolder mFolder;
    std::vector<std::string> mErrors;
};

} // namespace testing_support
