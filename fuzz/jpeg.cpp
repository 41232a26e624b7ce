// Decodes each input as a JPEG image.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzImageReader.h"
#include "graphics/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return FuzzImageReader(ReadJPEGImage, data, size);
}
