/*
 * Shared helpers for the image tests. One turns a fixture name into a program path, one copies an
 * ImageData's pixel words into a vector, and one compares two pixel vectors channel by channel
 * within a tolerance. The comparison reports the first pixel that differs, in hex.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/ImageData.h"
#include "tests/support/TempFolder.h"

namespace testing_support {

// Program path of a file under tests/fixtures/images.
inline std::string ImageFixture(const std::string& name)
{
    // FixtureProgramPath comes from TempFolder.h, under the images folder.
    return FixtureProgramPath("images/" + name);
}

inline std::vector<std::uint32_t> PixelsOf(const ImageData& image)
{
    const std::uint32_t* bits = image.GetBits();
    // Width is cast to size_t before multiplying, so the pixel count is computed in size_t rather
    // than int. Rows are assumed to be packed with no padding.
    return std::vector<std::uint32_t>(bits, bits + static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
}

// Whether every channel of every pixel lies within tolerance of the expected
// one; lossy formats need a tolerance above 0.
inline testing::AssertionResult PixelsNear(const std::vector<std::uint32_t>& expected,
                                           const std::vector<std::uint32_t>& actual, int tolerance)
{
    // A size mismatch fails at once, before any pixel is compared.
    if (expected.size() != actual.size())
        return testing::AssertionFailure() << "pixel counts differ: " << expected.size() << " vs " << actual.size();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Shifts of 0, 8, 16 and 24 take each of the four bytes. For example, 0x2A0A141E against
        // 0x280A141E differs by 2 in the top byte, which passes with a tolerance of 2.
        for (int shift = 0; shift < 32; shift += 8) {
            const int want = static_cast<int>(expected[i] >> shift & 0xFF);
            const int got = static_cast<int>(actual[i] >> shift & 0xFF);
            // Stops at the first channel out of tolerance, so only one pixel is reported.
            if (std::abs(want - got) > tolerance)
                return testing::AssertionFailure() << "pixel " << i << ": expected 0x" << std::hex << expected[i]
                                                   << ", got 0x" << actual[i];
        }
    }
    return testing::AssertionSuccess();
}

} // namespace testing_support
