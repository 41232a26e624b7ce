#include "tests/support/ProgramRun.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using testing_support::TempFolder;

// Runs a program in the folder, which also holds its user folders. Without a
// display; the off-screen video driver gives it windows when it needs them.
testing_support::ProgramResult RunProgram(const std::string& program, const std::string& argument,
                                          const TempFolder& folder, const char* videoDriver = "dummy")
{
    return testing_support::RunProgram(program, folder.Path(), {argument},
                                       {std::string("SDL_VIDEODRIVER=") + videoDriver});
}

struct CrashCase {
    const char* mode;
    int exitCode;
    const char* firstLine;
    const char* signalLine;
    const char* module;   // where the faulting instruction lies
    const char* function; // a frame the stack must name
    bool reachesMain;     // the faulting thread's stack goes back to main
};

// Test listings name a case rather than dump its bytes.
void PrintTo(const CrashCase& c, std::ostream* out)
{
    *out << c.mode;
}

class CrashProbeTest : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashProbeTest, ACrashWritesItsReportAndEndsWithoutASignal)
{
    const CrashCase& param = GetParam();
    TempFolder folder;

    const testing_support::ProgramResult run = RunProgram(CRASH_PROBE, param.mode, folder);

    ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, param.exitCode);
    const std::string report = TempFolder::ReadFile(folder.Path() / "crash.txt");
    // It tells much of the machine: the user's alone.
    EXPECT_EQ(std::filesystem::status(folder.Path() / "crash.txt").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(report.starts_with(param.firstLine)) << report;
    EXPECT_NE(report.find(param.signalLine), std::string::npos) << report;
    EXPECT_NE(report.find(std::string("Module: ") + param.module + "\r\nLogical Address: "), std::string::npos) << report;
    EXPECT_NE(report.find(param.function), std::string::npos) << report;
    if (param.reachesMain) {
        EXPECT_NE(report.find(" main"), std::string::npos) << report; // "main" or its split-off "main.cold"
    }
    EXPECT_TRUE(report.ends_with("\r\n\r\n")) << report;
    // Without a display the report box is written to the error output.
    EXPECT_NE(run.output.find("Fatal Error!: An unexpected error has occured!"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CrashProbeTest,
    testing::Values(CrashCase{"null", 128 + 11, "Exception: Access Violation (code 0xc0000005) at address ",
                              "Signal: SIGSEGV (11), code 1, fault address 0000000000000000\r\n", "crash_probe",
                              "WriteThroughNull()", true},
                    CrashCase{"abort", 128 + 6, "Unknown exception: (code 0x6) at address ", "Signal: SIGABRT (6)",
                              "libc.so.6", "abort", true},
                    // A thread of the program's own that overflows its stack is still reported.
                    CrashCase{"thread-overflow", 128 + 11, "Exception: Access Violation (code 0xc0000005) at address ",
                              "Signal: SIGSEGV (11), code ", "crash_probe", "OverflowTheStack(int)", false}),
    [](const testing::TestParamInfo<CrashCase>& info) {
        std::string name = info.param.mode;
        std::erase(name, '-');
        return name;
    });

// The rest of the line that the text's first "label" starts; empty when none.
std::string TextAfter(const std::string& text, const std::string& label)
{
    const size_t start = text.find(label);
    if (start == std::string::npos)
        return {};
    const size_t from = start + label.size();
    return text.substr(from, text.find("\r\n", from) - from);
}

TEST(CrashReportLinesTest, ApplicationLinesAreThoseOfTheMomentOfTheCrash)
{
    TempFolder folder;

    const testing_support::ProgramResult run = RunProgram(CRASH_PROBE, "running-app", folder, "offscreen");

    ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    const std::string report = TempFolder::ReadFile(folder.Path() / "crash.txt");
    EXPECT_NE(report.find("Fullscreen: Yes\r\n"), std::string::npos) << report;
    // It paused for over a second after telling how long it had run.
    unsigned runningBeforePause = 0;
    ASSERT_EQ(std::sscanf(TextAfter(run.output, "running for ").c_str(), "%u", &runningBeforePause), 1) << run.output;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    ASSERT_EQ(std::sscanf(TextAfter(report, "Time Loaded: ").c_str(), "%d:%d:%d", &hours, &minutes, &seconds), 3)
        << report;
    EXPECT_GE((hours * 60 + minutes) * 60 + seconds, static_cast<int>(runningBeforePause / 1000) + 1) << report;
    const std::string crashingThread = TextAfter(report, " in thread ");
    EXPECT_FALSE(crashingThread.empty()) << report;
    EXPECT_EQ(TextAfter(report, "Primary ThreadId: "), crashingThread) << report;
}

TEST(CrashReportLinesTest, CrashParameterFaultsInTheProgramsOwnCode)
{
    TempFolder folder;

    const testing_support::ProgramResult run = RunProgram(PLENOVA_EXECUTABLE, "-crash", folder);

    ASSERT_EQ(run.signal, 0) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, 128 + 11);
    const std::string report = TempFolder::ReadFile(folder.Path() / "crash.txt");
    EXPECT_TRUE(report.starts_with("Exception: Access Violation (code 0xc0000005) at address ")) << report;
    EXPECT_NE(report.find("Module: plenova\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("RaiseAccessViolation"), std::string::npos) << report;
    EXPECT_NE(report.find("Product: "), std::string::npos) << report;
}

} // namespace
