/*
 * Implements the byte sources that image readers pull from: a file read through the pack, and a
 * memory buffer with a read position. A helper opens a pack file, wraps it and hands it to one
 * reader.
 */
#include "graphics/ImageSource.h"

#include <algorithm>
#include <cstring>

#include "resources/PakClient.h"

PakImageSource::~PakImageSource()
{
    PakFClose(mFile);
}

std::size_t PakImageSource::Read(void* buffer, std::size_t size)
{
    return PakFRead(buffer, 1, size, mFile);
}

std::size_t MemoryImageSource::Read(void* buffer, std::size_t size)
{
    // Clamped to what remains, so the position never passes mSize and a read at the end returns 0.
    const std::size_t count = std::min(size, mSize - mPosition);
    if (count != 0)
        std::memcpy(buffer, mData + mPosition, count);
    mPosition += count;
    return count;
}

bool ReadExactly(ImageSource& source, void* buffer, std::size_t size)
{
    // A single Read call, so any shorter result counts as failure.
    return source.Read(buffer, size) == size;
}

std::uint16_t LittleEndian16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::unique_ptr<ImageData> ReadImageFile(const std::string& fileName, ImageReader reader)
{
    PakFile* file = PakFOpen(fileName, "rb");
    if (!file)
        return nullptr;
    // The source closes the file when this function returns, after the reader is done with it.
    PakImageSource source(file);
    return reader(source);
}
