// The meter over a live value: it follows the value smoothly, rising
// slower than it falls, and stays put (and clean) while the value does or
// once the value's owner is gone.
#include <gtest/gtest.h>

#include <memory>

#include "app/ObjectRegistry.h"
#include "game/Meter.h"
#include "graphics/Graphics.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/script/ScriptHost.h"

namespace {

class MeterTest : public ::testing::Test {
protected:
    Meter& AddMeter()
    {
        auto* meter = new Meter(10, 20, mEntry->GetHandle(), mHost.MakeImage(100, 14), mHost.MakeImage(100, 14));
        mHost.Add(meter);
        return *meter;
    }
    // Steps until the meter shows the value; the number of steps it took.
    int StepsToReach(Meter& meter, float value)
    {
        int steps = 0;
        while (meter.GetShownValue() != value && steps < 1000) {
            meter.UpdateFractionStep(1.0f);
            ++steps;
        }
        return steps;
    }

    ScriptHost mHost;
    float mValue = 0.0f;
    std::unique_ptr<RegisteredObject<float>> mEntry = std::make_unique<RegisteredObject<float>>(&mValue);
};

TEST_F(MeterTest, ItRisesInFiftyStepsAndFallsInTwentyFive)
{
    Meter& meter = AddMeter();
    mValue = 1.0f;
    EXPECT_EQ(StepsToReach(meter, 1.0f), 50);
    mValue = 0.0f;
    EXPECT_EQ(StepsToReach(meter, 0.0f), 25);
}

TEST_F(MeterTest, AValueThatStaysPutLeavesTheMeterClean)
{
    mValue = 0.5f;
    Meter& meter = AddMeter();
    EXPECT_FLOAT_EQ(meter.GetShownValue(), 0.5f) << "it starts at the value";
    mHost.Manager().mDirty = false;
    meter.UpdateFractionStep(1.0f);
    EXPECT_FALSE(mHost.Manager().mDirty);
    mValue = 0.6f;
    meter.UpdateFractionStep(1.0f);
    EXPECT_TRUE(mHost.Manager().mDirty);
}

TEST_F(MeterTest, AGoneValueLeavesTheMeterWhereItWas)
{
    mValue = 0.25f;
    Meter& meter = AddMeter();
    mEntry.reset();
    mValue = 1.0f;
    meter.UpdateFractionStep(1.0f);
    EXPECT_FLOAT_EQ(meter.GetShownValue(), 0.25f);
}

TEST_F(MeterTest, TheFrontIsDrawnOverTheBaseUpToTheShownValue)
{
    mValue = 0.25f;
    Meter& meter = AddMeter();
    RecordingDestination destination(1280, 720);
    Graphics g(&destination);
    meter.Draw(&g);
    ASSERT_EQ(destination.mCalls.size(), 2u);
    EXPECT_FLOAT_EQ(destination.mCalls[0].mSource.mWidth, 100.0f);
    EXPECT_FLOAT_EQ(destination.mCalls[1].mSource.mWidth, 25.0f);
}

} // namespace
