/*
 * Collect walks the folder and turns each regular file into a directory entry (8-bit name, size,
 * write time). It sorts the entries by name and rejects a set that the pack directory cannot
 * encode or whose names collide once normalised. Write then emits the encoded directory, followed
 * by every file's scrambled bytes in the same order, into a temporary file and renames it to the
 * target. Any failure stores its text through Fail and returns false.
 */
#include "tools/PakBuilder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/FileSystem.h"
#include "platform/Text8.h"
#include "resources/PakName.h"

namespace fs = std::filesystem;

namespace {

// The name the program gives a file below the folder: its path in the
// program's 8-bit text, with single backslashes. False when the name holds a
// character that text cannot write.
bool PakNameOf(const std::string& shownName, std::string& name)
{
    // The name is converted to 8-bit text and back; a name that does not come back the same holds
    // a character that text lacks.
    name = platform::Utf8ToLatin1(shownName);
    if (platform::Latin1ToUtf8(name) != shownName)
        return false;
    // The relative path arrives in generic form with '/', so each separator becomes one backslash.
    std::replace(name.begin(), name.end(), '/', '\\');
    return true;
}

std::uint64_t FileTimeOf(const fs::path& path, std::error_code& error)
{
    // floor keeps the nanosecond part non-negative for times before the epoch: -1.5 s splits into
    // -2 s and 500000000 ns.
    auto written = std::chrono::file_clock::to_sys(fs::last_write_time(path, error));
    auto sinceEpoch = written.time_since_epoch();
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds);
    return platform::FileTimeFromUnix(seconds.count(), nanoseconds.count());
}

} // namespace

// Callers return Fail(...) directly, so the text is stored and the failure passed up in one step.
bool PakBuilder::Fail(const std::string& text)
{
    mError = text;
    return false;
}

bool PakBuilder::Collect(const fs::path& folder, const fs::path& skip)
{
    mFiles.clear();
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error);
    if (error)
        return Fail("cannot read folder " + folder.string() + ": " + error.message());
    std::error_code skipError;
    for (const fs::directory_entry& file : walk) {
        // The skip path is matched by file identity, not by spelling; when that comparison itself
        // fails, the file is kept.
        if (!file.is_regular_file() || (!skip.empty() && fs::equivalent(file.path(), skip, skipError)))
            continue;
        SourceFile source{{}, file.path(), fs::relative(file.path(), folder).generic_string()};
        if (!PakNameOf(source.shownName, source.entry.name))
            return Fail(source.shownName + ": the name holds a character the program's 8-bit text cannot write");
        source.entry.size = file.file_size(error);
        source.entry.fileTime = FileTimeOf(file.path(), error);
        if (error)
            return Fail("cannot read " + file.path().string() + ": " + error.message());
        mFiles.push_back(std::move(source));
    }
    // Files are sorted by the stored 8-bit name, byte by byte, so the pack's order does not depend
    // on the order of the walk.
    std::sort(mFiles.begin(), mFiles.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.entry.name < b.entry.name; });
    // An empty encoding means that some entry cannot be written into a directory.
    if (EncodePakDirectory(Entries()).empty())
        return Fail("a name is longer than 255 bytes or a file is 4 GiB or larger");
    return CheckNamesApart();
}

// The pack finds a name without regard to letter case, with "\" and "/"
// alike: of two files whose names meet there, only one could ever be read.
bool PakBuilder::CheckNamesApart()
{
    std::map<std::string, const SourceFile*> byLookupName;
    for (const SourceFile& file : mFiles) {
        // The first file with a given normalised name is kept; the next one that meets it ends the
        // check, naming both files.
        const auto [other, added] = byLookupName.try_emplace(NormalizePakName(file.entry.name), &file);
        if (!added)
            return Fail(other->second->shownName + " and " + file.shownName +
                        " have the same name in a pack, where letter case and \\ or / make no difference");
    }
    return true;
}

std::vector<PakDirectoryEntry> PakBuilder::Entries() const
{
    std::vector<PakDirectoryEntry> entries;
    for (const SourceFile& file : mFiles)
        entries.push_back(file.entry);
    return entries;
}

bool PakBuilder::AppendContents(std::ostream& out, const SourceFile& file)
{
    std::ifstream in(file.path, std::ios::binary);
    std::string contents(std::istreambuf_iterator<char>(in), {});
    // The size read must match the size collected, so a file that grew or shrank since Collect
    // stops the build.
    if (!in.is_open() || contents.size() != file.entry.size)
        return Fail("cannot read " + file.path.string() + " whole (did it change while the pack was built?)");
    ScramblePakBytes(contents.data(), contents.size());
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return true;
}

bool PakBuilder::Write(const fs::path& outPath)
{
    fs::path temporary = outPath;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::string directory = EncodePakDirectory(Entries());
        // The directory goes first, encoded from the sizes Collect recorded; AppendContents then
        // holds each file to that size.
        out.write(directory.data(), static_cast<std::streamsize>(directory.size()));
        for (const SourceFile& file : mFiles) {
            if (!AppendContents(out, file)) {
                out.close();
                fs::remove(temporary);
                return false;
            }
        }
        out.flush();
        if (!out) {
            fs::remove(temporary);
            return Fail("cannot write " + temporary.string());
        }
    }
    // The stream was closed at the end of the block above, before the rename.
    std::error_code error;
    fs::rename(temporary, outPath, error);
    if (error)
        return Fail("cannot rename " + temporary.string() + ": " + error.message());
    return true;
}

std::string ListPak(const std::vector<PakDirectoryEntry>& entries)
{
    std::string text;
    for (const PakDirectoryEntry& entry : entries)
        text += entry.name + '\t' + std::to_string(entry.size) + '\t' + std::to_string(entry.fileTime) + '\n';
    return text;
}
