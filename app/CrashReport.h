#pragma once

#include "app/CrashReportInfo.h"
#include "platform/CrashRecord.h"

#include <cstdint>
#include <string>

// The text of a crash report, built from what the fatal-signal handler
// recorded: the fault, the module and logical address (ELF section number
// and offset) of the faulting instruction, the stack with function names and
// source lines where the program's symbols give them, the registers, the
// system, and the application's own lines. Every line ends with "\r\n".
struct CrashReport {
    std::string errorTitle; // "Exception at %04X:%016llX"
    std::string text;
};

CrashReport BuildCrashReport(const platform::CrashRecord& record, const CrashReportInfo& info,
                             const std::string& systemText);

// The name a fault code goes by, or null for a code not in the table.
const char* ExceptionName(uint32_t code);
// The fault code that a signal and its si_code stand for.
uint32_t ExceptionCodeForSignal(int signal, int signalCode);
