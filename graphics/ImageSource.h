#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/ImageData.h"
#include "resources/PakInterfaceBase.h"

// The bytes an image reader decodes, read front to back.
class ImageSource {
public:
    virtual ~ImageSource() = default;
    // Copies up to size bytes into buffer; returns how many came (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t size) = 0;
};

// A file opened through the pack, so images come from "main.pak" or from
// disk alike. Closes the file when it goes away.
class PakImageSource : public ImageSource {
public:
    explicit PakImageSource(PakFile* file) : mFile(file) {}
    ~PakImageSource() override;
    PakImageSource(const PakImageSource&) = delete;
    PakImageSource& operator=(const PakImageSource&) = delete;

    std::size_t Read(void* buffer, std::size_t size) override;

private:
    PakFile* mFile;
};

// Bytes already in memory; the fuzz targets feed the readers this way.
class MemoryImageSource : public ImageSource {
public:
    MemoryImageSource(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}

    std::size_t Read(void* buffer, std::size_t size) override;

private:
    const std::uint8_t* mData;
    std::size_t mSize;
    std::size_t mPosition = 0;
};

// Reads exactly size bytes; false when the source ends first.
bool ReadExactly(ImageSource& source, void* buffer, std::size_t size);

// A 16-bit value stored low byte first, as image headers hold their sizes.
std::uint16_t LittleEndian16(const std::uint8_t* bytes);

using ImageReader = std::unique_ptr<ImageData> (*)(ImageSource& source);

// Opens fileName through the pack and decodes it with reader; null when the
// file is missing or the reader refuses it.
std::unique_ptr<ImageData> ReadImageFile(const std::string& fileName, ImageReader reader);
