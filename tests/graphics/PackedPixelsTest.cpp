/*
 * PackedPixels is built from a buffer of pixel words plus a width and height. It can copy any
 * stretch of a row back out, or unpack the whole image. The first test checks every start and
 * length on single rows mixing zero words and colour, with a sentinel word checked for writes past
 * the stretch. The second test checks that a mostly zero image unpacks exactly yet is stored in
 * fewer than a quarter of its pixel words.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/PackedPixels.h"

namespace {

// Each case is a single row, and its name is used in failure messages.
struct RowCase {
    const char* name;
    std::vector<std::uint32_t> pixels; // one row
};

// Any stretch of any row reads back as it was packed, zero words and words
// that look transparent but hold colour alike.
TEST(PackedPixelsTest, EveryStretchOfARowReadsBackAsItWas)
{
    const RowCase cases[] = {
        {"all transparent", {0, 0, 0, 0, 0}},
        {"no transparent pixel", {0xFF000001, 0x80102030, 0xFFFFFFFF, 0x01000000}},
        {"runs at both ends", {0, 0, 0xFF112233, 0xFF445566, 0, 0, 0}},
        {"runs between single pixels", {0xFF000001, 0, 0xFF000002, 0, 0, 0xFF000003}},
        {"alpha 0 with colour", {0x00FFFFFF, 0, 0x00000001, 0xFF123456}},
        {"one pixel", {0xFF0000FF}},
    };
    for (const RowCase& c : cases) {
        const int width = int(c.pixels.size());
        const PackedPixels packed(c.pixels.data(), width, 1);
        for (int x = 0; x < width; ++x)
            for (int count = 0; x + count <= width; ++count) {
                // One extra word holds 0xDEADBEEF, and CopyRow must leave it untouched.
                std::vector<std::uint32_t> out(size_t(count) + 1, 0xDEADBEEF);
                packed.CopyRow(0, x, count, out.data());
                const std::vector<std::uint32_t> expected(c.pixels.begin() + x, c.pixels.begin() + x + count);
                EXPECT_EQ(std::vector<std::uint32_t>(out.begin(), out.begin() + count), expected)
                    << c.name << " from " << x << ", " << count;
                EXPECT_EQ(out[size_t(count)], 0xDEADBEEF) << c.name << ": nothing written past the stretch";
            }
    }
}

TEST(PackedPixelsTest, UnpacksWholeAndTakesLittleRoomForAMostlyTransparentImage)
{
    const int width = 64, height = 48;
    // The image is all zeros except for an opaque 10 x 10 block. Each block pixel encodes its own
    // y and x, so a misplaced word shows.
    std::vector<std::uint32_t> pixels(size_t(width) * height, 0);
    for (int y = 10; y < 20; ++y)
        for (int x = 30; x < 40; ++x)
            pixels[size_t(y) * width + x] = 0xFF000000u | std::uint32_t(y << 8 | x);
    const PackedPixels packed(pixels.data(), width, height);
    EXPECT_EQ(packed.GetWidth(), width);
    EXPECT_EQ(packed.GetHeight(), height);
    // 64 * 48 is 3072 words, so the packed form must take fewer than 768.
    EXPECT_LT(packed.Words(), pixels.size() / 4);

    // Filled with the sentinel, so any word Unpack fails to write shows up as a mismatch.
    std::vector<std::uint32_t> unpacked(pixels.size(), 0xDEADBEEF);
    packed.Unpack(unpacked.data());
    EXPECT_EQ(unpacked, pixels);
}

} // namespace
