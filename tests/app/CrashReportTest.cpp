/*
 * Tests BuildCrashReport, which turns a platform::CrashRecord and a CrashReportInfo into the
 * report text and its error title. The record holds the signal, the fault and program addresses,
 * the registers, the stack frames and the memory mappings. SegmentationFault builds such a record
 * from the test process's own mappings, so its program counter lies inside this binary and the
 * report can name a real function. Further tests cover the fault names given for signal and code
 * pairs, and the text round trip of CrashReportInfo.
 */
#include "app/CrashReport.h"

#include "app/StringUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Kept out of line so the report has a function of its own to name.
__attribute__((noinline)) int FunctionNamedInTheReport(int value)
{
    return value * 3;
}

// Reads this process's /proc/self/maps line by line and keeps only the lines ParseMemoryMapping
// accepts.
std::vector<platform::MemoryMapping> OwnMappings()
{
    std::ifstream maps("/proc/self/maps");
    std::vector<platform::MemoryMapping> mappings;
    std::string line;
    while (std::getline(maps, line)) {
        platform::MemoryMapping mapping;
        if (platform::ParseMemoryMapping(line, mapping))
            mappings.push_back(mapping);
    }
    return mappings;
}

// The program counter lies 4 bytes into FunctionNamedInTheReport. The second frame, 0x10, is an
// address the report finds in no module.
platform::CrashRecord SegmentationFault()
{
    platform::CrashRecord record;
    record.signal = 11;
    record.signalName = "SIGSEGV";
    record.signalCode = 1;
    record.faultAddress = 0;
    record.programCounter = reinterpret_cast<uint64_t>(&FunctionNamedInTheReport) + 4;
    // Shown in the report's first line as 1A2B.
    record.threadId = 0x1a2b;
    record.registers = {{"RAX", 1}, {"RBX", 2}, {"RCX", 3}, {"RDX", 4}, {"RIP", record.programCounter}};
    record.frames = {record.programCounter, 0x10};
    record.mappings = OwnMappings();
    return record;
}

TEST(CrashReportTest, NamesTheFaultTheModuleTheStackAndTheRegisters)
{
    const platform::CrashRecord record = SegmentationFault();
    CrashReportInfo info;
    info.hasApplication = true;
    info.infoText = "Product: Plenova\r\nVersion: v1.0\r\n";

    const CrashReport report = BuildCrashReport(record, info, "Linux 6.1 x86_64");

    const std::string& text = report.text;
    // The address is printed as 16 uppercase hexadecimal digits.
    EXPECT_TRUE(text.starts_with(StrFormat("Exception: Access Violation (code 0xc0000005) at address %016llX in thread 1A2B\r\n",
                                           static_cast<unsigned long long>(record.programCounter))))
        << text;
    EXPECT_NE(text.find("Signal: SIGSEGV (11), code 1, fault address 0000000000000000\r\n"), std::string::npos);
    EXPECT_NE(text.find("FunctionNamedInTheReport"), std::string::npos) << text;
    // An address in no module keeps its section:offset form with no module name.
    EXPECT_NE(text.find("0000000000000010 0000:0000000000000000 \r\n"), std::string::npos) << text;
    // Four registers to a line, so RIP begins the next line.
    EXPECT_NE(text.find("RAX:0000000000000001 RBX:0000000000000002 RCX:0000000000000003 RDX:0000000000000004\r\n"
                        "RIP:"),
              std::string::npos);
    // The system line comes first, then a blank line, then the application's text.
    EXPECT_NE(text.find("System: Linux 6.1 x86_64\r\n\r\nProduct: Plenova\r\nVersion: v1.0\r\n"), std::string::npos);
    EXPECT_TRUE(report.errorTitle.starts_with("Exception at ")) << report.errorTitle;
    // The address depends on where the binary was loaded, so only the length of its section:offset
    // form is checked, along with the fact that it is not all zeros.
    EXPECT_EQ(report.errorTitle.size(), std::string("Exception at 000F:0000000000001234").size());
    EXPECT_NE(report.errorTitle, "Exception at 0000:0000000000000000");
    // substr(13) drops "Exception at " and leaves the logical address, which the report must also
    // show on its own line.
    EXPECT_NE(text.find("Logical Address: " + report.errorTitle.substr(13) + "\r\n"), std::string::npos);
}

// The application's lines were taken before the crash: the report tells the
// time it had run until the crash itself.
TEST(CrashReportTest, TimeLoadedIsToldForTheMomentOfTheCrash)
{
    platform::CrashRecord record = SegmentationFault();
    CrashReportInfo info;
    info.hasApplication = true;
    info.infoText = "Product: Plenova\r\nTime Loaded: 00:00:00\r\nFullscreen: No\r\n";
    info.constructTick = 0xFFFFF000; // the tick count wrapped around since
    record.hasTicks = true;
    // The elapsed time is taken modulo 2^32: 0x100000000 + 7384000 - 0x1000 - 0xFFFFF000 = 7384000
    // ms, which is 7384 s or 02:03:04.
    record.ticks = 0x100000000ull + ((2 * 60 + 3) * 60 + 4) * 1000 - 0x1000;

    const CrashReport report = BuildCrashReport(record, info, "Linux");

    // Only the Time Loaded value is replaced, and the lines around it are kept as they were.
    EXPECT_TRUE(report.text.ends_with("Product: Plenova\r\nTime Loaded: 02:03:04\r\nFullscreen: No\r\n")) << report.text;
}

TEST(CrashReportTest, WithoutAnApplicationItsLinesAreLeftOut)
{
    // hasApplication is left at its default here, so the filled infoText is dropped.
    CrashReportInfo info;
    info.infoText = "Product: Plenova\r\n";
    const CrashReport report = BuildCrashReport(SegmentationFault(), info, "Linux");
    EXPECT_EQ(report.text.find("Product:"), std::string::npos);
    EXPECT_TRUE(report.text.ends_with("System: Linux\r\n"));
}

TEST(CrashReportTest, AFaultInNoModuleStillGivesAReport)
{
    platform::CrashRecord record = SegmentationFault();
    // 0x10 lies in no mapping, so no module holds the fault.
    record.programCounter = 0x10;
    const CrashReport report = BuildCrashReport(record, CrashReportInfo(), "Linux");
    EXPECT_EQ(report.errorTitle, "Exception at 0000:0000000000000000");
    EXPECT_NE(report.text.find("Module: \r\nLogical Address: 0000:0000000000000000\r\n\r\n"), std::string::npos);
}

TEST(CrashReportTest, SignalsGoByTheirFaultNames)
{
    struct Case {
        int signal;
        int code;
        const char* name; // null: unknown
    };
    const Case cases[] = {
        {11, 1, "Access Violation"},       {7, 2, "In Page Error"},
        {8, 1, "Integer Divide by Zero"},  {8, 3, "Divide by Zero"},
        {8, 7, "Float Invalid Operation"}, {4, 1, "Illegal Instruction"},
        {4, 5, "Privileged Instruction"},  {6, -6, nullptr},
    };
    for (const Case& c : cases) {
        const char* name = ExceptionName(ExceptionCodeForSignal(c.signal, c.code));
        EXPECT_STREQ(name, c.name) << c.signal << " " << c.code;
    }

    platform::CrashRecord abortRecord = SegmentationFault();
    abortRecord.signal = 6;
    abortRecord.signalName = "SIGABRT";
    const CrashReport report = BuildCrashReport(abortRecord, CrashReportInfo(), "Linux");
    // A signal with no fault name falls back to the unknown form, with the signal number as its
    // code.
    EXPECT_TRUE(report.text.starts_with("Unknown exception: (code 0x6) at address ")) << report.text;
}

TEST(CrashReportInfoTest, SurvivesItsTextFormAndRefusesACutOne)
{
    CrashReportInfo info;
    info.hasApplication = true;
    info.productName = "Plenova";
    info.productVersion = "v1.0";
    // The explicit length of 28 keeps the embedded NUL and the trailing "zero", which a C string
    // would cut off.
    info.infoText = std::string("Product: Plenova\r\nline\n\0zero", 28);
    info.reportServer = "reports.example:8080";
    info.demoFileName = "demo 1.dmo";
    info.extraFields = {{"level", "7"}, {"empty", ""}};

    const std::string text = info.Serialize();
    CrashReportInfo back;
    ASSERT_TRUE(CrashReportInfo::Deserialize(text, back));
    EXPECT_TRUE(back.hasApplication);
    EXPECT_EQ(back.productName, info.productName);
    EXPECT_EQ(back.productVersion, info.productVersion);
    EXPECT_EQ(back.infoText, info.infoText);
    EXPECT_EQ(back.reportServer, info.reportServer);
    EXPECT_EQ(back.demoFileName, info.demoFileName);
    EXPECT_EQ(back.extraFields, info.extraFields);

    // Dropping the last 3 characters must fail, and the failed call also leaves back with
    // hasApplication false.
    EXPECT_FALSE(CrashReportInfo::Deserialize(text.substr(0, text.size() - 3), back));
    EXPECT_FALSE(back.hasApplication);
    // A product entry of 999999999999 followed by a single character is also refused.
    EXPECT_FALSE(CrashReportInfo::Deserialize("product 999999999999\nx\n", back));
}

} // namespace
