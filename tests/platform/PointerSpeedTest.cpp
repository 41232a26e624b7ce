/*
 * Checks that libinput's acceleration setting, -1 to 1, maps onto speeds 1 to 20, with 0 giving 10
 * and values past 1 held at 20.
 */
#include "platform/PointerSpeed.h"

#include <gtest/gtest.h>

namespace {

TEST(PointerSpeedTest, LibinputsSettingSpansTheWholeScale)
{
    struct Case {
        double acceleration;
        int speed;
    };
    for (const Case c : {Case{-1.0, 1}, Case{-0.5, 5}, Case{0.0, 10}, Case{0.25, 13}, Case{1.0, 20}, Case{3.0, 20}})
        EXPECT_EQ(platform::PointerSpeedFromAcceleration(c.acceleration), c.speed) << c.acceleration;
}

} // namespace
