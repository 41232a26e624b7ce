#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes away.
class TempFolder {
public:
    TempFolder();
    // The folder of that name inside a fresh one, for a path that holds it.
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // The folder's path with a trailing "/", as the program's folder strings have.
    std::string Slashed() const { return mPath.string() + "/"; }
    // Writes a file below the folder (creating its folders) and returns its path.
    std::filesystem::path WriteFile(const std::string& relativePath, const std::string& contents) const;
    static std::string ReadFile(const std::filesystem::path& path);

private:
    std::filesystem::path mRoot; // what goes away with the object
    std::filesystem::path mPath;
};

// Sets (or, with a null value, unsets) an environment variable for the
// object's lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string mName;
    bool mHadValue = false;
    std::string mOldValue;
};

// Path of a file under tests/fixtures.
std::filesystem::path FixturePath(const std::string& relativePath);
// The same in the program's 8-bit form, for the program's own readers.
std::string FixtureProgramPath(const std::string& relativePath);

} // namespace testing_support
