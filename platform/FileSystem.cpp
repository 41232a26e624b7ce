#include "platform/FileSystem.h"

#include "platform/Text8.h"
#include "platform/Wildcard.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochInFileTimeSeconds = 11644473600;
constexpr int64_t kFileTimeTicksPerSecond = 10000000;

FileTime FromStatx(const statx_timestamp& stamp)
{
    return FileTimeFromUnix(stamp.tv_sec, stamp.tv_nsec);
}

// Fills the sizes and times of one folder entry; a dangling link is
// reported as itself.
bool DescribeEntry(int folderFd, const char* name, FoundFile& found)
{
    struct statx info {};
    const unsigned wanted = STATX_TYPE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_BTIME;
    if (statx(folderFd, name, 0, wanted, &info) != 0
        && statx(folderFd, name, AT_SYMLINK_NOFOLLOW, wanted, &info) != 0)
        return false;
    found.isFolder = S_ISDIR(info.stx_mode);
    found.size = info.stx_size;
    found.lastAccessTime = FromStatx(info.stx_atime);
    found.lastWriteTime = FromStatx(info.stx_mtime);
    // Not every file system records a birth time; the last write is the
    // closest stand-in.
    found.creationTime = (info.stx_mask & STATX_BTIME) ? FromStatx(info.stx_btime) : found.lastWriteTime;
    return true;
}

struct SplitPattern {
    std::string folder;
    std::string namePattern;
};

SplitPattern SplitAtLastSeparator(std::string_view pattern)
{
    const size_t separator = pattern.find_last_of("\\/");
    if (separator == std::string_view::npos)
        return {".", std::string(pattern)};
    std::string folder(pattern.substr(0, separator + 1));
    return {folder, std::string(pattern.substr(separator + 1))};
}

bool IsDotEntry(std::string_view name)
{
    return name == "." || name == "..";
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

// Opens a folder for reading without following a link in its last component.
DirHandle OpenFolderNoFollow(int parentFd, const char* name)
{
    const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    DIR* dir = fdopendir(fd);
    if (!dir)
        close(fd);
    return DirHandle(dir);
}

bool IsRealFolder(int parentFd, const char* name)
{
    struct stat info {};
    return fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
}

// Empties an opened folder; true when every entry went.
bool RemoveContents(DIR* dir)
{
    const int fd = dirfd(dir);
    bool removedAll = true;
    while (const dirent* entry = readdir(dir)) {
        if (IsDotEntry(entry->d_name))
            continue;
        if (IsRealFolder(fd, entry->d_name)) {
            DirHandle child = OpenFolderNoFollow(fd, entry->d_name);
            const bool emptied = child && RemoveContents(child.get());
            removedAll = emptied && unlinkat(fd, entry->d_name, AT_REMOVEDIR) == 0 && removedAll;
        } else {
            removedAll = unlinkat(fd, entry->d_name, 0) == 0 && removedAll;
        }
    }
    return removedAll;
}

void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : ".";
}

// Staging files of a target are hidden names made from the target's:
// "." + name + "." + six random characters.
std::string StagingPrefix(const std::filesystem::path& target)
{
    return "." + target.filename().string() + ".";
}
constexpr std::string_view kStagingRandomPart = "XXXXXX";
constexpr std::string_view kUmaskField = "Umask:";

// A new hidden file beside the target, to be renamed over it once whole.
// Returns its descriptor (or -1) and its name.
int CreateStagingFile(const std::filesystem::path& target, std::string& stagedPath)
{
    stagedPath = (FolderOf(target) / (StagingPrefix(target) + std::string(kStagingRandomPart))).string();
    return mkostemp(stagedPath.data(), O_CLOEXEC);
}

// The mask the process gives new files, read without setting it: setting it
// to read it back would leave open what other threads create meanwhile.
// Private when it cannot be read.
mode_t CurrentUmask()
{
    mode_t mask = 077;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(kUmaskField)) {
            std::istringstream(line.substr(kUmaskField.size())) >> std::oct >> mask;
            break;
        }
    }
    return mask;
}

// mkostemp makes a file for the user alone.
bool GiveAccess(int fd, NewFileAccess access)
{
    return access == NewFileAccess::OwnerOnly || fchmod(fd, 0666 & ~CurrentUmask()) == 0;
}

// rename() answers success and does nothing when both names are links to one
// file; the source name must still go, as after any rename.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to)
{
    struct stat source {}, target {};
    if (lstat(from.c_str(), &source) == 0 && lstat(to.c_str(), &target) == 0 && source.st_dev == target.st_dev
        && source.st_ino == target.st_ino)
        return unlink(from.c_str()) == 0;
    return rename(from.c_str(), to.c_str()) == 0;
}

// A second name for the file: a hard link where the file system has them,
// else a copy. It is made under a passing name and then renamed over the kept
// one, so a kill at any moment leaves the kept copy whole.
bool KeepUnderSecondName(const std::filesystem::path& path, const std::filesystem::path& keptPath)
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return true;
    std::string staged;
    const int fd = CreateStagingFile(keptPath, staged);
    if (fd < 0)
        return false;
    close(fd);
    const bool linked = unlink(staged.c_str()) == 0 && link(path.c_str(), staged.c_str()) == 0;
    const bool filled =
        linked || std::filesystem::copy_file(path, staged, std::filesystem::copy_options::overwrite_existing, error);
    if (filled && RenameOver(staged, keptPath))
        return true;
    unlink(staged.c_str());
    return false;
}

constexpr char kEscape = '\x1A';
constexpr size_t kEscapeDigits = 2;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// The bytes an escape may stand for: any from 0x80 up (where a Latin-1
// character's UTF-8 is not written as that character instead), a "\" that
// belongs to a name rather than separating two, and the escape itself. No
// other byte is read from an escape, so none makes a separator, a dot or the
// end of the text.
bool NeedsEscape(unsigned char byte)
{
    return byte >= 0x80 || byte == '\\' || byte == static_cast<unsigned char>(kEscape);
}

void AppendEscape(std::string& path, unsigned char byte)
{
    path += kEscape;
    path += kHexDigits[byte >> 4];
    path += kHexDigits[byte & 0x0F];
}

// The byte the escape at path[pos] stands for; none when no escape
// PathFromNative writes begins there.
std::optional<char> EscapedByteAt(std::string_view path, size_t pos)
{
    if (path[pos] != kEscape || path.size() - pos <= kEscapeDigits)
        return std::nullopt;
    const char* digits = path.data() + pos + 1;
    unsigned byte = 0;
    const std::from_chars_result read = std::from_chars(digits, digits + kEscapeDigits, byte, 16);
    if (read.ec != std::errc() || read.ptr != digits + kEscapeDigits || !NeedsEscape(static_cast<unsigned char>(byte)))
        return std::nullopt;
    return static_cast<char>(byte);
}

// The Latin-1 character from 0x80 up whose UTF-8 form, a lead byte 0xC2 or 0xC3
// and one continuation byte, begins at native[pos].
std::optional<char> Latin1CharacterAt(std::string_view native, size_t pos)
{
    const auto lead = static_cast<unsigned char>(native[pos]);
    if ((lead != 0xC2 && lead != 0xC3) || pos + 1 >= native.size())
        return std::nullopt;
    const auto next = static_cast<unsigned char>(native[pos + 1]);
    if ((next & 0xC0) != 0x80)
        return std::nullopt;
    return static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
}

// Those of ASCII and of Latin-1 (0x7F to 0x9F, which the game's text would
// draw as other characters).
bool IsControlCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || (byte >= 0x7F && byte < 0xA0);
}

} // namespace

FileTime FileTimeFromUnix(int64_t seconds, int64_t nanoseconds)
{
    const int64_t sinceFileEpoch = seconds + kUnixEpochInFileTimeSeconds;
    if (sinceFileEpoch < 0)
        return 0;
    return static_cast<FileTime>(sinceFileEpoch) * kFileTimeTicksPerSecond + static_cast<FileTime>(nanoseconds / 100);
}

std::string NativePath(std::string_view path)
{
    std::string native;
    native.reserve(path.size());
    for (size_t pos = 0; pos < path.size(); ++pos) {
        if (const std::optional<char> escaped = EscapedByteAt(path, pos)) {
            native += *escaped;
            pos += kEscapeDigits;
        } else if (path[pos] == '\\') {
            native += '/';
        } else {
            native += Latin1ToUtf8(path.substr(pos, 1));
        }
    }
    return native;
}

std::string PathFromNative(std::string_view native)
{
    std::string path;
    path.reserve(native.size());
    for (size_t pos = 0; pos < native.size(); ++pos) {
        const auto byte = static_cast<unsigned char>(native[pos]);
        if (const std::optional<char> latin1 = Latin1CharacterAt(native, pos)) {
            path += *latin1;
            ++pos;
        } else if (NeedsEscape(byte)) {
            AppendEscape(path, byte);
        } else {
            path += native[pos];
        }
    }
    return path;
}

std::string ShownPath(std::string_view path)
{
    std::string shown = Utf8ToLatin1(NativePath(path));
    std::replace_if(shown.begin(), shown.end(), IsControlCharacter, '?');
    return shown;
}

std::vector<FoundFile> FindFiles(std::string_view pattern)
{
    const SplitPattern split = SplitAtLastSeparator(pattern);
    std::vector<FoundFile> found;
    DirHandle dir(opendir(NativePath(split.folder).c_str()));
    if (!dir || split.namePattern.empty())
        return found;
    while (const dirent* entry = readdir(dir.get())) {
        FoundFile file;
        file.name = PathFromNative(entry->d_name);
        if (IsDotEntry(file.name) || !WildcardMatch(split.namePattern, file.name))
            continue;
        if (DescribeEntry(dirfd(dir.get()), entry->d_name, file))
            found.push_back(std::move(file));
    }
    std::sort(found.begin(), found.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
    return found;
}

bool GetLastWriteTime(std::string_view path, FileTime& time)
{
    time = 0;
    struct stat info {};
    if (stat(NativePath(path).c_str(), &info) != 0)
        return false;
    time = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    return true;
}

std::FILE* OpenFile(std::string_view path, const char* mode)
{
    const std::string native = NativePath(path);
    if (IsNonFile(native))
        return nullptr;
    return std::fopen(native.c_str(), mode);
}

bool IsNonFile(const std::string& nativePath)
{
    struct stat info {};
    return stat(nativePath.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool FileExists(std::string_view path)
{
    struct stat info {};
    return stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool FolderExists(std::string_view path)
{
    struct stat info {};
    return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(std::string_view path, unsigned mode)
{
    return mkdir(NativePath(path).c_str(), mode) == 0;
}

bool RemoveFile(std::string_view path)
{
    return unlink(NativePath(path).c_str()) == 0;
}

bool RemoveEmptyFolder(std::string_view path)
{
    return rmdir(NativePath(path).c_str()) == 0;
}

bool RemoveTree(std::string_view path)
{
    std::string native = NativePath(path);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    DirHandle dir = OpenFolderNoFollow(AT_FDCWD, native.c_str());
    if (!dir)
        return false;
    RemoveContents(dir.get());
    dir.reset();
    return rmdir(native.c_str()) == 0;
}

bool ReplaceFile(std::string_view path, std::string_view contents, std::string_view keptOldPath,
                 std::error_code* error)
{
    return ReplaceNativeFile(NativePath(path), contents,
                             keptOldPath.empty() ? std::filesystem::path() : std::filesystem::path(NativePath(keptOldPath)),
                             error);
}

bool ReplaceNativeFile(const std::filesystem::path& path, std::string_view contents,
                       const std::filesystem::path& keptOldPath, std::error_code* error, NewFileAccess access)
{
    // Each step's errno is taken at once: removing the temporary may change it.
    int failure = 0;
    const auto step = [&failure](bool succeeded) {
        if (!succeeded && failure == 0)
            failure = errno != 0 ? errno : EIO;
        return succeeded;
    };
    std::string temporary;
    const int fd = CreateStagingFile(path, temporary);
    if (step(fd >= 0)) {
        const bool written = step(GiveAccess(fd, access) && WriteToDescriptor(fd, contents) && fsync(fd) == 0);
        const bool closed = step(close(fd) == 0);
        const bool kept = written && closed && step(keptOldPath.empty() || KeepUnderSecondName(path, keptOldPath));
        if (kept && step(RenameOver(temporary, path))) {
            SyncFolder(FolderOf(path));
            return true;
        }
        unlink(temporary.c_str());
    }
    if (error != nullptr)
        *error = std::error_code(failure, std::generic_category());
    return false;
}

void RemoveStaleTemporaries(const std::filesystem::path& file)
{
    const std::string prefix = StagingPrefix(file);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(file), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= prefix.size() + kStagingRandomPart.size() && name.starts_with(prefix)
            && !entry.is_directory(error))
            unlink(entry.path().c_str());
    }
}

bool PathIsInside(std::string_view path, std::string_view folder)
{
    std::error_code error;
    const std::filesystem::path resolvedPath = std::filesystem::canonical(NativePath(path), error);
    if (error)
        return false;
    const std::filesystem::path resolvedFolder = std::filesystem::canonical(NativePath(folder), error);
    if (error)
        return false;
    const auto firstDifference = std::mismatch(resolvedFolder.begin(), resolvedFolder.end(),
                                               resolvedPath.begin(), resolvedPath.end());
    return firstDifference.first == resolvedFolder.end();
}

bool WritePrivateFile(std::string_view path, std::string_view data, bool append)
{
    // Not truncated on opening: what the file is must be known first.
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0);
    const int fd = open(NativePath(path).c_str(), flags, 0600);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool ownPlainFile = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
                              info.st_uid == geteuid();
    const bool written = ownPlainFile && ((info.st_mode & 077) == 0 || fchmod(fd, 0600) == 0) &&
                         (append || ftruncate(fd, 0) == 0) && WriteToDescriptor(fd, data);
    return close(fd) == 0 && written;
}

bool WriteToDescriptor(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace platform
