/*
 * Reads a linker map file into two tables keyed by (section, offset): public symbol names and the
 * source line records of each file. Read sorts each line into one table or the other. Describe
 * finds, for one address, the nearest symbol and line record at or below it in the same section.
 * Resolve scans a report for "SSSS:" plus 16 hex digit addresses and puts Describe's text in their
 * place. ResolveMapFileSymbols applies all of this to a report using a map file found in a folder.
 */
#include "app/CrashReportMapFile.h"

#include "app/StringUtils.h"
#include "platform/FileSystem.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

// A report address is 4 hex digits of section, a colon, then 16 hex digits of offset.
constexpr size_t kReportSectionDigits = 4;
constexpr size_t kReportOffsetDigits = 16;
// A line of line records is exactly 4 records of 20 characters each, 80 in all.
constexpr size_t kLineRecordsPerLine = 4;
constexpr size_t kLineRecordWidth = 20;

// Only the hexadecimal digits count; anything else refuses the value.
bool ReadHex(const std::string& text, size_t start, size_t count, uint64_t& value)
{
    // A span that runs past the end of the text refuses the value instead of reading short.
    if (start + count > text.size())
        return false;
    value = 0;
    for (size_t i = start; i < start + count; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}

std::string Demangle(const std::string& name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd string, released here with free. When demangling fails
    // (nonzero status, e.g. a name that is not mangled) the name is kept as it was.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? std::string(plain.get()) : name;
}

// The entry with the greatest key not above the address, in its section.
template <typename Value>
const std::pair<const std::pair<unsigned, uint64_t>, Value>* FindCovering(
    const std::map<std::pair<unsigned, uint64_t>, Value>& table, const std::pair<unsigned, uint64_t>& key)
{
    // upper_bound finds the first key above the address, so the entry before it holds the greatest
    // key not above it. With symbols at (1,0x100) and (1,0x200), key (1,0x250) finds (1,0x200).
    auto next = table.upper_bound(key);
    if (next == table.begin())
        return nullptr;
    --next;
    // An entry from a lower section is refused, so an address below a section's first symbol is
    // not named after another section.
    return next->first.first == key.first ? &*next : nullptr;
}

std::string SourceFileOf(const std::string& line)
{
    // The name is the text between the first '(' and the last ')'. Without both, it is empty and
    // the following record lines are read as public symbols instead.
    const size_t open = line.find('(');
    const size_t close = line.rfind(')');
    return open != std::string::npos && close != std::string::npos && close > open
               ? line.substr(open + 1, close - open - 1)
               : std::string();
}

} // namespace

void CrashReportMapFile::Read(std::istream& input)
{
    std::string line;
    std::string sourceFile;
    while (std::getline(input, line)) {
        // The carriage return of a CRLF file is stripped, so record lines still measure exactly 80
        // characters.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A "Line numbers" header sets the source file for the record lines that follow. Any other
        // line is tried as a public symbol, which quietly ignores layouts that do not match.
        if (line.starts_with("Line numbers"))
            sourceFile = SourceFileOf(line);
        else if (!sourceFile.empty() && line.size() == kLineRecordsPerLine * kLineRecordWidth)
            ReadLineRecords(line, sourceFile);
        else
            ReadPublicSymbol(line);
    }
}

void CrashReportMapFile::ReadPublicSymbol(const std::string& line)
{
    uint64_t section = 0;
    uint64_t offset = 0;
    // Expected layout: section hex in columns 1 to 4, a colon at 5, 8 hex offset digits at 6 to
    // 13, a blank at 20, and the name from 21 up to the next blank.
    if (line.size() < 23 || line[5] != ':' || !ReadHex(line, 1, 4, section) || !ReadHex(line, 6, 8, offset) ||
        line[20] != ' ')
        return;
    const size_t blank = line.find(' ', 21);
    // A name that runs to the end of the line, with no blank after it, is skipped.
    if (blank == std::string::npos)
        return;
    // A later symbol at the same address replaces the earlier one.
    mSymbols[{static_cast<unsigned>(section), offset}] = line.substr(21, blank - 21);
}

void CrashReportMapFile::ReadLineRecords(const std::string& line, const std::string& sourceFile)
{
    // Each record holds a right-aligned line number in columns 0 to 5, a blank at 6, the section
    // at 7 to 10, a colon at 11 and the offset at 12 to 19. A bad record is skipped and the rest
    // of the line is still read.
    for (size_t start = 0; start < line.size(); start += kLineRecordWidth) {
        const std::string record = line.substr(start, kLineRecordWidth);
        uint64_t section = 0;
        uint64_t offset = 0;
        int lineNumber = 0;
        if (record[6] != ' ' || record[11] != ':' || !ReadHex(record, 7, 4, section) ||
            !ReadHex(record, 12, 8, offset) || !StringToInt(Trim(record.substr(0, 6)), lineNumber))
            continue;
        mLines[{static_cast<unsigned>(section), offset}] = {sourceFile, lineNumber};
    }
}

// The symbol at (1,0x200) named "f", asked about (1,0x250), gives "f+0x50". When a line record
// covers the address, an indented line follows with the file, line number and offset from that
// record.
std::string CrashReportMapFile::Describe(const Key& key) const
{
    const auto* symbol = FindCovering(mSymbols, key);
    if (!symbol)
        return {};
    std::string text = Demangle(symbol->second);
    if (key.second != symbol->first.second)
        text += StrFormat("+0x%llX", static_cast<unsigned long long>(key.second - symbol->first.second));
    if (const auto* record = FindCovering(mLines, key)) {
        text += StrFormat("\r\n    %s line %d +0x%llX", record->second.sourceFile.c_str(), record->second.line,
                          static_cast<unsigned long long>(key.second - record->first.second));
    }
    return text;
}

void CrashReportMapFile::Resolve(std::string& report) const
{
    // Each colon is tried as the middle of an address: 4 hex digits before it and 16 after.
    // ReadHex refuses a colon too near either end of the report.
    for (size_t colon = report.find(':'); colon != std::string::npos; colon = report.find(':', colon + 1)) {
        uint64_t section = 0;
        uint64_t offset = 0;
        if (colon < kReportSectionDigits || !ReadHex(report, colon - kReportSectionDigits, kReportSectionDigits, section) ||
            !ReadHex(report, colon + 1, kReportOffsetDigits, offset))
            continue;
        const std::string name = Describe({static_cast<unsigned>(section), offset});
        if (name.empty())
            continue;
        const size_t start = colon - kReportSectionDigits;
        // The 21 characters of the address are replaced by the name, which can be longer or
        // shorter, so the scan goes on from the end of the inserted name.
        report.replace(start, kReportSectionDigits + 1 + kReportOffsetDigits, name);
        // Names hold colons of their own ("Class::Method"); they are not addresses.
        colon = start + name.size() - 1;
    }
}

void ResolveMapFileSymbols(std::string& report, const std::string& folder)
{
    // Only "*.map" entries are considered, and folders that match the pattern are passed over.
    const std::vector<platform::FoundFile> maps = platform::FindFiles(folder + "/*.map");
    for (const platform::FoundFile& found : maps) {
        if (found.isFolder)
            continue;
        std::ifstream input(platform::NativePath(folder + "/" + found.name));
        if (!input)
            return;
        CrashReportMapFile mapFile;
        mapFile.Read(input);
        mapFile.Resolve(report);
        // Only the first readable file is used, even when it names nothing in the report.
        return;
    }
}
