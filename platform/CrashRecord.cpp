/*
 * Reads back the line-form crash record and turns a crashed code address into a place inside an
 * ELF file. ParseCrashRecord walks the text line by line. The first line must be the header. Lines
 * between "maps" and "end-maps" go through ParseMemoryMapping, everything after "appendix" is kept
 * whole, and any other line is matched by its first word in ReadRecordLine. LocateAddress uses the
 * parsed mappings: it finds the mapping that holds the address and turns the address into a file
 * offset. Through the file's loadable segments it turns that offset into the file's own address,
 * then finds the allocated section holding it.
 */
#include "platform/CrashRecord.h"

#include <elf.h>
#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <fstream>

namespace platform {
namespace {

// Splits off the text up to the next blank (or the end) and skips the blanks after it.
std::string_view NextWord(std::string_view& text)
{
    // find gives npos when no blank follows, and min turns that into the whole text. For "pc 4010"
    // the word is "pc" and the text left is "4010".
    const size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return word;
}

bool ParseHex(std::string_view text, uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be read: for "12g" the parse stops at 'g', so the end check fails. An
    // out-of-range value fails through the error code.
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseDecimal(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

void ReadRecordLine(std::string_view line, CrashRecord& record)
{
    const std::string_view key = NextWord(line);
    uint64_t value = 0;
    if (key == "signal") {
        // For "signal 11 SIGSEGV" the number is the next word and the rest of the line, "SIGSEGV",
        // becomes the name.
        ParseDecimal(NextWord(line), record.signal);
        record.signalName = std::string(line);
    } else if (key == "code") {
        ParseDecimal(line, record.signalCode);
    } else if (key == "fault") {
        ParseHex(line, record.faultAddress);
    } else if (key == "pc") {
        ParseHex(line, record.programCounter);
    } else if (key == "thread") {
        ParseHex(line, record.threadId);
    } else if (key == "ticks") {
        // Kept separately because zero is a possible tick value, so ticks alone cannot tell a
        // missing line.
        record.hasTicks = ParseHex(line, record.ticks);
    } else if (key == "frame" && ParseHex(line, value)) {
        record.frames.push_back(value);
    } else if (key == "register") {
        // For "register RAX 1f" the name is "RAX" and the rest of the line is the value; an
        // unreadable value drops the whole register.
        const std::string_view name = NextWord(line);
        if (ParseHex(line, value))
            record.registers.push_back({std::string(name), value});
    }
}

template <typename Header>
bool ReadAt(std::ifstream& file, uint64_t offset, Header& header)
{
    // A read past the file's end sets the stream's failbit, so the bool conversion below reports a
    // short read as false.
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(reinterpret_cast<char*>(&header), sizeof(header));
    return static_cast<bool>(file);
}

bool ReadElfHeader(std::ifstream& file, Elf64_Ehdr& header)
{
    // Only 64-bit ELF with the standard table entry sizes passes, which lets the loops below step
    // through the tables by sizeof.
    return ReadAt(file, 0, header) && std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG) &&
           header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_phentsize == sizeof(Elf64_Phdr) &&
           header.e_shentsize == sizeof(Elf64_Shdr);
}

// The address the file's own tables use for a byte at this file offset.
bool FileOffsetToAddress(std::ifstream& file, const Elf64_Ehdr& header, uint64_t fileOffset, uint64_t& address)
{
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!ReadAt(file, header.e_phoff + i * sizeof(Elf64_Phdr), segment))
            return false;
        // Only PT_LOAD segments give file bytes an address, and only up to p_filesz. For a segment
        // at offset 0x1000 with p_vaddr 0x401000, file offset 0x1234 becomes 0x401234.
        if (segment.p_type == PT_LOAD && fileOffset >= segment.p_offset &&
            fileOffset < segment.p_offset + segment.p_filesz) {
            address = segment.p_vaddr + (fileOffset - segment.p_offset);
            return true;
        }
    }
    return false;
}

bool FindSection(std::ifstream& file, const Elf64_Ehdr& header, uint64_t address, ModuleAddress& result)
{
    // Starts at 1 because ELF section 0 is the null entry.
    for (unsigned i = 1; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        if (!ReadAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), section))
            return false;
        // Only sections that occupy memory and have file contents qualify, so a SHT_NOBITS section
        // such as .bss is never named.
        if ((section.sh_flags & SHF_ALLOC) && section.sh_type != SHT_NOBITS && address >= section.sh_addr &&
            address < section.sh_addr + section.sh_size) {
            result.section = static_cast<int>(i);
            result.sectionOffset = address - section.sh_addr;
            return true;
        }
    }
    return false;
}

const MemoryMapping* FindMappedFile(const std::vector<MemoryMapping>& mappings, uint64_t address)
{
    for (const MemoryMapping& mapping : mappings) {
        if (address >= mapping.start && address < mapping.end)
            return mapping.path.starts_with('/') ? &mapping : nullptr;
    }
    return nullptr;
}

} // namespace

bool ParseMemoryMapping(std::string_view line, MemoryMapping& mapping)
{
    const std::string_view range = NextWord(line);
    const std::string_view permissions = NextWord(line);
    const std::string_view offset = NextWord(line);
    NextWord(line); // device
    NextWord(line); // inode
    // A line looks like "7f00-7f10 r-xp 00001000 08:01 123 /lib/x.so". The range splits at the
    // dash, and permissions[2] is the execute flag.
    const size_t dash = range.find('-');
    if (dash == std::string_view::npos || permissions.size() < 3 || !ParseHex(range.substr(0, dash), mapping.start) ||
        !ParseHex(range.substr(dash + 1), mapping.end) || !ParseHex(offset, mapping.fileOffset))
        return false;
    mapping.executable = permissions[2] == 'x';
    // The rest after the inode, with blanks already skipped, so it is empty for anonymous memory.
    mapping.path = std::string(line);
    return true;
}

bool ParseCrashRecord(std::string_view text, CrashRecord& record)
{
    // Cleared first so that nothing from an earlier record survives, even when this text is
    // refused.
    record = CrashRecord();
    bool inMaps = false;
    bool first = true;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // min keeps a last line without a newline from stepping past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (first) {
            if (line != kCrashRecordHeader)
                return false;
            first = false;
        } else if (inMaps) {
            MemoryMapping mapping;
            if (line == "end-maps")
                inMaps = false;
            else if (ParseMemoryMapping(line, mapping))
                record.mappings.push_back(std::move(mapping));
        } else if (line == "maps") {
            inMaps = true;
        } else if (line == "appendix") {
            // The text is already past the "appendix" line, so everything after it is kept byte
            // for byte, newlines included.
            record.appendix = std::string(text);
            break;
        } else {
            ReadRecordLine(line, record);
        }
    }
    // False for empty text; a wrong header has already returned false.
    return !first;
}

bool LocateAddress(const std::vector<MemoryMapping>& mappings, uint64_t address, ModuleAddress& result)
{
    result = ModuleAddress();
    const MemoryMapping* mapping = FindMappedFile(mappings, address);
    if (!mapping)
        return false;
    std::ifstream file(mapping->path, std::ios::binary);
    Elf64_Ehdr header;
    if (!file || !ReadElfHeader(file, header) ||
        !FileOffsetToAddress(file, header, mapping->fileOffset + (address - mapping->start), result.fileAddress) ||
        !FindSection(file, header, result.fileAddress, result)) {
        // Reset on any failure so a partly filled fileAddress or section is not left behind.
        result = ModuleAddress();
        return false;
    }
    result.modulePath = mapping->path;
    return true;
}

std::string DescribeSystem()
{
    utsname names;
    if (uname(&names) != 0)
        return "unknown system";
    return std::string(names.sysname) + " " + names.release + " " + names.version + " " + names.machine;
}

} // namespace platform
