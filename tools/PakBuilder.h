#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "resources/PakFormat.h"

// Builds a pack from a folder: every regular file below it, named by its path
// relative to the folder in the program's 8-bit text with single backslashes,
// in name order.
class PakBuilder {
public:
    // Collects the files below the folder; false (with ErrorText) when the
    // folder cannot be read, a file cannot be stored in a pack, or two names
    // would be one in the pack.
    bool Collect(const std::filesystem::path& folder, const std::filesystem::path& skip = {});
    // Writes the pack through a temporary file renamed into place, so a failed
    // build never leaves a half-written pack behind.
    bool Write(const std::filesystem::path& outPath);

    std::vector<PakDirectoryEntry> Entries() const;
    const std::string& ErrorText() const { return mError; }

private:
    bool Fail(const std::string& text);
    struct SourceFile {
        PakDirectoryEntry entry;
        std::filesystem::path path;
        std::string shownName;   // the path below the folder, as the system writes it
    };
    bool CheckNamesApart();
    bool AppendContents(std::ostream& out, const SourceFile& file);

    std::vector<SourceFile> mFiles;
    std::string mError;
};

// One line per entry, "name<TAB>size<TAB>file time", for checking a pack.
std::string ListPak(const std::vector<PakDirectoryEntry>& entries);
