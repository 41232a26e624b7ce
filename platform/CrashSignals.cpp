/*
 * Installs the fatal-signal handler and writes the crash record from inside it.
 * InstallCrashSignals prepares everything the handler will read: an in-memory record file, the
 * helper's argument vector in fixed buffers, the loaded unwinder and an alternate stack. Only then
 * does it install the handlers, keeping the previous ones in gState for UninstallCrashSignals.
 * HandleFatalSignal lets one thread through, writes the record with RecordWriter, forks and execs
 * the helper with the record descriptor left open, then exits. SetCrashAppendix fills the spare of
 * two appendix buffers under a lock and then switches the atomic index the handler reads.
 */
#include "platform/CrashSignals.h"

#include "platform/CrashRecord.h"
#include "platform/FileSystem.h"
#include "platform/PipeSignal.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

// Handed to execve so the helper runs with the program's environment.
extern char** environ;

namespace platform {
namespace {

struct HandledSignal {
    int number;
    const char* name;
};

constexpr HandledSignal kHandledSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}, {SIGABRT, "SIGABRT"},
};
constexpr int kSignalCount = sizeof(kHandledSignals) / sizeof(kHandledSignals[0]);

constexpr int kMaxFrames = 64;

// Everything the handler reads is prepared here at install time, so the
// handler neither allocates nor formats anything it could not do by hand.
struct InstalledState {
    bool installed = false;
    int recordFile = -1;
    // Indexed in the same order as kHandledSignals, so UninstallCrashSignals can put each handler
    // back on its own signal.
    struct sigaction previous[kSignalCount] = {};
    stack_t previousStack = {};
    // Fixed buffers filled by PrepareHelper, so the handler's exec needs no allocation.
    // helperArguments points into them and ends with a null pointer.
    char helperProgram[4096] = {};
    char helperFlag[64] = {};
    char descriptor[16] = {};
    char* helperArguments[4] = {};
};

InstalledState gState;

// Static, so a fault during the program's static destruction still has it.
alignas(16) char gAltStack[kCrashStackSize];

// Two buffers, so the handler always reads a whole text while a new one is
// written into the other.
char gAppendix[2][kMaxCrashAppendix];
size_t gAppendixLength[2] = {};
// Index of the buffer holding the latest whole appendix, the one the handler reads.
std::atomic<int> gAppendixCurrent{0};
std::mutex gAppendixLock;

// Set by the first thread to fault; later ones see true and wait.
std::atomic<bool> gCrashing{false};

// A write(2)-based line writer with its buffer on the stack.
class RecordWriter {
public:
    explicit RecordWriter(int file) : mFile(file) {}
    // The last partial buffer is written here, so the record is complete only once the writer
    // leaves scope.
    ~RecordWriter() { Flush(); }
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void Char(char c)
    {
        // The buffer is written out when full (1024 bytes), never dropped.
        if (mLength == sizeof(mBuffer))
            Flush();
        mBuffer[mLength++] = c;
    }

    void Text(const char* text)
    {
        while (*text)
            Char(*text++);
    }

    void Bytes(const char* data, size_t count)
    {
        // Buffered text goes out first, so large blocks keep their place in the record.
        Flush();
        WriteAll(data, count);
    }

    void Hex(uint64_t value)
    {
        char digits[16];
        int count = 0;
        // Digits are collected lowest first and emitted reversed; the do-while writes "0" for
        // zero. For example, 0x2a gives "2a".
        do {
            digits[count++] = "0123456789abcdef"[value & 15];
            value >>= 4;
        } while (value != 0);
        while (count > 0)
            Char(digits[--count]);
    }

    void Decimal(int64_t value)
    {
        uint64_t magnitude = static_cast<uint64_t>(value);
        if (value < 0) {
            Char('-');
            // Negating in unsigned arithmetic also handles the most negative value. For -12, the
            // magnitude starts as 2^64-12 and becomes 12.
            magnitude = 0 - magnitude;
        }
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (count > 0)
            Char(digits[--count]);
    }

    void HexLine(const char* key, uint64_t value)
    {
        Text(key);
        Char(' ');
        Hex(value);
        Char('\n');
    }

    void Flush()
    {
        WriteAll(mBuffer, mLength);
        mLength = 0;
    }

private:
    void WriteAll(const char* data, size_t count) { WriteToDescriptor(mFile, std::string_view(data, count)); }

    int mFile;
    char mBuffer[1024];
    size_t mLength = 0;
};

struct RegisterSlot {
    const char* name;
    int index;
};

#if defined(__x86_64__)
// The order of this table is the order in which the registers appear in the record.
constexpr RegisterSlot kRegisters[] = {
    {"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI}, {"RDI", REG_RDI},
    {"R8", REG_R8},   {"R9", REG_R9},   {"R10", REG_R10}, {"R11", REG_R11}, {"R12", REG_R12}, {"R13", REG_R13},
    {"R14", REG_R14}, {"R15", REG_R15}, {"RIP", REG_RIP}, {"RSP", REG_RSP}, {"RBP", REG_RBP}, {"EFL", REG_EFL},
};

uint64_t ProgramCounter(const ucontext_t& context)
{
    return static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]);
}

void WriteRegisters(RecordWriter& writer, const ucontext_t& context)
{
    for (const RegisterSlot& slot : kRegisters) {
        writer.Text("register ");
        writer.HexLine(slot.name, static_cast<uint64_t>(context.uc_mcontext.gregs[slot.index]));
    }
}
#elif defined(__aarch64__)
constexpr const char* kRegisterNames[] = {
    "X0",  "X1",  "X2",  "X3",  "X4",  "X5",  "X6",  "X7",  "X8",  "X9",  "X10", "X11", "X12", "X13", "X14", "X15",
    "X16", "X17", "X18", "X19", "X20", "X21", "X22", "X23", "X24", "X25", "X26", "X27", "X28", "X29", "X30",
};

uint64_t ProgramCounter(const ucontext_t& context)
{
    return context.uc_mcontext.pc;
}

void WriteRegisters(RecordWriter& writer, const ucontext_t& context)
{
    // X0 to X30 come from regs; SP, PC and PSTATE are separate fields.
    for (int i = 0; i < 31; ++i) {
        writer.Text("register ");
        writer.HexLine(kRegisterNames[i], context.uc_mcontext.regs[i]);
    }
    writer.Text("register ");
    writer.HexLine("SP", context.uc_mcontext.sp);
    writer.Text("register ");
    writer.HexLine("PC", context.uc_mcontext.pc);
    writer.Text("register ");
    writer.HexLine("PSTATE", context.uc_mcontext.pstate);
}
#else
// On other machines no program counter or registers are known. WriteFrames then writes a frame of
// 0, followed by the unwound frames unless one of them is 0.
uint64_t ProgramCounter(const ucontext_t&)
{
    return 0;
}

void WriteRegisters(RecordWriter&, const ucontext_t&) {}
#endif

const char* SignalName(int number)
{
    for (const HandledSignal& handled : kHandledSignals) {
        if (handled.number == number)
            return handled.name;
    }
    return "SIG?";
}

// The unwinder also reports the handler's own frames; the interrupted code
// starts at the frame whose address is the faulting instruction.
void WriteFrames(RecordWriter& writer, uint64_t programCounter)
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    int first = 0;
    // Skips the handler's own frames. For unwound frames [handler, trampoline, pc, caller], first
    // becomes 2.
    while (first < count && reinterpret_cast<uint64_t>(frames[first]) != programCounter)
        ++first;
    if (first == count) {
        // When no frame matches, the faulting address is written first and every unwound frame
        // follows, the handler's own included.
        writer.HexLine("frame", programCounter);
        first = 0;
    }
    for (int i = first; i < count; ++i)
        writer.HexLine("frame", reinterpret_cast<uint64_t>(frames[i]));
}

// The map is read now, not at install, so libraries loaded since are named.
void WriteMemoryMap(RecordWriter& writer)
{
    writer.Text("maps\n");
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    char last = '\n';
    if (maps >= 0) {
        char chunk[2048];
        ssize_t count;
        while ((count = read(maps, chunk, sizeof(chunk))) > 0) {
            writer.Bytes(chunk, static_cast<size_t>(count));
            // Tracks the final byte so that a map not ending in a newline still leaves "end-maps"
            // on a line of its own. If the map cannot be opened, only the two marker lines are
            // written.
            last = chunk[count - 1];
        }
        close(maps);
    }
    if (last != '\n')
        writer.Char('\n');
    writer.Text("end-maps\n");
}

void WriteRecord(int number, const siginfo_t& info, const ucontext_t& context)
{
    RecordWriter writer(gState.recordFile);
    const uint64_t programCounter = ProgramCounter(context);
    writer.Text(kCrashRecordHeader.data());
    writer.Text("\nsignal ");
    writer.Decimal(number);
    writer.Char(' ');
    writer.Text(SignalName(number));
    writer.Text("\ncode ");
    writer.Decimal(info.si_code);
    writer.Char('\n');
    writer.HexLine("fault", reinterpret_cast<uint64_t>(info.si_addr));
    writer.HexLine("pc", programCounter);
    writer.HexLine("thread", static_cast<uint64_t>(syscall(SYS_gettid)));
    timespec now = {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) == 0)
        writer.HexLine("ticks", static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
    WriteRegisters(writer, context);
    WriteFrames(writer, programCounter);
    WriteMemoryMap(writer);
    writer.Text("appendix\n");
    // The index is read once, so the length and the bytes come from the same buffer.
    const int current = gAppendixCurrent.load();
    writer.Bytes(gAppendix[current], gAppendixLength[current]);
}

// fork's glibc wrapper runs the fork handlers, which take the allocator's
// locks; _Fork is the async-signal-safe variant.
void StartHelper()
{
    // With no helper path nothing is started, and the handler just exits.
    if (gState.helperProgram[0] == '\0')
        return;
    const pid_t child = _Fork();
    // The parent, and a failed fork's -1, return here; only the child goes on to exec.
    if (child != 0)
        return;
    // Clears close-on-exec so the record descriptor survives execve into the helper.
    fcntl(gState.recordFile, F_SETFD, 0);
    sigset_t none;
    sigemptyset(&none);
    // The child inherits the handler's mask, with every handled signal blocked; the helper starts
    // with none blocked.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    RestorePipeSignalDefault();
    execve(gState.helperProgram, gState.helperArguments, environ);
    // Reached only when execve fails.
    _exit(127);
}

void HandleFatalSignal(int number, siginfo_t* info, void* context)
{
    // A second thread failing meanwhile waits for the first to end the process.
    if (gCrashing.exchange(true)) {
        for (;;)
            pause();
    }
    WriteRecord(number, *info, *static_cast<ucontext_t*>(context));
    StartHelper();
    // _exit skips exit handlers. The code is 128 plus the signal, so SIGSEGV (11) gives 139.
    _exit(128 + number);
}

bool CopyText(const std::string& text, char* target, size_t room)
{
    // The text must leave room for the terminator, so a 4096-byte buffer takes at most 4095
    // characters. An embedded null byte would cut the path short, so it is refused.
    if (text.size() >= room || text.find('\0') != std::string::npos)
        return false;
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

bool PrepareHelper(const std::string& helperProgram, const std::string& helperFlag, int recordFile)
{
    if (!CopyText(helperProgram, gState.helperProgram, sizeof(gState.helperProgram)) ||
        !CopyText(helperFlag, gState.helperFlag, sizeof(gState.helperFlag)))
        return false;
    // The descriptor's number as decimal text, the form ReadInheritedCrashRecord parses.
    std::snprintf(gState.descriptor, sizeof(gState.descriptor), "%d", recordFile);
    gState.helperArguments[0] = gState.helperProgram;
    gState.helperArguments[1] = gState.helperFlag;
    gState.helperArguments[2] = gState.descriptor;
    gState.helperArguments[3] = nullptr;
    return true;
}

void InstallAltStack()
{
    stack_t stack = {};
    stack.ss_sp = gAltStack;
    stack.ss_size = kCrashStackSize;
    sigaltstack(&stack, &gState.previousStack);
}

void InstallHandlers()
{
    struct sigaction action = {};
    action.sa_sigaction = HandleFatalSignal;
    // SA_ONSTACK runs the handler on the alternate stack, which still has room when the fault came
    // from an exhausted stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const HandledSignal& handled : kHandledSignals)
        sigaddset(&action.sa_mask, handled.number);
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kHandledSignals[i].number, &action, &gState.previous[i]);
}

} // namespace

bool InstallCrashSignals(const std::string& helperProgram, const std::string& helperFlag)
{
    // Undone first, so the saved previous handlers are the earlier ones and not this module's own.
    if (gState.installed)
        UninstallCrashSignals();
    // Close-on-exec keeps the descriptor out of other programs started by exec; StartHelper clears
    // it only for the helper.
    const int recordFile = memfd_create("crash-record", MFD_CLOEXEC);
    if (recordFile < 0)
        return false;
    if (!PrepareHelper(helperProgram, helperFlag, recordFile)) {
        close(recordFile);
        return false;
    }
    // The first backtrace loads the unwinder, which allocates; never in the handler.
    void* warmUp[2];
    backtrace(warmUp, 2);
    gState.recordFile = recordFile;
    InstallAltStack();
    // The handlers go in last, once everything they read is ready.
    InstallHandlers();
    gState.installed = true;
    return true;
}

void UninstallCrashSignals()
{
    if (!gState.installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kHandledSignals[i].number, &gState.previous[i], nullptr);
    sigaltstack(&gState.previousStack, nullptr);
    close(gState.recordFile);
    gState.recordFile = -1;
    gState.installed = false;
}

bool CrashSignalsInstalled()
{
    return gState.installed;
}

void SetCrashAppendix(std::string_view text)
{
    std::lock_guard lock(gAppendixLock);
    // Writes the spare buffer; the lock keeps two callers from filling the same spare.
    const int next = 1 - gAppendixCurrent.load();
    // Longer text is cut: 20000 bytes keep the first 16384.
    const size_t length = std::min(text.size(), kMaxCrashAppendix);
    std::memcpy(gAppendix[next], text.data(), length);
    gAppendixLength[next] = length;
    // The switch comes after the copy, so the handler never reads a half-written buffer.
    gAppendixCurrent.store(next);
}

bool ReadInheritedCrashRecord(std::string_view descriptor, std::string& record)
{
    // At most nine digits, so the number built below fits in an int.
    if (descriptor.empty() || descriptor.size() > 9)
        return false;
    int file = 0;
    for (char c : descriptor) {
        if (c < '0' || c > '9')
            return false;
        file = file * 10 + (c - '0');
    }
    // The offset is shared with the writer, which left it at the end.
    if (lseek(file, 0, SEEK_SET) < 0)
        return false;
    record.clear();
    char chunk[4096];
    ssize_t count;
    while ((count = read(file, chunk, sizeof(chunk))) > 0)
        record.append(chunk, static_cast<size_t>(count));
    close(file);
    // True only when reading stopped at the end of the file; a read error leaves -1.
    return count == 0;
}

} // namespace platform
