#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// 100-nanosecond intervals since 1601-01-01 UTC: the unit the pack format and
// the sound cache store, so it stays the program's file time everywhere.
using FileTime = uint64_t;

FileTime FileTimeFromUnix(int64_t seconds, int64_t nanoseconds);

// A program path is 8-bit text: "\" and "/" both separate components, and
// each character is Latin-1. A byte of a system's name that no such character
// spells (one of a letter outside Latin-1, one of bytes that are not UTF-8 at
// all, a "\" or the escape itself inside a name) is written as the control
// character SUB (0x1A) and the byte in two upper-case hexadecimal digits, so
// "\xD0\x94" ("Д" in UTF-8) is "\x1A" "D0" "\x1A" "94". No name the program makes
// or a player types holds that control character, and an escape holds no
// separator, dot or wildcard: the path helpers split, join and match around
// it, and its digits are read in either letter case.

// The operating system's form of a program path: "/" separates components,
// and the 8-bit text is converted to UTF-8, escaped bytes back to themselves.
// Only the bytes PathFromNative escapes are read from an escape: any other
// escape stays as it is written, so none makes a separator or a dot.
std::string NativePath(std::string_view path);

// The program's 8-bit form of a path the system gave (from the environment, a
// folder's entries), for the program to build on with its own names:
// NativePath gives exactly the same bytes back. A name the 8-bit text can
// spell keeps that spelling.
std::string PathFromNative(std::string_view native);

// A program path as the program's text shows it to the player: each character
// that text cannot write (outside Latin-1, bytes that are not UTF-8, a control
// character) becomes a "?", so no escape shows.
std::string ShownPath(std::string_view path);

struct FoundFile {
    std::string name; // 8-bit, as PathFromNative gives it; without folder
    bool isFolder = false;
    uint64_t size = 0;
    FileTime creationTime = 0;
    FileTime lastAccessTime = 0;
    FileTime lastWriteTime = 0;
};

// Entries of a folder whose names match the last component of the pattern
// ("*" and "?", any letter case; see WildcardMatch), sorted by name. "." and
// ".." are never reported. Empty when nothing matches or the folder cannot be
// read.
std::vector<FoundFile> FindFiles(std::string_view pattern);

// False, with time 0, when the file cannot be examined.
bool GetLastWriteTime(std::string_view path, FileTime& time);

// Opens a program path as std::fopen would, but only as a file: a folder or
// a device or pipe there gives null, since such a thing would open here and
// then read as an endless length or wait for a writer.
std::FILE* OpenFile(std::string_view path, const char* mode);

// Something is at the native path and it is not a plain file (a folder, a
// FIFO, a socket, a device), whose open could wait for good or fail with a
// reason that names no file.
bool IsNonFile(const std::string& nativePath);

bool FileExists(std::string_view path);   // anything that is not a folder
bool FolderExists(std::string_view path);

// Creates one folder; false when it cannot be made or already exists.
bool MakeFolder(std::string_view path, unsigned mode = 0700);
bool RemoveFile(std::string_view path);
bool RemoveEmptyFolder(std::string_view path);

// Removes a folder and everything in it. A symbolic link met on the way is
// removed as a link; what it points to is never touched, and a path that is
// itself a link is refused. Goes on past failures and answers true only when
// the folder itself is gone.
bool RemoveTree(std::string_view path);

// Replaces the file at the path in one step: the contents go to a new file
// beside it, are flushed to the disk and renamed over the old one, so whenever
// the program stops the path holds the old file or the new one, whole. With a
// kept-old path, the old file (when there is one) also stays under that name,
// replacing what was there; when it cannot be kept nothing changes. New files
// are private to the user. False, with the old file untouched, on any failure;
// the error, when asked for, then says why the step that failed did.
bool ReplaceFile(std::string_view path, std::string_view contents, std::string_view keptOldPath = {},
                 std::error_code* error = nullptr);

// Who may read and write the file that ReplaceNativeFile puts in place.
enum class NewFileAccess {
    // The user alone: for what holds a player's data.
    OwnerOnly,
    // Whoever the umask lets at any new file: for what is made for others to
    // read.
    AsUmaskAllows,
};

// The same for paths in the operating system's form, with the new file's access.
bool ReplaceNativeFile(const std::filesystem::path& path, std::string_view contents,
                       const std::filesystem::path& keptOldPath = {}, std::error_code* error = nullptr,
                       NewFileAccess access = NewFileAccess::OwnerOnly);

// Removes the temporaries that a killed ReplaceFile leaves beside a file: its
// own and those of the copies kept beside it under longer names (".bak"...).
// Only while holding the folder's FolderLock, which every writer there holds
// while its temporary exists.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// True when the path, with ".." and symbolic links resolved, is the folder or
// lies inside it. Both must exist.
bool PathIsInside(std::string_view path, std::string_view folder);

// Writes the data into a file of the user's own, readable by nobody else
// (mode 0600, also when it was more open before), replacing what it held or
// appending to it. Never writes through a symbolic link, into a file that has
// other names (hard links) or belongs to someone else, or into anything but a
// plain file. False when nothing could be written.
bool WritePrivateFile(std::string_view path, std::string_view data, bool append);

// For the platform layer's own files: writes all of the data to an open
// descriptor, going on after interruptions. Safe in a signal handler.
bool WriteToDescriptor(int fd, std::string_view data);

} // namespace platform
