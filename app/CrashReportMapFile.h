#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <utility>

// Names from a linker map file of the form
//     " SSSS:OOOOOOOO       name ..."            (public symbols)
//     "Line numbers for ... (source file) ..."    (then 80-character lines of
//     "  LLLL SSSS:OOOOOOOO" records, four a line)
// put in place of the "SSSS:OOOOOOOOOOOOOOOO" logical addresses of a report,
// so a report made where the map file lies beside the program names
// functions and lines.
class CrashReportMapFile {
public:
    void Read(std::istream& input);
    // Replaces every logical address the map covers; the rest stays.
    void Resolve(std::string& report) const;
    bool IsEmpty() const { return mSymbols.empty(); }

private:
    using Key = std::pair<unsigned, uint64_t>; // section, offset
    struct LineRecord {
        std::string sourceFile;
        int line = 0;
    };

    void ReadPublicSymbol(const std::string& line);
    void ReadLineRecords(const std::string& line, const std::string& sourceFile);
    // The name text for an address, or empty when the map does not cover it.
    std::string Describe(const Key& key) const;

    std::map<Key, std::string> mSymbols;
    std::map<Key, LineRecord> mLines;
};

// Uses the first "*.map" file of the folder on the report; none, or one that
// cannot be read, leaves the report unchanged.
void ResolveMapFileSymbols(std::string& report, const std::string& folder);
