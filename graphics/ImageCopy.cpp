/*
 * Builds new images from an existing one's pixels. CopyImage duplicates them whole, while
 * FitImageToHeight rebuilds them at another height by keeping the top and bottom rows and
 * repeating the middle row. Both fall back to a blank image of the target size when GetBits gives
 * nothing.
 */
#include "graphics/ImageCopy.h"

#include "graphics/Image.h"

#include <algorithm>
#include <cstdint>
#include <vector>

std::unique_ptr<Image> CopyImage(Image& image)
{
    auto copy = std::make_unique<Image>(image.GetRenderer());
    copy->SetName(image.GetName());
    // GetBits may read the pixels back from the device; passing false stores them as they are,
    // with no premultiplying on the way in.
    if (const uint32_t* bits = image.GetBits())
        copy->SetBits(bits, image.GetWidth(), image.GetHeight(), false);
    else
        copy->Create(image.GetWidth(), image.GetHeight());
    copy->CopyCelLayout(image);
    return copy;
}

std::unique_ptr<Image> FitImageToHeight(Image& image, int height)
{
    const int width = image.GetWidth();
    const int sourceHeight = image.GetHeight();
    height = std::max(height, 0);
    auto fitted = std::make_unique<Image>(image.GetRenderer());
    fitted->SetName(image.GetName());
    const uint32_t* bits = image.GetBits();
    if (bits == nullptr || width <= 0 || sourceHeight <= 0 || height == 0) {
        fitted->Create(width, height);
        return fitted;
    }
    // Growing 10 rows to 20 gives top 5 and bottom 5: rows 5..14 repeat source row 5, and rows
    // 15..19 take source rows 5..9. Shrinking 10 to 4 gives top 2 and bottom 2, no middle rows,
    // and output rows 2..3 take source rows 8..9.
    const int top = std::min(sourceHeight, height) / 2;
    const int bottom = std::min(sourceHeight, height) - top;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    const auto copyRow = [&](int from, int to) {
        std::copy_n(bits + size_t(from) * size_t(width), width, pixels.begin() + std::ptrdiff_t(to) * width);
    };
    for (int y = 0; y < top; ++y)
        copyRow(y, y);
    for (int y = top; y < height - bottom; ++y)
        copyRow(sourceHeight / 2, y);
    for (int y = 0; y < bottom; ++y)
        copyRow(sourceHeight - bottom + y, height - bottom + y);
    if (!image.IsPremultiplied()) {
        fitted->SetBits(pixels.data(), width, height, false);
        return fitted;
    }
    // Pixels set as they are count as straight: a premultiplied picture's
    // rows go into a new image's own pixels instead, which keep its kind.
    fitted->Create(width, height);
    std::copy(pixels.begin(), pixels.end(), fitted->GetBits());
    fitted->BitsChanged();
    return fitted;
}
