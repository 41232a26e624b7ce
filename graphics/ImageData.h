#pragma once

#include <bit>
#include <cstdint>
#include <memory>

// The readers store each pixel's bytes blue, green, red, alpha straight into
// a word, which reads as 0xAARRGGBB only on a little-endian machine.
static_assert(std::endian::native == std::endian::little);

// Decoded pixels of one image file: row-major from the top row, 32-bit
// 0xAARRGGBB words with straight (not premultiplied) alpha. The storage
// holds one word past the last pixel, so an Image can take it over whole and
// keep its guard word there instead of copying the pixels.
class ImageData {
public:
    // Uninitialised pixels for a size accepted by IsAcceptableImageSize.
    ImageData(int width, int height)
        : mWidth(width), mHeight(height),
          mBits(std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) * height + 1))
    {
    }
    virtual ~ImageData() = default;

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    std::uint32_t* GetBits() { return mBits.get(); }
    const std::uint32_t* GetBits() const { return mBits.get(); }
    // Hands the storage (width x height pixels + 1 spare word) over; this is left empty.
    std::unique_ptr<std::uint32_t[]> TakeBits() { return std::move(mBits); }

private:
    int mWidth;
    int mHeight;
    std::unique_ptr<std::uint32_t[]> mBits;
};

// Larger images are refused by every reader: a damaged or hostile header
// must not make the program try to allocate gigabytes. 8192 x 4096 pixels
// (128 MB) is far above anything a screen of this game draws.
constexpr std::uint64_t kMaxImagePixels = 8192ull * 4096ull;

// Whether a reader may allocate pixels for an image of this size.
inline bool IsAcceptableImageSize(std::uint64_t width, std::uint64_t height)
{
    return width > 0 && height > 0 && width * height <= kMaxImagePixels;
}
