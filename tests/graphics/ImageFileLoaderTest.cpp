#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageFileLoader.h"
#include "resources/PakInterface.h"
#include "tests/graphics/ImagePixels.h"
#include "tests/resources/PakImage.h"
#include "tests/support/TempFolder.h"

using testing_support::ImageFixture;
using testing_support::PixelsNear;
using testing_support::PixelsOf;

namespace {

// mask/tree.jpg is a flat (40, 80, 160); mask/_tree.png has blue x * 32 in
// column x, and red and green that must not leak into the alpha.
TEST(ImageFileLoaderTest, MaskBlueChannelBecomesAlphaOfColourImage)
{
    const std::unique_ptr<ImageData> image = LoadImageFile(ImageFixture("mask/tree"), true);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->GetWidth(), 8);
    ASSERT_EQ(image->GetHeight(), 8);
    std::vector<std::uint32_t> expected;
    for (int y = 0; y < 8; ++y) {
        for (std::uint32_t x = 0; x < 8; ++x)
            expected.push_back((x * 32) << 24 | 0x2850A0);
    }
    EXPECT_TRUE(PixelsNear(expected, PixelsOf(*image), 4));
    const std::vector<std::uint32_t> pixels = PixelsOf(*image);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i] >> 24, (i % 8) * 32) << "alpha of pixel " << i;
}

TEST(ImageFileLoaderTest, MaskIsIgnoredWithoutTheSearch)
{
    const std::unique_ptr<ImageData> image = LoadImageFile(ImageFixture("mask/tree"), false);
    ASSERT_NE(image, nullptr);
    for (std::uint32_t pixel : PixelsOf(*image))
        EXPECT_EQ(pixel >> 24, 0xFFu);
}

// mask/ghost_.png is found by the second name form (base + "_") and, with no
// colour image, turns white with alpha from its blue channel.
TEST(ImageFileLoaderTest, MaskWithoutColourImageTurnsWhite)
{
    const std::unique_ptr<ImageData> image = LoadImageFile(ImageFixture("mask/ghost"), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelsOf(*image), (std::vector<std::uint32_t>{0x10FFFFFF, 0xF0FFFFFF}));
}

TEST(ImageFileLoaderTest, MaskOfAnotherSizeLeavesColourImageAsItIs)
{
    const std::unique_ptr<ImageData> image = LoadImageFile(ImageFixture("mask/bush"), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelsOf(*image), (std::vector<std::uint32_t>{0xFF010203, 0xFF040506, 0xFF010203, 0xFF040506}));
}

TEST(ImageFileLoaderTest, NameWithoutImageOrMaskGivesNothing)
{
    EXPECT_EQ(LoadImageFile(ImageFixture("mask/nothing"), true), nullptr);
}

// Only mask/tree.jpg exists beside its mask; the search is off so that the
// mask cannot stand in for the missing colour image.
TEST(ImageFileLoaderTest, ExtensionChoosesExactlyOneReader)
{
    const struct {
        const char* name;
        bool found;
    } cases[] = {
        {"mask/tree.jpg", true},
        {"mask/tree", true},
        {"mask/tree.png", false},  // no fallback to the JPEG
        {"mask/tree.JPG", false},  // extensions match with their letter case
        {"mask/tree.jpeg", false}, // not a known extension
        {"a.b/c", true},           // the "." belongs to the folder: no extension
        {"photo", false},          // only photo.j2k, which nothing decodes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadImageFile(ImageFixture(c.name), false) != nullptr, c.found);
    }
}

TEST(ImageFileLoaderTest, ReadsImagesFromThePack)
{
    testing_support::TempFolder folder;
    const std::string tga = testing_support::TempFolder::ReadFile(testing_support::FixturePath("images/top_left.tga"));
    const std::string mask =
        testing_support::TempFolder::ReadFile(testing_support::FixturePath("images/mask/ghost_.png"));
    // 2 x 1: the TGA cut to its first row, named in another letter case.
    std::string firstRow = tga.substr(0, 18) + tga.substr(18, 8);
    firstRow[14] = 1;
    const auto pack = folder.WriteFile(
        "main.pak", testing_support::MakePakImage({{"Art/Dot.tga", firstRow}, {"art/_dot.png", mask}}));
    PakInterface pak;
    ASSERT_TRUE(pak.AddPakFile(pack.string()));
    const std::unique_ptr<ImageData> image = LoadImageFile("art/dot", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(PixelsOf(*image), (std::vector<std::uint32_t>{0x10102030, 0xF0FF0000}));
}

} // namespace
