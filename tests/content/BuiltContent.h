#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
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

// Where pictures of what the tests drew are written, to be looked at: a
// program path, for the program's image writer.
inline std::string ContentShotPath(const std::string& name)
{
    std::filesystem::create_directories(PLENOVA_CONTENT_SHOTS);
    return platform::PathFromNative((std::filesystem::path(PLENOVA_CONTENT_SHOTS) / name).string());
}

// A folder of its own made the working folder for as long as the object
// lives, with every fatal-error text kept.
class ContentFolder {
public:
    ContentFolder() : mOldFolder(std::filesystem::current_path())
    {
        std::filesystem::current_path(mFolder.Path());
        SetFatalErrorHandler([this](const std::string& message) { mErrors.push_back(message); });
    }
    virtual ~ContentFolder()
    {
        SetFatalErrorHandler(nullptr);
        std::filesystem::current_path(mOldFolder);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::vector<std::string>& Errors() const { return mErrors; }
    const std::filesystem::path& Path() const { return mFolder.Path(); }

private:
    TempFolder mFolder;
    std::filesystem::path mOldFolder;
    std::vector<std::string> mErrors;
};

// The built content as the program reads it: a working folder that holds
// only "main.pak", mounted.
class MountedContent : public ContentFolder {
public:
    MountedContent()
    {
        std::filesystem::create_symlink(PLENOVA_CONTENT_PAK, Path() / "main.pak");
        mPak = std::make_unique<PakInterface>();
        mMounted = mPak->AddPakFile("main.pak");
    }

    bool IsMounted() const { return mMounted; }

private:
    std::unique_ptr<PakInterface> mPak;
    bool mMounted = false;
};

// A copy of the built content as loose files in the working folder and no
// pack, for a test to damage.
class CopiedContent : public ContentFolder {
public:
    CopiedContent()
    {
        std::filesystem::copy(PLENOVA_CONTENT_STAGE, Path(), std::filesystem::copy_options::recursive);
    }
};

class BuiltContentTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mContent.IsMounted()); }

    MountedContent mContent;
};

} // namespace testing_support
