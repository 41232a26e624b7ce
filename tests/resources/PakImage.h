#pragma once

#include <string>
#include <utility>
#include <vector>

#include "resources/PakFormat.h"

namespace testing_support {

// The bytes of a pack holding the given (name, contents) pairs in order.
inline std::string MakePakImage(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<PakDirectoryEntry> entries;
    std::string contents;
    for (const auto& [name, data] : files) {
        entries.push_back({name, data.size(), 0, 0});
        contents += data;
    }
    ScramblePakBytes(contents.data(), contents.size());
    return EncodePakDirectory(entries) + contents;
}

} // namespace testing_support
