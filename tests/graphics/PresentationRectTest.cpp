#include "graphics/D3DInterface.h"
#include "graphics/PresentationRect.h"

#include <gtest/gtest.h>

struct PresentationCase {
    const char* name;
    PresentationSizes sizes;
    bool windowed;
    bool stretch;
    IntRect expected;
};

TEST(PresentationRectTest, FitsTheRequestedRatioIntoTheDesktop)
{
    const PresentationCase cases[] = {
        {"16:9 on 16:9 keeps the whole display", {1280, 720, 1920, 1080, 1920, 1080}, false, false, {0, 0, 1920, 1080}},
        {"16:9 on 4:3 letterboxes", {1280, 720, 1024, 768, 1024, 768}, false, false, {0, 96, 1024, 576}},
        {"16:9 on 8:5 letterboxes", {1280, 720, 1680, 1050, 1680, 1050}, false, false, {0, 52, 1680, 945}},
        {"16:9 on 21:9 pillarboxes", {1280, 720, 2560, 1080, 2560, 1080}, false, false, {320, 0, 1920, 1080}},
        {"stretching fills the display", {1280, 720, 1024, 768, 1024, 768}, false, true, {0, 0, 1024, 768}},
        {"a window shows the whole client area", {1280, 720, 1024, 768, 800, 600}, true, false, {0, 0, 800, 600}},
    };
    for (const PresentationCase& c : cases)
        EXPECT_EQ(ComputePresentationRect(c.sizes, c.windowed, c.stretch), c.expected) << c.name;
}

TEST(PresentationRectTest, RefreshRatesOutsidePacingRangeAreClamped)
{
    const int cases[][3] = {{0, 60, 0}, {50, 60, 0}, {60, 60, 1}, {75, 75, 1}, {100, 100, 1}, {120, 100, 0}};
    for (const auto& c : cases) {
        bool paceable = false;
        EXPECT_EQ(D3DInterface::ClampRefreshRate(c[0], &paceable), c[1]) << c[0];
        EXPECT_EQ(paceable, c[2] == 1) << c[0];
    }
}

TEST(PresentationRectTest, ResultCodesHaveNames)
{
    EXPECT_STREQ(D3DInterface::ResultCodeName(0), "RESULT_OK");
    EXPECT_STREQ(D3DInterface::ResultCodeName(6), "RESULT_INVALID_COLORDEPTH");
    EXPECT_STREQ(D3DInterface::ResultCodeName(7), "RESULT_UNKNOWN");
    EXPECT_STREQ(D3DInterface::ResultCodeName(-1), "RESULT_UNKNOWN");
}
