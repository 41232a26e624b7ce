/*
 * Each fixture in the table is read through LoadImageFile with the mask search off. A case then
 * expects either no image, or an image of the given size whose pixels are checked when the case
 * lists them, within its tolerance. Fixture names become test names through CaseName. The last
 * test feeds a file's bytes to a reader through MemoryImageSource and checks that the result
 * matches reading the same file by path with that reader.
 */
#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/GifReader.h"
#include "graphics/ImageFileLoader.h"
#include "graphics/ImageSource.h"
#include "graphics/PngFile.h"
#include "graphics/TgaReader.h"
#include "tests/graphics/ImagePixels.h"
#include "tests/support/TempFolder.h"

using testing_support::ImageFixture;
using testing_support::PixelsNear;
using testing_support::PixelsOf;

namespace {

// Builds a vector of count copies of one pixel, used for the flat JPEG fixtures.
std::vector<std::uint32_t> Filled(std::size_t count, std::uint32_t pixel)
{
    return std::vector<std::uint32_t>(count, pixel);
}

// interlaced.png holds red = x * 20, green = y * 20, blue = 7.
std::vector<std::uint32_t> InterlacedPngPixels()
{
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t y = 0; y < 9; ++y) {
        for (std::uint32_t x = 0; x < 9; ++x)
            pixels.push_back(0xFF000007u | (x * 20) << 16 | (y * 20) << 8);
    }
    return pixels;
}

// interlaced10.gif stores colour i (red i * 20) as its i-th row; the four
// passes put the i-th stored row at rows 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
std::vector<std::uint32_t> InterlacedGifPixels()
{
    // Entry r is the stored row that lands on row r. Pass one fills rows 0 and 8, pass two row 4,
    // pass three rows 2 and 6, and pass four the odd rows. So row 4 holds stored row 2, whose red
    // is 40.
    const std::uint32_t storedIndexOfRow[] = {0, 5, 3, 6, 2, 7, 4, 8, 1, 9};
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t index : storedIndexOfRow)
        pixels.push_back(0xFF000000u | (index * 20) << 16);
    return pixels;
}

// full_table.gif: 64 x 64 greys from a fixed pseudo-random sequence, enough
// to fill the LZW code table with no clear code after it.
std::vector<std::uint32_t> FullTableGifPixels()
{
    std::vector<std::uint32_t> pixels;
    std::uint32_t state = 1;
    for (int i = 0; i < 64 * 64; ++i) {
        // The same sequence must have produced the fixture. The grey level is taken from bits 16
        // to 23 of each state.
        state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
        const std::uint32_t grey = state >> 16 & 0xFF;
        pixels.push_back(0xFF000000u | grey << 16 | grey << 8 | grey);
    }
    return pixels;
}

// truncated.gif keeps the codes of its first seven pixels (colours 1 to 7 of
// the table); the rest of the image is never reached.
std::vector<std::uint32_t> TruncatedGifPixels()
{
    std::vector<std::uint32_t> pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00,
                                         0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    // The nine pixels never decoded are expected as 0.
    pixels.resize(16, 0);
    return pixels;
}

constexpr std::uint32_t kTgaPixels[] = {0xFF102030, 0x80FF0000, 0x000000FF, 0x04030201};
constexpr std::uint32_t kIndex5Opaque[] = {0xFFFF0000, 0xFFFF00FF, 0xFF00FF00, 0xFFFF00FF, 0xFF0000FF, 0xFFFFFF00};
// The same pixels as kIndex5Opaque, except that the two 0xFFFF00FF pixels read as 0.
constexpr std::uint32_t kIndex5Transparent[] = {0xFFFF0000, 0, 0xFF00FF00, 0, 0xFF0000FF, 0xFFFFFF00};

// A case with width 0 expects LoadImageFile to return null. A tolerance of 0 demands exact pixels,
// as the lossless formats give.
struct ReaderCase {
    const char* file;
    int width; // 0: the file gives no image
    int height;
    std::vector<std::uint32_t> pixels; // empty: only the size is checked
    int tolerance = 0;
};

const ReaderCase kReaderCases[] = {
    {"rgba.png", 2, 2, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x280A141E}},
    {"grey.png", 2, 1, {0xFF404040, 0xFFC0C0C0}},
    {"grey2bit.png", 4, 1, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
    {"palette_trns.png", 3, 1, {0xFFFF0000, 0x8000FF00, 0x000000FF}},
    {"rgba16.png", 2, 1, {0x40FF0080, 0xFF102030}},
    {"interlaced.png", 9, 9, InterlacedPngPixels()},
    {"truncated.png", 0, 0, {}},
    {"not_a_png.png", 0, 0, {}},
    {"rgb.jpg", 8, 8, Filled(64, 0xFFC86432), 4},
    {"grey.jpg", 8, 8, Filled(64, 0xFF808080), 2},
    {"cmyk.jpg", 0, 0, {}},
    {"truncated_data.jpg", 32, 32, {}},
    {"truncated_header.jpg", 0, 0, {}},
    {"empty.jpg", 0, 0, {}},
    {"plain87.gif", 3, 2, {std::begin(kIndex5Opaque), std::end(kIndex5Opaque)}},
    {"transparent5.gif", 3, 2, {std::begin(kIndex5Transparent), std::end(kIndex5Transparent)}},
    {"interlaced10.gif", 1, 10, InterlacedGifPixels()},
    {"short_palette.gif", 2, 1, {0xFFC86432, 0xFF000000}},
    {"truncated.gif", 4, 4, TruncatedGifPixels()},
    {"full_table.gif", 64, 64, FullTableGifPixels()},
    {"no_colour_table.gif", 0, 0, {}},
    {"code_size_12.gif", 0, 0, {}},
    {"zero_width.gif", 0, 0, {}},
    {"no_image.gif", 0, 0, {}},
    {"bad_signature.gif", 0, 0, {}},
    {"top_left.tga", 2, 2, {std::begin(kTgaPixels), std::end(kTgaPixels)}},
    {"with_id.tga", 2, 2, {std::begin(kTgaPixels), std::end(kTgaPixels)}},
    {"bottom_left.tga", 0, 0, {}},
    {"depth24.tga", 0, 0, {}},
    {"run_length.tga", 0, 0, {}},
    {"short.tga", 0, 0, {}},
    {"photo.j2k", 0, 0, {}},
    {"missing.png", 0, 0, {}},
};

// Googletest calls this to print a case in failure messages, and only the file name is shown.
void PrintTo(const ReaderCase& c, std::ostream* out)
{
    *out << c.file;
}

class ImageReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ImageReaderTest, DecodesFixture)
{
    const ReaderCase& c = GetParam();
    // Passing false turns the mask search off, so only the named file is read.
    const std::unique_ptr<ImageData> image = LoadImageFile(ImageFixture(c.file), false);
    if (c.width == 0) {
        EXPECT_EQ(image, nullptr);
        return;
    }
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), c.width);
    EXPECT_EQ(image->GetHeight(), c.height);
    if (!c.pixels.empty()) {
        EXPECT_TRUE(PixelsNear(c.pixels, PixelsOf(*image), c.tolerance));
    }
}

// Characters that are not letters or digits become underscores, since test names allow no dots.
// For example, "rgba.png" becomes "rgba_png".
std::string CaseName(const testing::TestParamInfo<ReaderCase>& info)
{
    std::string name = info.param.file;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ImageReaderTest, testing::ValuesIn(kReaderCases), CaseName);

// The fuzz targets reach the readers through memory; the result must be the
// one the file gives.
TEST(ImageReaderMemoryTest, DecodesBytesInMemoryAsFromFile)
{
    const struct {
        const char* file;
        ImageReader reader;
    } cases[] = {{"rgba.png", ReadPNGImage}, {"transparent5.gif", ReadGIFImage}, {"with_id.tga", ReadTGAImage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes =
            testing_support::TempFolder::ReadFile(testing_support::FixturePath(std::string("images/") + c.file));
        // The source reads straight from bytes, which must outlive it.
        MemoryImageSource source(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        const std::unique_ptr<ImageData> fromMemory = c.reader(source);
        // Reads the same fixture by path with the same reader, for comparison.
        const std::unique_ptr<ImageData> fromFile = ReadImageFile(ImageFixture(c.file), c.reader);
        ASSERT_NE(fromMemory, nullptr);
        ASSERT_NE(fromFile, nullptr);
        EXPECT_EQ(PixelsOf(*fromMemory), PixelsOf(*fromFile));
    }
}

} // namespace
