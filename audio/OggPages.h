#pragma once

#include <cstdint>
#include <vector>

// Whether an Ogg file ends before its last page: a whole stream ends with a
// page marked as its end, so a file cut anywhere lacks it. The decoder plays
// such a file as far as it goes and takes that for the end.
bool IsCutShortOgg(const std::vector<std::uint8_t>& file);
