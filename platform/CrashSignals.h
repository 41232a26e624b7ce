#pragma once

#include <string>
#include <string_view>

namespace platform {

// Fatal-signal handling for the crash reporter. On SIGSEGV, SIGBUS, SIGFPE,
// SIGILL or SIGABRT the handler runs on an alternate stack and, with
// async-signal-safe calls only, writes a crash record (see CrashRecord.h)
// into an anonymous in-memory file, starts the helper program as
//     <helperProgram> <helperFlag> <descriptor number>
// with that file inherited, and ends the process with exit code 128 + the
// signal number, so no core dump or desktop crash dialog follows. The helper
// formats the report, shows it and offers to send it.
//
// The alternate stack installed here serves the installing thread (the main
// thread); every other thread gets its own through StartThread or
// PrepareThreadForCrashes (Thread.h).

// Room for the handler itself, the unwinder and the record writer's buffers.
constexpr size_t kCrashStackSize = 128 * 1024;

// Keeps the handlers that were installed before; false when the in-memory
// file or the handlers could not be set up (nothing is then installed).
bool InstallCrashSignals(const std::string& helperProgram, const std::string& helperFlag);
// Restores the previous handlers and alternate stack.
void UninstallCrashSignals();
bool CrashSignalsInstalled();

// Text written at the end of every crash record, taken at a safe moment
// since the handler can format nothing itself. Longer text is cut at
// kMaxCrashAppendix bytes.
constexpr size_t kMaxCrashAppendix = 16 * 1024;
void SetCrashAppendix(std::string_view text);

// For the helper: reads the whole record from the inherited descriptor named
// by its decimal number, and closes it. False for anything but a readable
// descriptor number.
bool ReadInheritedCrashRecord(std::string_view descriptor, std::string& record);

} // namespace platform
