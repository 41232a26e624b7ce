#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/ContentProblems.h"
#include "resources/FatalErrorReport.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Writes descriptor files into a fresh folder and keeps every fatal-error
// text shown, and every content problem logged, while a test runs.
class DescriptorFilesTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetFatalErrorHandler([this](const std::string& message) { mErrors.push_back(message); });
        ContentProblems().Forget();
        ContentProblems().SetObserver([this](const std::string& message) { mLogged.push_back(message); });
    }
    void TearDown() override
    {
        SetFatalErrorHandler(nullptr);
        ContentProblems().SetObserver({});
    }

    std::string WriteDescriptor(const std::string& contents, const std::string& name = "font.txt")
    {
        return mFolder.WriteFile(name, contents).string();
    }

    TempFolder mFolder;
    std::vector<std::string> mErrors;
    std::vector<std::string> mLogged;
};

} // namespace testing_support
