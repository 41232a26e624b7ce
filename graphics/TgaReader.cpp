/*
 * Reads an uncompressed TGA: parses the 18-byte header, refuses a file whose type, pixel depth or
 * descriptor differ from the accepted ones or whose size IsAcceptableImageSize rejects, skips the
 * ID and colour map, and reads width x height 4-byte pixels straight into a new ImageData. Any
 * short read returns null. LoadTGAImage hands ReadTGAImage to ReadImageFile.
 */
#include "graphics/TgaReader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

constexpr std::size_t kTgaHeaderSize = 18;
constexpr std::uint8_t kTrueColourImage = 2;
constexpr std::uint8_t kPixelDepth = 32;
constexpr std::uint8_t kTopLeftWithAlpha = 0x28;

struct TgaHeader {
    std::uint8_t idLength;
    std::uint8_t colourMapType;
    std::uint8_t imageType;
    std::uint16_t colourMapLength;
    std::uint8_t colourMapEntryBits;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t pixelDepth;
    std::uint8_t descriptor;
};

TgaHeader ParseHeader(const std::array<std::uint8_t, kTgaHeaderSize>& bytes)
{
    // Two-byte fields are little-endian at offsets 5, 12 and 14; bytes 3 to 4 and 8 to 11 are not
    // read.
    return TgaHeader{bytes[0],
                     bytes[1],
                     bytes[2],
                     LittleEndian16(&bytes[5]),
                     bytes[7],
                     LittleEndian16(&bytes[12]),
                     LittleEndian16(&bytes[14]),
                     bytes[16],
                     bytes[17]};
}

bool SkipBytes(ImageSource& source, std::size_t count)
{
    std::array<std::uint8_t, 256> scratch;
    while (count > 0) {
        // Skips through a 256-byte buffer: 600 bytes are read as 256, 256, then 88.
        const std::size_t chunk = std::min(count, scratch.size());
        if (!ReadExactly(source, scratch.data(), chunk))
            return false;
        count -= chunk;
    }
    return true;
}

// The image ID and a colour map (allowed even in a true-colour file) lie
// between the header and the pixels.
std::size_t BytesBeforePixels(const TgaHeader& header)
{
    // Entry bits round up to whole bytes: 256 entries of 24 bits take 768 bytes.
    const std::size_t mapBytes = header.colourMapType != 0
                                     ? std::size_t{header.colourMapLength} * ((header.colourMapEntryBits + 7) / 8)
                                     : 0;
    return header.idLength + mapBytes;
}

} // namespace

std::unique_ptr<ImageData> LoadTGAImage(const std::string& fileName)
{
    return ReadImageFile(fileName, ReadTGAImage);
}

std::unique_ptr<ImageData> ReadTGAImage(ImageSource& source)
{
    std::array<std::uint8_t, kTgaHeaderSize> headerBytes;
    if (!ReadExactly(source, headerBytes.data(), headerBytes.size()))
        return nullptr;
    const TgaHeader header = ParseHeader(headerBytes);
    if (header.imageType != kTrueColourImage || header.pixelDepth != kPixelDepth ||
        header.descriptor != kTopLeftWithAlpha || !IsAcceptableImageSize(header.width, header.height))
        return nullptr;
    if (!SkipBytes(source, BytesBeforePixels(header)))
        return nullptr;
    // Blue, green, red, alpha bytes are 0xAARRGGBB words as they stand.
    auto image = std::make_unique<ImageData>(header.width, header.height);
    // Widening before multiplying keeps 65535 x 65535 x 4 from overflowing int.
    const std::size_t pixelBytes = std::size_t{header.width} * header.height * 4;
    // On a short read the unique_ptr frees the image and null is returned.
    if (!ReadExactly(source, image->GetBits(), pixelBytes))
        return nullptr;
    return image;
}
