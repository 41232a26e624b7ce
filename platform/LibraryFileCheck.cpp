#include "platform/LibraryFileCheck.h"

#include <link.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {

namespace {

using LibraryHeader = ElfW(Ehdr);
using SegmentHeader = ElfW(Phdr);

constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kNativeByteOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

bool RangeInFile(std::uint64_t offset, std::uint64_t length, std::uint64_t fileSize)
{
    return offset <= fileSize && length <= fileSize - offset;
}

// What there is of the file agrees with the start of a library's header.
bool BeginsAsLibrary(const LibraryHeader& header, std::size_t bytesRead)
{
    return std::memcmp(header.e_ident, ELFMAG, std::min<std::size_t>(bytesRead, SELFMAG)) == 0;
}

bool SegmentsInFile(std::ifstream& file, const LibraryHeader& header, std::uint64_t fileSize)
{
    std::vector<SegmentHeader> segments(header.e_phnum);
    file.seekg(std::streamoff(header.e_phoff));
    file.read(reinterpret_cast<char*>(segments.data()), std::streamsize(segments.size() * sizeof(SegmentHeader)));
    if (!file)
        return false;
    return std::all_of(segments.begin(), segments.end(), [fileSize](const SegmentHeader& segment) {
        return segment.p_type != PT_LOAD || RangeInFile(segment.p_offset, segment.p_filesz, fileSize);
    });
}

} // namespace

bool IsCutShortLibraryFile(const std::string& path)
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
    return !RangeInFile(header.e_phoff, segmentTable, fileSize) ||
           !RangeInFile(header.e_shoff, sectionTable, fileSize) || !SegmentsInFile(file, header, fileSize);
}

} // namespace platform
