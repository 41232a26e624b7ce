#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace music {

// A whole file held in memory and read through a cursor, as the decoders'
// read and seek callbacks want it.
struct MemoryFile {
    std::vector<std::uint8_t> bytes;
    std::size_t cursor = 0;

    std::size_t Remaining() const { return bytes.size() - cursor; }
    // Copies up to count bytes from the cursor on; answers how many.
    std::size_t Read(void* destination, std::size_t count);
    // Moves the cursor (origin SEEK_SET, SEEK_CUR or SEEK_END); answers the
    // new position, or -1, with the cursor left alone, for one outside the file.
    std::int64_t Seek(std::int64_t offset, int origin);
};

} // namespace music
