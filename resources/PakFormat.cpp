/*
 * Reads and writes the header and directory of a pack. ReadPakDirectory walks the still scrambled
 * image through ScrambledReader, which unscrambles one byte at a time and relies on the caller
 * checking Has before each read. It reads the header, then entries until a byte with the end flag
 * or the end of the image. PlaceContents then lays the contents end to end after the directory.
 * Every failure goes through Refuse, so the caller gets all entries or none. EncodePakDirectory
 * writes the same layout and scrambles it.
 */
#include "resources/PakFormat.h"

#include <limits>

#include "app/StringUtils.h"

namespace {

constexpr std::size_t kPakHeaderSize = 8;

// Reads little-endian integers from a scrambled image, refusing to go past its end.
class ScrambledReader {
public:
    ScrambledReader(const std::uint8_t* image, std::size_t size) : mImage(image), mSize(size) {}

    bool AtEnd() const { return mPos >= mSize; }
    std::size_t Position() const { return mPos; }
    // Written as a subtraction so a huge count cannot overflow. It relies on the position never
    // passing the size, which holds while every read is preceded by Has.
    bool Has(std::size_t count) const { return count <= mSize - mPos; }

    // Little-endian: the unscrambled byte i lands at bits 8i, so bytes 0x34 then 0x12 with width 2
    // give 0x1234.
    std::uint64_t ReadInteger(std::size_t width)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= std::uint64_t(NextByte()) << (8 * i);
        return value;
    }

    std::string ReadText(std::size_t length)
    {
        std::string text(length, '\0');
        for (char& c : text)
            c = static_cast<char>(NextByte());
        return text;
    }

private:
    std::uint8_t NextByte() { return mImage[mPos++] ^ kPakScrambleByte; }

    const std::uint8_t* mImage;
    std::size_t mSize;
    std::size_t mPos = 0;
};

// An entry after its flag byte: a one-byte name length, the name, four bytes of size and eight of
// file time. It returns false, leaving entry untouched, when any of these would run past the
// image.
bool ReadEntry(ScrambledReader& reader, PakDirectoryEntry& entry)
{
    if (!reader.Has(1))
        return false;
    std::size_t nameLength = reader.ReadInteger(1);
    if (!reader.Has(nameLength + 4 + 8))
        return false;
    entry.name = reader.ReadText(nameLength);
    entry.size = reader.ReadInteger(4);
    entry.fileTime = reader.ReadInteger(8);
    return true;
}

// The entry whose contents run past the end of the image; null when all fit.
const PakDirectoryEntry* PlaceContents(std::vector<PakDirectoryEntry>& entries, std::uint64_t directoryEnd,
                                       std::size_t imageSize)
{
    // Contents start right after the directory, in directory order. With the directory ending at
    // 20 and sizes 10 and 5, the offsets are 20 and 30, and a 34-byte image makes the second entry
    // the cut one.
    std::uint64_t offset = directoryEnd;
    for (PakDirectoryEntry& entry : entries) {
        entry.offset = offset;
        offset += entry.size;
        if (offset > imageSize)
            return &entry;
    }
    return nullptr;
}

// The directory's texts come from the file: only plain characters of a name are shown.
std::string PrintableName(const std::string& name)
{
    std::string shown;
    for (const char c : name)
        shown += c >= ' ' && c <= '~' ? c : '?';
    return shown;
}

// Clears entries so a refused pack yields none; problem may be null.
bool Refuse(std::vector<PakDirectoryEntry>& entries, std::string* problem, const std::string& text)
{
    entries.clear();
    if (problem)
        *problem = text;
    return false;
}

void AppendInteger(std::string& out, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool ReadPakDirectory(const std::uint8_t* image, std::size_t imageSize, std::vector<PakDirectoryEntry>& entries,
                      std::string* problem)
{
    entries.clear();
    ScrambledReader reader(image, imageSize);
    if (!reader.Has(kPakHeaderSize))
        return Refuse(entries, problem,
                      StrFormat("it is %d bytes long, too short for the pack header", static_cast<int>(imageSize)));
    if (reader.ReadInteger(4) != kPakMagic)
        return Refuse(entries, problem, "it does not begin with the pack mark");
    const std::uint64_t version = reader.ReadInteger(4);
    if (version != kPakVersion)
        return Refuse(entries, problem,
                      StrFormat("it is a pack of version %llu; only version %u can be read",
                                static_cast<unsigned long long>(version), kPakVersion));
    // A directory without its closing byte ends where the file ends.
    while (!reader.AtEnd()) {
        // Each entry begins with a flag byte, and AtEnd has made sure this one is present.
        std::uint8_t flags = static_cast<std::uint8_t>(reader.ReadInteger(1));
        if (flags & kPakEndOfDirectoryFlag)
            break;
        PakDirectoryEntry entry;
        if (!ReadEntry(reader, entry))
            return Refuse(entries, problem,
                          StrFormat("its directory breaks off in entry %d", static_cast<int>(entries.size()) + 1));
        entries.push_back(std::move(entry));
    }
    // Offsets are assigned only after the whole directory is read, because contents begin where
    // the directory ends.
    if (const PakDirectoryEntry* cut = PlaceContents(entries, reader.Position(), imageSize))
        return Refuse(entries, problem,
                      StrFormat("the contents of \"%s\" run past its end: it is cut short",
                                PrintableName(cut->name).c_str()));
    return true;
}

std::string EncodePakDirectory(const std::vector<PakDirectoryEntry>& entries)
{
    std::string out;
    AppendInteger(out, kPakMagic, 4);
    AppendInteger(out, kPakVersion, 4);
    for (const PakDirectoryEntry& entry : entries) {
        // A name too long for the one-byte length, or a size beyond the four-byte field, makes the
        // whole directory unencodable and it is returned empty.
        if (entry.name.size() > kPakMaxNameLength || entry.size > std::numeric_limits<std::uint32_t>::max())
            return {};
        // A zero flag byte marks an entry, not the end of the directory.
        out.push_back(0);
        AppendInteger(out, entry.name.size(), 1);
        out += entry.name;
        AppendInteger(out, entry.size, 4);
        AppendInteger(out, entry.fileTime, 8);
    }
    // The closing byte stops the reader; contents then follow in entries order, matching
    // PlaceContents.
    out.push_back(static_cast<char>(kPakEndOfDirectoryFlag));
    ScramblePakBytes(out.data(), out.size());
    return out;
}

void ScramblePakBytes(char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ kPakScrambleByte);
}
