/*
 * Reads and writes PNG images through libpng, and a libpng error jumps back to a setjmp in the
 * decode or encode routine. Reading pulls bytes from an ImageSource through a custom read
 * callback. libpng is asked to turn every colour type and depth into 8-bit blue, green, red and
 * alpha, and the rows are read straight into the image's 32-bit words. Writing hands those words
 * to libpng as rows of the same byte order and produces an RGBA file. The public functions create
 * and destroy the libpng structs around either routine.
 */
#include "graphics/PngFile.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

#include "platform/FileSystem.h"

namespace {

void ReadFromSource(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<ImageSource*>(png_get_io_ptr(png));
    if (source->Read(data, length) != length)
        png_error(png, "Read Error");
}

// Asks libpng for 8-bit blue, green, red, alpha rows whatever the file holds,
// and returns the number of interlace passes to read.
int RequestBgraRows(png_structp png, png_infop info)
{
    // Palettes, low-bit greys and transparency chunks expand to full 8-bit channels with alpha,
    // and 16-bit samples scale to 8. Greys are copied into red, green and blue, and images without
    // alpha get 0xFF appended.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    // Updates info so that the row size checked below reflects these transforms.
    png_read_update_info(png, info);
    return passes;
}

// Locals here stay trivially destructible: a libpng error jumps back to the
// setjmp below, past any destructor.
bool DecodePng(png_structp png, png_infop info, std::unique_ptr<ImageData>& image)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 fileWidth = png_get_image_width(png, info);
    const png_uint_32 fileHeight = png_get_image_height(png, info);
    if (!IsAcceptableImageSize(fileWidth, fileHeight))
        return false;
    const int passes = RequestBgraRows(png, info);
    // After the transforms a row must be exactly four bytes per pixel to fit the image's words,
    // and any other layout is refused.
    if (png_get_rowbytes(png, info) != fileWidth * 4)
        return false;
    const int width = static_cast<int>(fileWidth);
    const int height = static_cast<int>(fileHeight);
    image = std::make_unique<ImageData>(width, height);
    std::uint32_t* bits = image->GetBits();
    // For interlaced files every pass reads all rows again, and libpng merges each pass's pixels
    // into the same rows, so the image is complete after the last pass.
    for (int pass = 0; pass < passes; ++pass) {
        for (int row = 0; row < height; ++row)
            png_read_row(png, reinterpret_cast<png_bytep>(bits + static_cast<std::size_t>(row) * width), nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

bool EncodePng(png_structp png, png_infop info, std::FILE* file, int width, int height, const std::uint32_t* pixels)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_color_8 significantBits{};
    significantBits.red = significantBits.green = significantBits.blue = significantBits.alpha = 8;
    png_set_sBIT(png, info, &significantBits);
    // Matches the read side: each word's bytes in memory are taken as blue, green, red and alpha,
    // and they are stored in the file as RGBA.
    png_set_bgr(png);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row)
        png_write_row(png, reinterpret_cast<png_const_bytep>(pixels + static_cast<std::size_t>(row) * width));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::unique_ptr<ImageData> LoadPNGImage(const std::string& fileName)
{
    return ReadImageFile(fileName, ReadPNGImage);
}

std::unique_ptr<ImageData> ReadPNGImage(ImageSource& source)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return nullptr;
    png_infop info = png_create_info_struct(png);
    std::unique_ptr<ImageData> image;
    bool decoded = false;
    if (info) {
        png_set_read_fn(png, &source, ReadFromSource);
        decoded = DecodePng(png, info, image);
    }
    // Frees both structs on every path after creation, including after a jump out of DecodePng.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded)
        return nullptr;
    return image;
}

bool WritePNGImage(const std::string& fileName, int width, int height, const std::uint32_t* pixels)
{
    std::FILE* file = std::fopen(platform::NativePath(fileName).c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // EncodePng runs only when both structs were created.
    bool written = info && EncodePng(png, info, file, width, height, pixels);
    png_destroy_write_struct(&png, &info);
    // A failed flush of the last bytes is a failed write too.
    if (std::fclose(file) != 0)
        written = false;
    return written;
}
