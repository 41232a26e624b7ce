/*
 * Serves reads from mounted packs and falls back to disk. AddPakFile maps a pack, reads its
 * directory and records each entry in a catalogue keyed by normalised name; each record points
 * into the mapping, which mArchives keeps alive. An open file holds a pointer to its catalogue
 * entry, or null for a disk file, and every stdio-like method branches on that pointer,
 * unscrambling pack bytes as it reads. A file search walks the catalogue first, resuming after the
 * last key it reported, then lists the disk once the pack step runs dry.
 */
#include "resources/PakInterface.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>

#include "app/StringUtils.h"
#include "platform/FileSystem.h"
#include "resources/DiskFile.h"
#include "resources/PakClient.h"
#include "resources/PakFormat.h"
#include "resources/PakName.h"

struct PakSearch {
    std::string pattern;                 // normalised, for the pack step
    std::string diskPattern;             // as the caller gave it: disk folders keep their case
    std::optional<std::string> lastKey;  // last catalogue key reported
    bool walkingPack = true;
    std::vector<platform::FoundFile> diskFiles;
    std::size_t nextDiskFile = 0;
};

namespace {

constexpr int kEndOfFile = -1;

// Only reading modes, in any letter case, are served from packs; any other mode, or a null one,
// goes to disk.
bool IsReadMode(const char* mode)
{
    std::string upper = StringToUpper(mode ? mode : "");
    return upper == "R" || upper == "RB" || upper == "RT";
}

std::uint64_t Remaining(const PakFile& file)
{
    // This cannot underflow, because seeks clamp to the size and reads stop at it.
    return file.entry->size - file.pos;
}

std::uint8_t NextByte(PakFile& file)
{
    return file.entry->contents[file.pos++] ^ kPakScrambleByte;
}

// base + offset, kept within 0 .. size without overflowing.
std::uint64_t ClampedPosition(std::uint64_t base, long offset, std::uint64_t size)
{
    if (offset < 0) {
        // Writing the magnitude as -(offset + 1) + 1 keeps the negation in range even for the most
        // negative long. Base 10 with offset -3 gives 7; offset -20 gives 0.
        std::uint64_t back = std::uint64_t(-(offset + 1)) + 1;
        return back >= base ? 0 : base - back;
    }
    // The room left is size - base, and an offset at least that large lands on the end: base 8,
    // size 10, offset 5 gives 10.
    return std::uint64_t(offset) >= size - std::min(base, size) ? size : base + std::uint64_t(offset);
}

std::string FileNameOf(const std::string& storedName)
{
    std::size_t separator = storedName.rfind('\\');
    return separator == std::string::npos ? storedName : storedName.substr(separator + 1);
}

// Tells whether a backslash appears among the last count bytes of key; a count of zero never finds
// one.
bool HasSeparatorInLast(const std::string& key, std::size_t count)
{
    count = std::min(count, key.size());
    return key.find('\\', key.size() - count) != std::string::npos;
}

// Where the pack was looked for, as the player is shown it: a relative name
// says too little.
std::string ShownAbsolutePath(const std::string& fileName)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(platform::NativePath(fileName), error);
    return platform::ShownPath(error ? fileName : platform::PathFromNative(path.string()));
}

} // namespace

PakInterface::PakInterface()
{
    // The first instance made takes the process-wide slot; later instances are not published.
    PublishPakInterface(this);
}

PakInterface::~PakInterface()
{
    WithdrawPakInterface(this);
}

void PakInterface::AddEntry(const std::string& name, std::uint64_t fileTime, const std::uint8_t* contents,
                            std::uint64_t size)
{
    // A name met again, in this pack or a later one, replaces the earlier entry.
    mCatalogue[NormalizePakName(name)] = PakEntry{name, fileTime, contents, size};
}

bool PakInterface::AddPakFile(const std::string& fileName, std::string* problem)
{
    auto archive = std::make_unique<platform::MappedFile>();
    std::vector<PakDirectoryEntry> directory;
    std::string reason;
    // Nothing is added to the catalogue until the directory has been read in full. A failed pack
    // therefore leaves the catalogue unchanged, and its mapping is released along with archive.
    if (!archive->Open(platform::NativePath(fileName), &reason)) {
        if (problem)
            *problem = "Can't open the pack " + ShownAbsolutePath(fileName) + ": " + reason;
        return false;
    }
    if (!ReadPakDirectory(archive->Data(), archive->Size(), directory, &reason)) {
        if (problem)
            *problem = "The pack " + ShownAbsolutePath(fileName) + " is damaged: " + reason;
        return false;
    }
    // The pack itself stays readable through the interface.
    AddEntry(fileName, 0, archive->Data(), archive->Size());
    // Entry contents are pointers into the mapping; keeping it in mArchives keeps them valid for
    // the interface's life.
    for (const PakDirectoryEntry& entry : directory)
        AddEntry(entry.name, entry.fileTime, archive->Data() + entry.offset, entry.size);
    mArchives.push_back(std::move(archive));
    return true;
}

PakFile* PakInterface::FOpen(const std::string& fileName, const char* mode)
{
    if (IsReadMode(mode)) {
        // A read of a name no pack holds, like any write, falls through to disk.
        auto found = mCatalogue.find(NormalizePakName(fileName));
        if (found != mCatalogue.end())
            return new PakFile{&found->second, 0, nullptr};
    }
    return DiskFOpen(fileName, mode);
}

int PakInterface::FClose(PakFile* file)
{
    if (!file->entry)
        return DiskFClose(file);
    delete file;
    return 0;
}

int PakInterface::FSeek(PakFile* file, long offset, int origin)
{
    if (!file->entry)
        return DiskFSeek(file, offset, origin);
    std::uint64_t size = file->entry->size;
    if (origin == SEEK_SET)
        file->pos = ClampedPosition(0, offset, size);
    else if (origin == SEEK_CUR)
        file->pos = ClampedPosition(file->pos, offset, size);
    else if (origin == SEEK_END)
        file->pos = ClampedPosition(size, offset, size);
    return 0;
}

long PakInterface::FTell(PakFile* file)
{
    if (!file->entry)
        return DiskFTell(file);
    return static_cast<long>(file->pos);
}

std::size_t PakInterface::FRead(void* buffer, std::size_t elementSize, std::size_t count, PakFile* file)
{
    if (!file->entry)
        return DiskFRead(buffer, elementSize, count, file);
    if (elementSize == 0)
        return 0;
    // The byte count saturates instead of wrapping when elementSize * count would overflow.
    std::size_t wanted = count > std::numeric_limits<std::size_t>::max() / elementSize
                             ? std::numeric_limits<std::size_t>::max()
                             : elementSize * count;
    std::size_t bytes = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, Remaining(*file)));
    if (bytes == 0)
        return 0;
    std::memcpy(buffer, file->entry->contents + file->pos, bytes);
    ScramblePakBytes(static_cast<char*>(buffer), bytes);
    file->pos += bytes;
    // Only whole elements are counted, yet all copied bytes are consumed: element size 4, count 3
    // and 10 bytes left reads 10 bytes and returns 2.
    return bytes / elementSize;
}

int PakInterface::FGetC(PakFile* file)
{
    if (!file->entry)
        return DiskFGetC(file);
    // Carriage returns are skipped, so CRLF text reads as LF. The result is the byte as 0..255, or
    // kEndOfFile.
    while (Remaining(*file) > 0) {
        std::uint8_t byte = NextByte(*file);
        if (byte != '\r')
            return byte;
    }
    return kEndOfFile;
}

int PakInterface::UnGetC(int character, PakFile* file)
{
    if (!file->entry)
        return DiskUnGetC(character, file);
    // Steps back one byte. The byte read next is the stored one, whatever character was passed.
    if (file->pos > 0)
        --file->pos;
    return character;
}

char* PakInterface::FGetS(char* buffer, int size, PakFile* file)
{
    if (!file->entry)
        return DiskFGetS(buffer, size, file);
    // Returns null at the end of the entry. Otherwise it stores up to size - 1 bytes, dropping
    // '\r' and stopping after '\n', and always terminates the string.
    if (size <= 0 || Remaining(*file) == 0)
        return nullptr;
    int stored = 0;
    while (stored < size - 1 && Remaining(*file) > 0) {
        std::uint8_t byte = NextByte(*file);
        if (byte == '\r')
            continue;
        buffer[stored++] = static_cast<char>(byte);
        if (byte == '\n')
            break;
    }
    buffer[stored] = '\0';
    return buffer;
}

int PakInterface::FEof(PakFile* file)
{
    if (!file->entry)
        return DiskFEof(file);
    // True as soon as the last byte is consumed, not only after a read fails.
    return Remaining(*file) == 0 ? 1 : 0;
}

bool PakInterface::FindInPack(PakSearch& search, PakFindData& found) const
{
    // Resumes just past the last reported key in map order, so each matching key is reported once.
    auto next = search.lastKey ? mCatalogue.upper_bound(*search.lastKey) : mCatalogue.begin();
    for (; next != mCatalogue.end(); ++next) {
        const std::string& key = next->first;
        if (!PakPatternMatches(key, search.pattern))
            continue;
        const PakEntry& entry = next->second;
        // The length of the pattern text after the star; the match above guarantees the star
        // exists. A backslash within the key's last that-many bytes reports the entry as a folder.
        std::size_t suffixLength = search.pattern.size() - search.pattern.find('*') - 1;
        found.attributes = HasSeparatorInLast(key, suffixLength) ? PakFindData::kDirectoryAttribute : 0;
        // Keeps only the part after the stored name's last backslash.
        found.fileName = FileNameOf(entry.name);
        found.size = entry.size;
        found.creationTime = found.lastAccessTime = found.lastWriteTime = entry.fileTime;
        search.lastKey = key;
        return true;
    }
    return false;
}

namespace {

bool NextFromDisk(PakSearch& search, PakFindData& found)
{
    if (search.nextDiskFile >= search.diskFiles.size())
        return false;
    const platform::FoundFile& file = search.diskFiles[search.nextDiskFile++];
    found.attributes = file.isFolder ? PakFindData::kDirectoryAttribute : 0;
    found.fileName = file.name;
    found.size = file.size;
    found.creationTime = file.creationTime;
    found.lastAccessTime = file.lastAccessTime;
    found.lastWriteTime = file.lastWriteTime;
    return true;
}

bool StartDiskSearch(PakSearch& search, PakFindData& found)
{
    // From here on, FindNextFile only steps through diskFiles, which are listed once with the
    // caller's own pattern.
    search.walkingPack = false;
    search.diskFiles = platform::FindFiles(search.diskPattern);
    return NextFromDisk(search, found);
}

} // namespace

PakSearch* PakInterface::FindFirstFile(const std::string& pattern, PakFindData& found)
{
    auto search = std::make_unique<PakSearch>();
    search->pattern = NormalizePakName(pattern);
    search->diskPattern = pattern;
    // Pack matches come first, and the disk is listed only when none remain. The result is null
    // when neither source has anything, and the search is then freed.
    if (FindInPack(*search, found) || StartDiskSearch(*search, found))
        return search.release();
    return nullptr;
}

bool PakInterface::FindNextFile(PakSearch* search, PakFindData& found)
{
    if (search->walkingPack)
        return FindInPack(*search, found) || StartDiskSearch(*search, found);
    return NextFromDisk(*search, found);
}

bool PakInterface::FindClose(PakSearch* search)
{
    delete search;
    return true;
}
