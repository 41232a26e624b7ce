// Reads each input as a sound file of the AU reader.
#include <cstddef>
#include <cstdint>

#include "audio/AuReader.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    ReadAUFile(input.Write(data, size));
    return 0;
}
