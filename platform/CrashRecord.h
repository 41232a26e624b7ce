#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the fatal-signal handler knows of a crash, in the plain line form it
// writes (CrashSignals.h) and the report helper reads back:
//     crash-record 1
//     signal <decimal> <name>
//     code <decimal si_code>
//     fault <hex fault address>
//     pc <hex instruction address>
//     thread <hex thread id>
//     ticks <hex milliseconds>     (the monotonic clock that the program's
//                                   tick count reads, at the crash)
//     register <name> <hex>        (any number, in the machine's order)
//     frame <hex return address>   (innermost first)
//     maps                         (then the process's memory map, as the
//     ...                           kernel lists it, up to "end-maps")
//     end-maps
//     appendix                     (everything after this line)
struct CrashRegister {
    std::string name;
    uint64_t value = 0;
};

struct MemoryMapping {
    uint64_t start = 0;
    uint64_t end = 0;
    uint64_t fileOffset = 0;
    bool executable = false;
    std::string path; // empty for anonymous memory
};

struct CrashRecord {
    int signal = 0;
    std::string signalName;
    int signalCode = 0;
    uint64_t faultAddress = 0;
    uint64_t programCounter = 0;
    uint64_t threadId = 0;
    bool hasTicks = false;
    uint64_t ticks = 0;
    std::vector<CrashRegister> registers;
    std::vector<uint64_t> frames;
    std::vector<MemoryMapping> mappings;
    std::string appendix;
};

constexpr std::string_view kCrashRecordHeader = "crash-record 1";

// False when the text does not start as a crash record. Lines that cannot be
// read are skipped, so a record cut short still gives what it holds.
bool ParseCrashRecord(std::string_view text, CrashRecord& record);

// One line of the kernel's memory map; false for a line of another form.
bool ParseMemoryMapping(std::string_view line, MemoryMapping& mapping);

// Where a code address lies: the mapped file, the number of the ELF section
// holding it (counted as the file's section table counts them) and the offset
// into that section, and the address as the file's own tools (addr2line)
// take it.
struct ModuleAddress {
    std::string modulePath;
    int section = 0;
    uint64_t sectionOffset = 0;
    uint64_t fileAddress = 0;
};

// False when the address lies in no mapped file, or the file's sections
// cannot be read, or none holds it.
bool LocateAddress(const std::vector<MemoryMapping>& mappings, uint64_t address, ModuleAddress& result);

// One line naming the operating system, its release and the machine.
std::string DescribeSystem();

} // namespace platform
