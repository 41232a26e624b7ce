// Decodes each input as a GIF image.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzImageReader.h"
#include "graphics/GifReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImageReader(ReadGIFImage, data, size);
}
