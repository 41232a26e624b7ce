/*
 * Runs ComputePresentationRect over a table of display cases, one parameterised test per case.
 * Each test is named by the case's name field and compares the rectangle returned with the
 * expected one.
 */
#include "graphics/PresentationRect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PresentationCase {
    std::string name;
    PresentationSizes sizes;
    bool windowed;
    bool stretch;
    IntRect expected;
};

class PresentationRectTest : public ::testing::TestWithParam<PresentationCase> {};

TEST_P(PresentationRectTest, DrawBufferIsFittedToTheDisplay)
{
    const PresentationCase& c = GetParam();
    EXPECT_EQ(ComputePresentationRect(c.sizes, c.windowed, c.stretch), c.expected);
}

// In the first case a 1280 x 720 buffer fitted to a 1024-wide display is 576 rows tall, leaving
// (768 - 576) / 2 = 96 rows above it. Stretching fills the display, and in a window the buffer is
// shown at its own 1280 x 720.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresentationRectTest,
    ::testing::Values(
        PresentationCase{"LetterboxOnFourThree", {1280, 720, 1024, 768, 1024, 768}, false, false, {0, 96, 1024, 576}},
        PresentationCase{"LetterboxOnSixteenTen", {1280, 720, 1680, 1050, 1680, 1050}, false, false, {0, 52, 1680, 945}},
        PresentationCase{"PillarboxOnUltraWide", {1280, 720, 2560, 1080, 2560, 1080}, false, false, {320, 0, 1920, 1080}},
        PresentationCase{"SameRatioFillsTheDisplay", {1280, 720, 1920, 1080, 1920, 1080}, false, false, {0, 0, 1920, 1080}},
        PresentationCase{"StretchFillsTheDisplay", {1280, 720, 1024, 768, 1024, 768}, false, true, {0, 0, 1024, 768}},
        PresentationCase{"WindowIsOneToOne", {1280, 720, 1920, 1080, 1280, 720}, true, false, {0, 0, 1280, 720}}),
    [](const auto& info) { return info.param.name; });

} // namespace
