/*
 * Checks reading of crash records and the address lookups built on them. ParseCrashRecord turns
 * the line-based record text into a CrashRecord. ParseMemoryMapping reads one /proc/self/maps
 * line, which OwnMappings applies to every line. LocateAddress takes those mappings and a runtime
 * address and gives the module and its file address, which LookUpSymbols turns into a function
 * name.
 */
#include "platform/CrashRecord.h"

#include "platform/SymbolLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

TEST(CrashRecordTest, ReadsEveryPartOfARecord)
{
    // Judging by the expectations, pc, thread, register, frame and maps values are read as hex,
    // while signal and code are read as decimal. The unknown line is skipped. Everything after
    // "appendix" is kept verbatim, including a line that reads end-maps.
    const std::string text = "crash-record 1\n"
                             "signal 11 SIGSEGV\n"
                             "code -6\n"
                             "fault 0\n"
                             "pc 55d0c0ffee10\n"
                             "thread 1a2b\n"
                             "register RAX 10\n"
                             "register RIP 55d0c0ffee10\n"
                             "frame 55d0c0ffee10\n"
                             "frame 7f0000001234\n"
                             "not a line we know\n"
                             "maps\n"
                             "55d0c0f00000-55d0c1000000 r-xp 00001000 08:01 4242    /usr/bin/plenova\n"
                             "7ffd0000-7ffd1000 rw-p 00000000 00:00 0          [stack]\n"
                             "end-maps\n"
                             "appendix\n"
                             "product 7\nPlenova\nend-maps\n";
    CrashRecord record;
    ASSERT_TRUE(ParseCrashRecord(text, record));

    EXPECT_EQ(record.signal, 11);
    EXPECT_EQ(record.signalName, "SIGSEGV");
    EXPECT_EQ(record.signalCode, -6);
    EXPECT_EQ(record.faultAddress, 0u);
    EXPECT_EQ(record.programCounter, 0x55d0c0ffee10u);
    EXPECT_EQ(record.threadId, 0x1a2bu);
    ASSERT_EQ(record.registers.size(), 2u);
    EXPECT_EQ(record.registers[1].name, "RIP");
    EXPECT_EQ(record.registers[1].value, 0x55d0c0ffee10u);
    EXPECT_EQ(record.frames, (std::vector<uint64_t>{0x55d0c0ffee10u, 0x7f0000001234u}));
    ASSERT_EQ(record.mappings.size(), 2u);
    EXPECT_EQ(record.mappings[0].start, 0x55d0c0f00000u);
    EXPECT_EQ(record.mappings[0].fileOffset, 0x1000u);
    EXPECT_TRUE(record.mappings[0].executable);
    // The path is the last field of a maps line, with the run of spaces before it skipped.
    EXPECT_EQ(record.mappings[0].path, "/usr/bin/plenova");
    EXPECT_EQ(record.mappings[1].path, "[stack]");
    // Whether a mapping is executable comes from the x in its permissions; rw-p has none.
    EXPECT_FALSE(record.mappings[1].executable);
    EXPECT_EQ(record.appendix, "product 7\nPlenova\nend-maps\n");
}

TEST(CrashRecordTest, OtherTextIsNoRecordAndACutRecordKeepsWhatItHas)
{
    CrashRecord record;
    // Empty text and a record with a version other than 1 are not records.
    EXPECT_FALSE(ParseCrashRecord("", record));
    EXPECT_FALSE(ParseCrashRecord("crash-record 2\nsignal 11 SIGSEGV\n", record));

    // The record is cut off inside the maps section with no end-maps, yet it parses and keeps the
    // frame and mapping it has so far.
    ASSERT_TRUE(ParseCrashRecord("crash-record 1\nsignal 6 SIGABRT\nframe 12\nmaps\n1000-2000 r-xp 0 0:0 0 /x", record));
    EXPECT_EQ(record.signal, 6);
    EXPECT_EQ(record.frames.size(), 1u);
    EXPECT_EQ(record.mappings.size(), 1u);
}

// Its address is taken below, giving a known code address inside the test executable.
int ProbeFunctionForLocating()
{
    return 42;
}

std::vector<MemoryMapping> OwnMappings()
{
    std::ifstream maps("/proc/self/maps");
    std::vector<MemoryMapping> mappings;
    std::string line;
    while (std::getline(maps, line)) {
        MemoryMapping mapping;
        // Lines that ParseMemoryMapping rejects are left out.
        if (ParseMemoryMapping(line, mapping))
            mappings.push_back(mapping);
    }
    return mappings;
}

TEST(CrashRecordTest, LocatesCodeInItsModuleAndSection)
{
    const auto address = reinterpret_cast<uint64_t>(&ProbeFunctionForLocating);
    ModuleAddress located;
    ASSERT_TRUE(LocateAddress(OwnMappings(), address, located));

    // Comparing as filesystem paths checks that the module is the running executable, which
    // /proc/self/exe links to.
    EXPECT_EQ(std::filesystem::path(located.modulePath), std::filesystem::read_symlink("/proc/self/exe"));
    EXPECT_GT(located.section, 0);
    // The offset within the section is smaller than the file address, so the file address is not
    // just the section offset.
    EXPECT_LT(located.sectionOffset, located.fileAddress);
    // The file address is the one the module's own symbol tables use.
    const std::vector<SourceSymbol> symbols = LookUpSymbols(located.modulePath, {located.fileAddress});
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_NE(symbols[0].function.find("ProbeFunctionForLocating"), std::string::npos) << symbols[0].function;
}

TEST(CrashRecordTest, SymbolsOfAModuleWithoutThemStayEmpty)
{
    // LookUpSymbols gives one result per address asked for, even when the module cannot be read;
    // the fields are then empty.
    const std::vector<SourceSymbol> symbols = LookUpSymbols("/no/such/module", {0x1000, 0x2000});
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0].function, "");
    EXPECT_EQ(symbols[1].file, "");
}

TEST(CrashRecordTest, AnAddressInNoFileIsNotLocated)
{
    int onTheStack = 0;
    ModuleAddress located;
    // A stack variable lies in the [stack] mapping, which has no file, and address 8 lies in no
    // mapping, so neither is located.
    EXPECT_FALSE(LocateAddress(OwnMappings(), reinterpret_cast<uint64_t>(&onTheStack), located));
    EXPECT_FALSE(LocateAddress(OwnMappings(), 8, located));
    // After the failed lookups the fields hold their empty values.
    EXPECT_EQ(located.section, 0);
    EXPECT_EQ(located.sectionOffset, 0u);
    EXPECT_EQ(located.modulePath, "");
}

} // namespace
} // namespace platform
