// Decodes each input as a PNG image.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzImageReader.h"
#include "graphics/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImageReader(ReadPNGImage, data, size);
}
