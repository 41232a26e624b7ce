#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "resources/FatalErrorReport.h"
#include "resources/PakInterface.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// The files the content build made, by their names in the data folder
// ("images/ui/Dialog.png"), in name order.
inline std::vector<std::string> BuiltContentFiles()
{
    std::vector<std::string> files;
    std::istringstream manifest(TempFolder::ReadFile(PLENOVA_CONTENT_MANIFEST));
    for (std::string line; std::getline(manifest, line);)
        if (!line.empty())
            files.push_back(line);
    return files;
}

// Those below the folder with the extension.
inline std::vector<std::string> BuiltContentFiles(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> files;
    for (const std::string& file : BuiltContentFiles())
        if (file.rfind(folder, 0) == 0 && file.size() > extension.size() &&
            file.compare(file.size() - extension.size(), extension.size(), extension) == 0)
            files.push_back(file);
    return files;
}

// Where pictures of what the tests drew are written, to be looked at.
inline std::string ContentShotPath(const std::string& name)
{
    std::filesystem::create_directories(PLENOVA_CONTENT_SHOTS);
    return (std::filesystem::path(PLENOVA_CONTENT_SHOTS) / name).string();
}

// The built content as the program reads it, for as long as the object
// lives: a working folder that holds only "main.pak", mounted, with every
// fatal-error text kept.
class MountedContent {
public:
    MountedContent() : mOldFolder(std::filesystem::current_path())
    {
        std::filesystem::create_symlink(PLENOVA_CONTENT_PAK, mFolder.Path() / "main.pak");
        std::filesystem::current_path(mFolder.Path());
        mPak = std::make_unique<PakInterface>();
        mMounted = mPak->AddPakFile("main.pak");
        SetFatalErrorHandler([this](const std::string& message) { mErrors.push_back(message); });
    }
    ~MountedContent()
    {
        SetFatalErrorHandler(nullptr);
        std::filesystem::current_path(mOldFolder);
    }
    MountedContent(const MountedContent&) = delete;
    MountedContent& operator=(const MountedContent&) = delete;

    bool IsMounted() const { return mMounted; }
    const std::vector<std::string>& Errors() const { return mErrors; }

private:
    TempFolder mFolder;
    std::filesystem::path mOldFolder;
    std::unique_ptr<PakInterface> mPak;
    bool mMounted = false;
    std::vector<std::string> mErrors;
};

class BuiltContentTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mContent.IsMounted()); }

    MountedContent mContent;
};

} // namespace testing_support
