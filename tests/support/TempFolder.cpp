/*
 * Makes throwaway folders for tests and sets environment variables for a scope, putting the old
 * value back afterwards. Also finds fixture files, under PLENOVA_FIXTURES when that is set and the
 * folder built in otherwise. The named constructor builds on the plain one. The destructor
 * therefore removes the whole fresh root, not only the named folder inside it.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/FileSystem.h"

namespace testing_support {

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "plenova-test-XXXXXX").string();
    // mkdtemp fills in the trailing XXXXXX in the buffer itself, so afterwards pattern holds the
    // name of the folder it made.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    mRoot = pattern;
    mPath = mRoot;
}

TempFolder::TempFolder(const std::string& name)
    : TempFolder()
{
    mPath = mRoot / name;
    std::filesystem::create_directory(mPath);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Giving the owner back every right on the folder first lets remove_all read and enter it even
    // if a test took them away. The error_code forms keep the destructor from throwing.
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(mRoot, ignored);
}

std::filesystem::path TempFolder::WriteFile(const std::string& relativePath, const std::string& contents) const
{
    std::filesystem::path path = mPath / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return path;
}

std::string TempFolder::ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value)
    : mName(name)
{
    // setenv below may invalidate the pointer getenv gives, so the old value is copied into a
    // string first.
    if (const char* old = std::getenv(name)) {
        mHadValue = true;
        mOldValue = old;
    }
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment()
{
    // A variable that had no value before is unset again, even when the constructor was asked to
    // unset it too.
    if (mHadValue)
        setenv(mName.c_str(), mOldValue.c_str(), 1);
    else
        unsetenv(mName.c_str());
}

std::filesystem::path FixturePath(const std::string& relativePath)
{
    // The environment variable wins over the folder compiled in, so fixtures can be found
    // elsewhere without a rebuild.
    const char* root = std::getenv("PLENOVA_FIXTURES");
    return std::filesystem::path(root ? root : PLENOVA_FIXTURES_FOLDER) / relativePath;
}

std::string FixtureProgramPath(const std::string& relativePath)
{
    return platform::PathFromNative(FixturePath(relativePath).string());
}

} // namespace testing_support
