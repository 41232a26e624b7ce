// Mounts each input as a pack and reads every entry it lists in every way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "fuzz/FuzzInputFile.h"
#include "resources/PakFormat.h"
#include "resources/PakInterface.h"

namespace {

// Opens one entry by name and drives each read call over it; a name the pack cannot open is
// skipped.
void ReadEntry(PakInterface& pak, const std::string& name)
{
    PakFile* file = pak.FOpen(name, "rb");
    if (!file)
        return;
    char buffer[64];
    // Reads items of 3 bytes, 21 per call (64 / 3), so an entry whose size is not a multiple of 3
    // ends on a partial item.
    while (pak.FRead(buffer, 3, sizeof buffer / 3, file) != 0) {
    }
    pak.FSeek(file, 0, SEEK_SET);
    while (pak.FGetS(buffer, sizeof buffer, file)) {
    }
    // Starts two bytes before the end; each pass reads a byte, pushes a blank back and reads
    // again, until FGetC gives a negative value.
    pak.FSeek(file, -2, SEEK_END);
    while (pak.FGetC(file) >= 0) {
        pak.UnGetC(' ', file);
        pak.FGetC(file);
    }
    pak.FClose(file);
}

void WalkSearch(PakInterface& pak)
{
    PakFindData found;
    // Walks every name matching "*" to the end, then closes the search.
    PakSearch* search = pak.FindFirstFile("*", found);
    if (!search)
        return;
    while (pak.FindNextFile(search, found)) {
    }
    pak.FindClose(search);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    PakInterface pak;
    if (!pak.AddPakFile(input.Write(data, size)))
        return 0;
    std::vector<PakDirectoryEntry> entries;
    // The names come from parsing the raw bytes, apart from AddPakFile's own reading; each is then
    // opened through the mounted pack.
    ReadPakDirectory(data, size, entries);
    for (const PakDirectoryEntry& entry : entries)
        ReadEntry(pak, entry.name);
    WalkSearch(pak);
    return 0;
}
