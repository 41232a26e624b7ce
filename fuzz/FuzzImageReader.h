#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "graphics/ImageSource.h"

// Decodes one input from memory and reads every pixel of the result, so a
// size that does not match the pixel buffer shows up as a bad read.
inline int FuzzImageReader(ImageReader reader, const std::uint8_t* data, std::size_t size)
{
    MemoryImageSource source(data, size);
    const std::unique_ptr<ImageData> image = reader(source);
    if (!image)
        return 0;
    const std::size_t count = static_cast<std::size_t>(image->GetWidth()) * image->GetHeight();
    volatile std::uint32_t mix = 0;
    for (std::size_t i = 0; i < count; ++i)
        mix = mix ^ image->GetBits()[i];
    return 0;
}
