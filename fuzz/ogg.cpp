// Reads each input as a sound file of the Ogg Vorbis reader.
#include <cstddef>
#include <cstdint>

#include "audio/OggReader.h"
#include "fuzz/FuzzInputFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzInputFile input;
    ReadOggFile(input.Write(data, size));
    return 0;
}
