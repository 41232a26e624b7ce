#include "app/CrashReportMapFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Public symbols, then line records of one source file: four 20-character
// records to an 80-character line.
const std::string kMapFile =
    " Address         Publics by Value              Rva+Base     Lib:Object\r\n"
    "\r\n"
    " 0001:00000000       _ZN4Game6UpdateEv          00401000 f   game.o\r\n"
    " 0001:00000040       plain_function             00401040 f   game.o\r\n"
    " 0002:00000010       gTable                     00402010     game.o\r\n"
    "\r\n"
    "Line numbers for game.o(src/game.cpp) segment .text\r\n"
    "\r\n"
    "    10 0001:00000000    11 0001:00000008    12 0001:0000000c    20 0001:00000040\r\n";

std::string Resolved(const std::string& report)
{
    std::istringstream input(kMapFile);
    CrashReportMapFile mapFile;
    mapFile.Read(input);
    std::string text = report;
    mapFile.Resolve(text);
    return text;
}

struct ResolveCase {
    const char* report;
    const char* expected;
};

TEST(CrashReportMapFileTest, NamesTheAddressesTheMapCovers)
{
    const ResolveCase cases[] = {
        // 16 bytes into a function: its name, the distance, and the line record before it.
        {"0000555555555123 0001:0000000000000010 plenova\r\n",
         "0000555555555123 Game::Update()+0x10\r\n    src/game.cpp line 12 +0x4 plenova\r\n"},
        {"Logical Address: 0001:0000000000000000\r\n", "Logical Address: Game::Update()\r\n    src/game.cpp line 10 +0x0\r\n"},
        // A name the demangler does not know is kept as it is.
        {"x 0001:0000000000000044", "x plain_function+0x4\r\n    src/game.cpp line 20 +0x4"},
        {"0002:0000000000000010", "gTable"},
        // Before the first symbol of a section, in a section without symbols,
        // and anything that is not hexadecimal stay as they are.
        {"0003:0000000000000010", "0003:0000000000000010"},
        {"RAX:0000000000000010 00G1:0000000000000010", "RAX:0000000000000010 00G1:0000000000000010"},
        {"Time Loaded: 00:01:23", "Time Loaded: 00:01:23"},
        // Two addresses on one line are both named.
        {"0002:0000000000000010 0002:0000000000000011", "gTable gTable+0x1"},
    };
    for (const ResolveCase& c : cases)
        EXPECT_EQ(Resolved(c.report), c.expected) << c.report;
}

TEST(CrashReportMapFileTest, AFolderWithoutAMapFileLeavesTheReport)
{
    testing_support::TempFolder folder;
    std::string report = "0001:0000000000000010";
    ResolveMapFileSymbols(report, folder.Path().string());
    EXPECT_EQ(report, "0001:0000000000000010");

    folder.WriteFile("plenova.map", kMapFile);
    ResolveMapFileSymbols(report, folder.Path().string());
    EXPECT_EQ(report, "Game::Update()+0x10\r\n    src/game.cpp line 12 +0x4");
}

} // namespace
