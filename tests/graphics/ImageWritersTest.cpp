/*
 * Each writer is tested by writing pixels to a temporary folder and reading the file back. PNG
 * must return every channel exactly, alpha included. JPEG must return colours within a tolerance
 * with alpha made opaque. Both writers must return false for a folder that does not exist and for
 * a width of zero or below.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/JpegFile.h"
#include "graphics/PngFile.h"
#include "tests/graphics/ImagePixels.h"
#include "tests/support/TempFolder.h"

using testing_support::PixelsNear;
using testing_support::PixelsOf;

namespace {

// Pixels are written as they are: an alpha of 0 keeps its colour.
const std::vector<std::uint32_t> kPixels = {0xFFFF0000, 0x8000FF00, 0x000000FF, 0x00123456, 0x7F808080, 0xFFFFFFFF};

TEST(ImageWritersTest, PngKeepsEveryChannelExactly)
{
    testing_support::TempFolder folder;
    const std::string name = (folder.Path() / "shot.png").string();
    // A 3 x 2 image takes all six words of kPixels.
    ASSERT_TRUE(WritePNGImage(name, 3, 2, kPixels.data()));
    const std::unique_ptr<ImageData> image = LoadPNGImage(name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetHeight(), 2);
    // Exact equality, so the alpha-0 pixels must come back with their colour intact.
    EXPECT_EQ(PixelsOf(*image), kPixels);
}

TEST(ImageWritersTest, JpegKeepsColoursAndDropsAlpha)
{
    testing_support::TempFolder folder;
    const std::string name = (folder.Path() / "thumb.jpg").string();
    // The alpha of 0x40 is not stored. Reading back gives opaque pixels, compared within 4 per
    // channel because the format is lossy.
    const std::vector<std::uint32_t> flat(16 * 16, 0x40C86432);
    ASSERT_TRUE(WriteJPEGImage(name, 16, 16, flat.data()));
    const std::unique_ptr<ImageData> image = LoadJPEGImage(name);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(PixelsNear(std::vector<std::uint32_t>(16 * 16, 0xFFC86432), PixelsOf(*image), 4));
}

TEST(ImageWritersTest, FailuresAreReported)
{
    testing_support::TempFolder folder;
    const std::string missingFolder = (folder.Path() / "no-such-folder" / "out").string();
    const std::string name = (folder.Path() / "out").string();
    using Writer = bool (*)(const std::string&, int, int, const std::uint32_t*);
    for (Writer write : {Writer{WritePNGImage}, Writer{WriteJPEGImage}}) {
        EXPECT_FALSE(write(missingFolder, 3, 2, kPixels.data()));
        // Both a zero and a negative width must be refused.
        EXPECT_FALSE(write(name, 0, 2, kPixels.data()));
        EXPECT_FALSE(write(name, -3, 2, kPixels.data()));
    }
}

} // namespace
