// Decodes each input as a TGA image.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzImageReader.h"
#include "graphics/TgaReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImageReader(ReadTGAImage, data, size);
}
