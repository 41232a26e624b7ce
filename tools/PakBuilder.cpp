#include "tools/PakBuilder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/FileSystem.h"

namespace fs = std::filesystem;

namespace {

std::string PakNameOf(const fs::path& relative)
{
    std::string name = relative.generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

std::uint64_t FileTimeOf(const fs::path& path, std::error_code& error)
{
    auto written = std::chrono::file_clock::to_sys(fs::last_write_time(path, error));
    auto sinceEpoch = written.time_since_epoch();
    auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds);
    return platform::FileTimeFromUnix(seconds.count(), nanoseconds.count());
}

} // namespace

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
        if (!file.is_regular_file() || (!skip.empty() && fs::equivalent(file.path(), skip, skipError)))
            continue;
        PakDirectoryEntry entry;
        entry.name = PakNameOf(fs::relative(file.path(), folder));
        entry.size = file.file_size(error);
        entry.fileTime = FileTimeOf(file.path(), error);
        if (error)
            return Fail("cannot read " + file.path().string() + ": " + error.message());
        mFiles.push_back({std::move(entry), file.path()});
    }
    std::sort(mFiles.begin(), mFiles.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.entry.name < b.entry.name; });
    if (EncodePakDirectory(Entries()).empty())
        return Fail("a name is longer than 255 bytes or a file is 4 GiB or larger");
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
