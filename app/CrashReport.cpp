/*
 * Turns a recorded fatal signal into report text. The signal and its si_code are mapped to a fault
 * code and a name from the table. Each stack address is located among the recorded mappings, and
 * the located frames are grouped by module so that one symbol lookup names them all. The fault,
 * stack, registers, system and the application's lines, retimed to the moment of the crash, are
 * then joined in a fixed order.
 */
#include "app/CrashReport.h"

#include "app/PathUtils.h"
#include "app/StringUtils.h"
#include "platform/SymbolLookup.h"

#include <map>
#include <vector>

namespace {

struct ExceptionEntry {
    uint32_t code;
    const char* name;
};

// ExceptionName scans this table from the top and returns the first entry whose code matches.
constexpr ExceptionEntry kExceptionNames[] = {
    {0x40000005, "Segment Notification"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0x00000000, "Wait 0"},
    {0x00000080, "Abandoned Wait 0"},
    {0x000000C0, "User APC"},
    {0x00000102, "Timeout"},
    {0x00000103, "Pending"},
    {0x80000001, "Guard Page Violation"},
    {0x80000002, "Data Type Misalignment"},
    {0xC0000005, "Access Violation"},
    {0xC0000006, "In Page Error"},
    {0xC0000017, "No Memory"},
    {0xC000001D, "Illegal Instruction"},
    {0xC0000025, "Noncontinuable Exception"},
    {0xC0000026, "Invalid Disposition"},
    {0xC000008C, "Array Bounds Exceeded"},
    {0xC000008D, "Float Denormal Operand"},
    {0xC000008E, "Divide by Zero"},
    {0xC000008F, "Float Inexact Result"},
    {0xC0000090, "Float Invalid Operation"},
    {0xC0000091, "Float Overflow"},
    {0xC0000092, "Float Stack Check"},
    {0xC0000093, "Float Underflow"},
    {0xC0000094, "Integer Divide by Zero"},
    {0xC0000095, "Integer Overflow"},
    {0xC0000096, "Privileged Instruction"},
    {0xC00000FD, "Stack Overflow"},
    {0xC000013A, "Ctrl+C Exit"},
};

// Signal numbers and si_code values as Linux defines them; the report keeps
// the fault codes its readers already know.
constexpr int kSigIll = 4;
constexpr int kSigBus = 7;
constexpr int kSigFpe = 8;
constexpr int kSigSegv = 11;

// Example: SIGFPE with si_code 1 gives 0xC0000094, Integer Divide by Zero; an si_code outside 1 to
// 8 falls back to Float Invalid Operation.
uint32_t FloatingPointCode(int signalCode)
{
    switch (signalCode) {
    case 1: return 0xC0000094; // FPE_INTDIV
    case 2: return 0xC0000095; // FPE_INTOVF
    case 3: return 0xC000008E; // FPE_FLTDIV
    case 4: return 0xC0000091; // FPE_FLTOVF
    case 5: return 0xC0000093; // FPE_FLTUND
    case 6: return 0xC000008F; // FPE_FLTRES
    case 7: return 0xC0000090; // FPE_FLTINV
    case 8: return 0xC000008C; // FPE_FLTSUB
    default: return 0xC0000090;
    }
}

// Only si_code 5 and 6 count as privileged; every other value, unknown ones included, reports an
// illegal instruction.
uint32_t IllegalInstructionCode(int signalCode)
{
    const bool privileged = signalCode == 5 || signalCode == 6; // ILL_PRVOPC, ILL_PRVREG
    return privileged ? 0xC0000096 : 0xC000001D;
}

// For SIGSEGV this reads "Exception: Access Violation (code 0xc0000005) at address ..."; signal 6
// passes through unchanged as code 6, which has no table entry, and gives the Unknown exception
// line.
std::string FirstLine(const platform::CrashRecord& record)
{
    const uint32_t code = ExceptionCodeForSignal(record.signal, record.signalCode);
    const auto pc = static_cast<unsigned long long>(record.programCounter);
    const auto thread = static_cast<unsigned>(record.threadId);
    if (const char* name = ExceptionName(code))
        return StrFormat("Exception: %s (code 0x%x) at address %016llX in thread %X\r\n", name, code, pc, thread);
    return StrFormat("Unknown exception: (code 0x%x) at address %016llX in thread %X\r\n", code, pc, thread);
}

std::string SignalLine(const platform::CrashRecord& record)
{
    return StrFormat("Signal: %s (%d), code %d, fault address %016llX\r\n", record.signalName.c_str(), record.signal,
                     record.signalCode, static_cast<unsigned long long>(record.faultAddress));
}

// Section as four hex digits, offset as sixteen: section 2 at offset 0x1A30 gives
// 0002:0000000000001A30.
std::string LogicalAddressText(const platform::ModuleAddress& address)
{
    return StrFormat("%04X:%016llX", static_cast<unsigned>(address.section),
                     static_cast<unsigned long long>(address.sectionOffset));
}

// located tells whether the address fell inside a recorded mapping; symbol is looked up only for
// located frames.
struct FrameDescription {
    uint64_t address = 0;
    bool located = false;
    platform::ModuleAddress module;
    platform::SourceSymbol symbol;
};

// A return address points after its call; the call itself is one byte back.
uint64_t CallSiteAddress(const FrameDescription& frame, bool innermost)
{
    // The innermost frame holds the faulting instruction itself and is looked up as it stands; an
    // outer return address 0x4012A0 is looked up at 0x40129F. A zero file address is left alone so
    // it cannot wrap.
    return innermost || frame.module.fileAddress == 0 ? frame.module.fileAddress : frame.module.fileAddress - 1;
}

// One addr2line run per module names all of its frames.
void NameFrames(std::vector<FrameDescription>& frames)
{
    // LookUpSymbols must answer one symbol per address, in order, because its results are matched
    // back to the frames by position.
    std::map<std::string, std::vector<size_t>> framesByModule;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].located)
            framesByModule[frames[i].module.modulePath].push_back(i);
    }
    for (const auto& [module, indices] : framesByModule) {
        std::vector<uint64_t> addresses;
        for (size_t index : indices)
            addresses.push_back(CallSiteAddress(frames[index], index == 0));
        const std::vector<platform::SourceSymbol> symbols = platform::LookUpSymbols(module, addresses);
        for (size_t i = 0; i < indices.size(); ++i)
            frames[indices[i]].symbol = symbols[i];
    }
}

std::string FrameLine(const FrameDescription& frame)
{
    const auto address = static_cast<unsigned long long>(frame.address);
    // An unnamed frame still shows its logical address and module file name.
    if (frame.symbol.function.empty()) {
        return StrFormat("%016llX %s %s\r\n", address, LogicalAddressText(frame.module).c_str(),
                         GetFileName(frame.module.modulePath).c_str());
    }
    std::string line = StrFormat("%016llX %s\r\n", address, frame.symbol.function.c_str());
    if (!frame.symbol.file.empty())
        line += StrFormat("    %s line %d\r\n", frame.symbol.file.c_str(), frame.symbol.line);
    return line;
}

std::string StackText(const platform::CrashRecord& record)
{
    std::vector<FrameDescription> frames(record.frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].address = record.frames[i];
        frames[i].located = platform::LocateAddress(record.mappings, record.frames[i], frames[i].module);
    }
    NameFrames(frames);
    std::string text;
    for (const FrameDescription& frame : frames)
        text += FrameLine(frame);
    return text;
}

std::string RegisterText(const platform::CrashRecord& record)
{
    constexpr size_t kPerLine = 4;
    std::string text;
    for (size_t i = 0; i < record.registers.size(); ++i) {
        const platform::CrashRegister& reg = record.registers[i];
        text += StrFormat("%s:%016llX", reg.name.c_str(), static_cast<unsigned long long>(reg.value));
        // Four registers per line: with six registers, line breaks follow the fourth (i 3) and the
        // last (i 5), and blanks separate the rest.
        text += (i % kPerLine == kPerLine - 1 || i + 1 == record.registers.size()) ? "\r\n" : " ";
    }
    return text;
}

// The application's lines as they stood when it crashed: they were taken
// before, so the time it had been running is told again.
std::string CurrentInfoText(const platform::CrashRecord& record, const CrashReportInfo& info)
{
    // Without the crash's tick count or the construct tick the text goes out as it was taken.
    // Otherwise the 32-bit difference is used, which wraps with the tick counter: constructed at
    // 1000 and crashed at 61000 gives 60000.
    if (!record.hasTicks || !info.constructTick)
        return info.infoText;
    return WithTimeLoaded(info.infoText, static_cast<uint32_t>(record.ticks) - *info.constructTick);
}

} // namespace

const char* ExceptionName(uint32_t code)
{
    for (const ExceptionEntry& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return nullptr;
}

uint32_t ExceptionCodeForSignal(int signal, int signalCode)
{
    switch (signal) {
    case kSigSegv: return 0xC0000005;
    case kSigBus: return 0xC0000006;
    case kSigFpe: return FloatingPointCode(signalCode);
    case kSigIll: return IllegalInstructionCode(signalCode);
    default: return static_cast<uint32_t>(signal);
    }
}

CrashReport BuildCrashReport(const platform::CrashRecord& record, const CrashReportInfo& info,
                             const std::string& systemText)
{
    platform::ModuleAddress faulting;
    // The result is not checked: an unlocated program counter leaves faulting as
    // default-constructed, and the title and module lines show that.
    platform::LocateAddress(record.mappings, record.programCounter, faulting);
    CrashReport report;
    report.errorTitle = "Exception at " + LogicalAddressText(faulting);
    report.text = FirstLine(record) + SignalLine(record);
    report.text += "Module: " + GetFileName(faulting.modulePath) + "\r\n";
    report.text += "Logical Address: " + LogicalAddressText(faulting) + "\r\n\r\n";
    report.text += StackText(record) + "\r\n";
    report.text += RegisterText(record) + "\r\n";
    report.text += "System: " + systemText + "\r\n";
    // The application's lines come last, after a blank line, and only when there is an application
    // with text to tell.
    if (info.hasApplication && !info.infoText.empty())
        report.text += "\r\n" + CurrentInfoText(record, info);
    return report;
}
