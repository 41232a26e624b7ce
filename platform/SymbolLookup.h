#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct SourceSymbol {
    std::string function; // demangled; empty when unknown
    std::string file;     // empty when unknown
    int line = 0;
};

// Names the code at addresses of one module (addresses as the module's own
// tables give them) with binutils' addr2line, one answer per address. All
// answers stay empty when the tool is missing or the module has no symbols.
std::vector<SourceSymbol> LookUpSymbols(const std::string& modulePath, const std::vector<uint64_t>& fileAddresses);

} // namespace platform
