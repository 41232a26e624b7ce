/*
 * Reads and writes JPEG images through libjpeg, and turns its errors into a longjmp back to the
 * decode or encode routine. Reading plugs an ImageSource into libjpeg as a custom data source and
 * decodes one scanline at a time into a scratch row. Each row is then converted to opaque 32-bit
 * pixels, and only one- and three-component output is accepted. Writing sends red, green and blue
 * rows to a stdio file. In both directions the public function owns the libjpeg struct and
 * destroys it whether the routine finished or jumped out.
 */
#include "graphics/JpegFile.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's headers need FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

#include "platform/FileSystem.h"

namespace {

constexpr std::size_t kSourceBufferSize = 4096;
constexpr int kWriteQuality = 80;

// libjpeg's standard error manager, except that an error returns to the
// caller's setjmp instead of ending the process.
struct JpegErrorManager {
    // Must stay the first member: libjpeg holds a pointer to it, and OutputMessageAndJump casts
    // that pointer back to the whole struct.
    jpeg_error_mgr standard;
    std::jmp_buf jump;
};

void OutputMessageAndJump(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // Reachable only while DecodeJpeg or EncodeJpeg runs, since their setjmp fills jump, and the
    // longjmp makes that setjmp return 1.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

void UseJumpingErrors(jpeg_common_struct& info, JpegErrorManager& errors)
{
    info.err = jpeg_std_error(&errors.standard);
    errors.standard.error_exit = OutputMessageAndJump;
}

// A libjpeg data source that reads an ImageSource in blocks.
struct JpegSourceManager {
    // Kept first for the same reason: info->src points at it, and SourceOf casts it back.
    jpeg_source_mgr standard;
    ImageSource* source;
    JOCTET* buffer;
    bool startOfFile;
};

JpegSourceManager& SourceOf(j_decompress_ptr info)
{
    return *reinterpret_cast<JpegSourceManager*>(info->src);
}

void InitSource(j_decompress_ptr info)
{
    SourceOf(info).startOfFile = true;
}

// A file that ends early is given an end-of-image marker, so libjpeg warns
// and hands back what it has decoded; an empty file is an error.
boolean FillInputBuffer(j_decompress_ptr info)
{
    JpegSourceManager& manager = SourceOf(info);
    std::size_t count = manager.source->Read(manager.buffer, kSourceBufferSize);
    if (count == 0) {
        // An empty file at the very start is an error, and ERREXIT jumps out. Later, the two
        // marker bytes end the image instead.
        if (manager.startOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        manager.buffer[0] = 0xFF;
        manager.buffer[1] = JPEG_EOI;
        count = 2;
    }
    manager.standard.next_input_byte = manager.buffer;
    manager.standard.bytes_in_buffer = count;
    manager.startOfFile = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& standard = SourceOf(info).standard;
    // Refills until the rest of the skip fits in the buffer. With 100 bytes buffered and a skip of
    // 5000, 4900 remain after the first refill of 4096 and 804 after the second, and then the
    // pointer moves 804.
    while (static_cast<std::size_t>(count) > standard.bytes_in_buffer) {
        count -= static_cast<long>(standard.bytes_in_buffer);
        FillInputBuffer(info);
    }
    standard.next_input_byte += count;
    standard.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermSource(j_decompress_ptr) {}

void UseImageSource(jpeg_decompress_struct& info, ImageSource& source)
{
    // Both blocks come from libjpeg's permanent pool, so jpeg_destroy_decompress frees them and
    // nothing here needs releasing.
    auto* manager = static_cast<JpegSourceManager*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, sizeof(JpegSourceManager)));
    manager->buffer = static_cast<JOCTET*>(
        (*info.mem->alloc_small)(reinterpret_cast<j_common_ptr>(&info), JPOOL_PERMANENT, kSourceBufferSize));
    manager->source = &source;
    manager->startOfFile = true;
    manager->standard.init_source = InitSource;
    manager->standard.fill_input_buffer = FillInputBuffer;
    manager->standard.skip_input_data = SkipInputData;
    manager->standard.resync_to_restart = jpeg_resync_to_restart;
    manager->standard.term_source = TermSource;
    // An empty buffer makes libjpeg call FillInputBuffer before its first read.
    manager->standard.bytes_in_buffer = 0;
    manager->standard.next_input_byte = nullptr;
    info.src = &manager->standard;
}

void ConvertRow(const JSAMPLE* samples, int components, int width, std::uint32_t* out)
{
    for (int x = 0; x < width; ++x) {
        const JSAMPLE* pixel = samples + static_cast<std::size_t>(x) * components;
        const std::uint32_t red = pixel[0];
        // Greyscale has one sample per pixel, and it is repeated into red, green and blue.
        const std::uint32_t green = components == 3 ? pixel[1] : red;
        const std::uint32_t blue = components == 3 ? pixel[2] : red;
        // Alpha is always 0xFF, so the sample (200, 100, 50) becomes 0xFFC86432.
        out[x] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
}

// Locals here stay trivially destructible: a libjpeg error jumps back to the
// setjmp below, past any destructor.
bool DecodeJpeg(jpeg_decompress_struct& info, JpegErrorManager& errors, ImageSource& source,
                std::unique_ptr<ImageData>& image)
{
    // setjmp must sit in this frame, which stays alive through every libjpeg call below. A jump
    // returns false and leaves cleanup to the caller.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    UseImageSource(info, source);
    jpeg_read_header(&info, TRUE);
    // Checked from the header, before decompression allocates anything for the image.
    if (!IsAcceptableImageSize(info.image_width, info.image_height))
        return false;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3)
        return false;
    const int width = static_cast<int>(info.output_width);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.output_width * components, 1);
    image = std::make_unique<ImageData>(width, static_cast<int>(info.output_height));
    while (info.output_scanline < info.output_height) {
        std::uint32_t* out = image->GetBits() + static_cast<std::size_t>(info.output_scanline) * width;
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            return false;
        ConvertRow(row[0], components, width, out);
    }
    jpeg_finish_decompress(&info);
    return true;
}

bool EncodeJpeg(jpeg_compress_struct& info, JpegErrorManager& errors, std::FILE* file, int width, int height,
                const std::uint32_t* pixels)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kWriteQuality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_stdio_dest(&info, file);
    jpeg_start_compress(&info, TRUE);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                info.image_width * 3, 1);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Each cast keeps the low byte of its shift, giving red, green and blue in turn. The
            // top byte, alpha, is never read.
            row[0][x * 3] = static_cast<JSAMPLE>(in[x] >> 16);
            row[0][x * 3 + 1] = static_cast<JSAMPLE>(in[x] >> 8);
            row[0][x * 3 + 2] = static_cast<JSAMPLE>(in[x]);
        }
        jpeg_write_scanlines(&info, row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

std::unique_ptr<ImageData> LoadJPEGImage(const std::string& fileName)
{
    return ReadImageFile(fileName, ReadJPEGImage);
}

std::unique_ptr<ImageData> ReadJPEGImage(ImageSource& source)
{
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    // The error manager must be attached before jpeg_create_decompress, which DecodeJpeg calls,
    // because libjpeg reports errors through it from creation on.
    UseJumpingErrors(*reinterpret_cast<j_common_ptr>(&info), errors);
    std::unique_ptr<ImageData> image;
    const bool decoded = DecodeJpeg(info, errors, source, image);
    // Runs on both paths, after success or after a jump out of DecodeJpeg, and a partly filled
    // image is then dropped.
    jpeg_destroy_decompress(&info);
    if (!decoded)
        return nullptr;
    return image;
}

bool WriteJPEGImage(const std::string& fileName, int width, int height, const std::uint32_t* pixels)
{
    std::FILE* file = std::fopen(platform::NativePath(fileName).c_str(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    JpegErrorManager errors{};
    UseJumpingErrors(*reinterpret_cast<j_common_ptr>(&info), errors);
    bool written = EncodeJpeg(info, errors, file, width, height, pixels);
    jpeg_destroy_compress(&info);
    // A failed flush of the last bytes is a failed write too.
    if (std::fclose(file) != 0)
        written = false;
    return written;
}
