#include "platform/LibraryFileCheck.h"

#include <link.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace platform {

namespace {

using LibraryHeader = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);
using DynamicEntry = ElfW(Dyn);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

// The tables the dynamic section points at that the loader reads while it
// loads, each by its address's tag and its size's tag. The symbol table has
// no size of its own: its first entry, the blank one, stands for it. A
// string table ends in the zero byte that closes its last string, on which
// a library whose tables a tool moved to the end of its file may end.
struct TableTags {
    ElfW(Sxword) address;
    ElfW(Sxword) size;
    std::uint64_t closingZeros = 0;
};
constexpr TableTags kLoaderTables[] = {
    {DT_SYMTAB, DT_SYMENT}, {DT_STRTAB, DT_STRSZ, 1}, {DT_RELA, DT_RELASZ},
    {DT_REL, DT_RELSZ},     {DT_JMPREL, DT_PLTRELSZ}, {DT_RELR, DT_RELRSZ},
};

// A stretch of the file, by its offset and length.
struct FileRange {
    std::uint64_t offset;
    std::uint64_t length;
};

bool RangeInFile(std::uint64_t offset, std::uint64_t length, std::uint64_t fileSize)
{
    return offset <= fileSize && length <= fileSize - offset;
}

// What there is of the file agrees with the start of a library's header.
bool BeginsAsLibrary(const LibraryHeader& header, std::size_t bytesRead)
{
    return std::memcmp(header.e_ident, ELFMAG, std::min<std::size_t>(bytesRead, SELFMAG)) == 0;
}

// Fills `items` from the file's bytes at `offset`.
template <typename Item>
bool ReadAt(std::ifstream& file, std::uint64_t offset, std::vector<Item>& items)
{
    file.seekg(std::streamoff(offset));
    file.read(reinterpret_cast<char*>(items.data()), std::streamsize(items.size() * sizeof(Item)));
    return bool(file);
}

bool SegmentsInFile(const std::vector<SegmentHeader>& segments, std::uint64_t fileSize)
{
    return std::all_of(segments.begin(), segments.end(), [fileSize](const SegmentHeader& segment) {
        return segment.p_type != PT_LOAD || RangeInFile(segment.p_offset, segment.p_filesz, fileSize);
    });
}

// Where in the file the bytes that the library maps at `address` come from.
std::optional<std::uint64_t> FileOffsetOf(const std::vector<SegmentHeader>& segments, std::uint64_t address)
{
    for (const SegmentHeader& segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    }
    return std::nullopt;
}

std::uint64_t TagValue(const std::vector<DynamicEntry>& entries, ElfW(Sxword) tag)
{
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [tag](const DynamicEntry& each) { return each.d_tag == tag; });
    return entry == entries.end() ? 0 : entry->d_un.d_val;
}

// The dynamic section, and the tables it points at that lie in the file, as
// far as they must be written. Null when the dynamic section cannot be read.
std::optional<std::vector<FileRange>> LoaderTables(std::ifstream& file, const std::vector<SegmentHeader>& segments,
                                                   std::uint64_t fileSize)
{
    const auto dynamic = std::find_if(segments.begin(), segments.end(),
                                      [](const SegmentHeader& segment) { return segment.p_type == PT_DYNAMIC; });
    // Without one the loader refuses the library itself.
    if (dynamic == segments.end())
        return std::vector<FileRange>{};
    if (!RangeInFile(dynamic->p_offset, dynamic->p_filesz, fileSize))
        return std::nullopt;
    std::vector<DynamicEntry> entries(dynamic->p_filesz / sizeof(DynamicEntry));
    if (!ReadAt(file, dynamic->p_offset, entries))
        return std::nullopt;
    // The loader reads no further than the closing entry.
    entries.erase(std::find_if(entries.begin(), entries.end(),
                               [](const DynamicEntry& entry) { return entry.d_tag == DT_NULL; }),
                  entries.end());

    // The dynamic section whole, blank closing entries too: one cut at an
    // entry looks closed there, and in a library written whole more follows.
    std::vector<FileRange> tables{{dynamic->p_offset, dynamic->p_filesz}};
    for (const TableTags& table : kLoaderTables) {
        const std::uint64_t address = TagValue(entries, table.address);
        const std::optional<std::uint64_t> offset = address == 0 ? std::nullopt : FileOffsetOf(segments, address);
        const std::uint64_t size = TagValue(entries, table.size);
        if (offset)
            tables.push_back({*offset, size - std::min(size, table.closingZeros)});
    }
    return tables;
}

// The end of the file's last byte that is not zero: where what was written
// of it ends. Null when the file cannot be read.
std::optional<std::uint64_t> WrittenLength(std::ifstream& file, std::uint64_t fileSize)
{
    constexpr std::uint64_t kBlockSize = 64 * 1024;
    std::vector<char> block;
    for (std::uint64_t end = fileSize; end > 0;) {
        const std::uint64_t start = end - std::min(end, kBlockSize);
        block.resize(end - start);
        if (!ReadAt(file, start, block))
            return std::nullopt;
        const auto last = std::find_if(block.rbegin(), block.rend(), [](char byte) { return byte != 0; });
        if (last != block.rend())
            return start + std::uint64_t(block.rend() - last);
        end = start;
    }
    return 0;
}

// Every table the loader reads ends within what was written of the file.
bool LoaderTablesWritten(std::ifstream& file, const std::vector<SegmentHeader>& segments, std::uint64_t fileSize)
{
    const std::optional<std::vector<FileRange>> tables = LoaderTables(file, segments, fileSize);
    const std::optional<std::uint64_t> written = tables ? WrittenLength(file, fileSize) : std::nullopt;
    if (!written)
        return false;
    return std::all_of(tables->begin(), tables->end(),
                       [&](const FileRange& table) { return RangeInFile(table.offset, table.length, *written); });
}

} // namespace

bool IsIncompleteLibraryFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    const auto fileSize = std::uint64_t(file.tellg());
    file.seekg(0);
    LibraryHeader header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    const auto bytesRead = std::size_t(file.gcount());
    if (!BeginsAsLibrary(header, bytesRead))
        return false;
    if (bytesRead < sizeof header)
        return true;
    // Another machine's kind of library the loader refuses before mapping it.
    if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeByteOrder ||
        header.e_phentsize != sizeof(SegmentHeader))
        return false;
    const std::uint64_t segmentTable = std::uint64_t(header.e_phnum) * sizeof(SegmentHeader);
    const std::uint64_t sectionTable = std::uint64_t(header.e_shnum) * header.e_shentsize;
    if (!RangeInFile(header.e_phoff, segmentTable, fileSize) || !RangeInFile(header.e_shoff, sectionTable, fileSize))
        return true;
    std::vector<SegmentHeader> segments(header.e_phnum);
    return !ReadAt(file, header.e_phoff, segments) || !SegmentsInFile(segments, fileSize) ||
           !LoaderTablesWritten(file, segments, fileSize);
}

} // namespace platform
