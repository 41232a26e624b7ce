/*
 * Tests for a counter widget that reads an int through a registered handle. Each UpdateStep moves
 * the shown value toward that int by at most the step, and the widget formats it with a
 * printf-style template. It draws through a recording font, so the position and alpha of each run
 * can be read back. The fixture owns the counted value in a Money object that a test can destroy
 * to leave the handle dead.
 */
#include "menus/NumericalTextWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/Graphics.h"
#include "resources/FontsStats.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/RecordingFont.h"

namespace {

// The number a counter shows, owned and registered by someone else.
struct Money {
    int mValue = 100;
    // Registers mValue, so counters built from this handle read whatever mValue holds at each
    // step.
    RegisteredObject<int> mRegistration{&mValue};
};

class NumericalTextWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        mRuns = std::make_shared<RecordingFont::Runs>();
        // The font records every run it draws into mRuns, which Drawn reads back.
        FontTable().Set("nt-font", std::make_shared<RecordingFont>("nt-font", mRuns));
    }

    NumericalTextWidget Counter(int step, const std::string& format = "$%d", int justification = -1)
    {
        return NumericalTextWidget(200, 10, justification, "nt-font", format, mMoney->mRegistration.GetHandle(),
                                   step);
    }

    std::vector<int> ShownOverSteps(NumericalTextWidget& counter, int steps)
    {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            counter.UpdateStep();
            shown.push_back(counter.GetShownValue());
        }
        return shown;
    }

    RecordingFont::Runs Drawn(NumericalTextWidget& counter)
    {
        // Cleared first, so the result holds only the runs of this one Draw.
        mRuns->clear();
        RecordingDestination destination(1024, 768);
        Graphics g(&destination);
        counter.Draw(&g);
        return *mRuns;
    }

    std::unique_ptr<Money> mMoney = std::make_unique<Money>();
    std::shared_ptr<RecordingFont::Runs> mRuns;
};

TEST_F(NumericalTextWidgetTest, TheShownNumberRunsTowardTheRealOneAStepAtATime)
{
    NumericalTextWidget counter = Counter(5);
    EXPECT_EQ(counter.GetText(), "$100");
    EXPECT_EQ(counter.mHeight, 16);
    mMoney->mValue = 112;
    // Step 5 from 100 toward 112 gives 105, then 110, then 112 (capped rather than 115), and then
    // it stays.
    EXPECT_EQ(ShownOverSteps(counter, 4), (std::vector<int>{105, 110, 112, 112}));
    EXPECT_FALSE(counter.HasChanged());
    EXPECT_EQ(counter.GetText(), "$112");
    mMoney->mValue = 97;
    // From 112 toward 97 the gap is 15, so one step only reaches 107 and the counter still
    // differs.
    EXPECT_EQ(ShownOverSteps(counter, 1), std::vector<int>{107});
    EXPECT_TRUE(counter.HasChanged());
    mMoney->mValue = 100;
    NumericalTextWidget fresh = Counter(5);
    mMoney->mValue = 97;
    // From 100 the gap to 97 is 3, under the step of 5, so the first step lands on 97.
    EXPECT_EQ(ShownOverSteps(fresh, 1), std::vector<int>{97});

    // Step 0 jumps straight to the value, even one near the bottom of the int range.
    NumericalTextWidget jumping = Counter(0);
    mMoney->mValue = -2000000000;
    EXPECT_EQ(ShownOverSteps(jumping, 1), std::vector<int>{-2000000000});
}

TEST_F(NumericalTextWidgetTest, ACounterWhoseNumberIsGoneKeepsWhatItShowed)
{
    NumericalTextWidget counter = Counter(5);
    mMoney->mValue = 103;
    counter.UpdateStep();
    // Destroys the value and its registration, leaving the counter's handle with nothing to read.
    mMoney.reset();
    EXPECT_EQ(ShownOverSteps(counter, 3), (std::vector<int>{103, 103, 103}));
    EXPECT_FALSE(counter.HasChanged());
}

TEST_F(NumericalTextWidgetTest, ATemplateThatIsNotOneIntegerShowsNothing)
{
    // A string field, two ints, %n and an enormous width all give empty text. A single %X renders
    // 100 as hex 64.
    for (const char* format : {"%s", "%d of %d", "%n", "%2000000000d"}) {
        NumericalTextWidget counter = Counter(5, format);
        EXPECT_EQ(counter.GetText(), "") << format;
    }
    EXPECT_EQ(Counter(5, "%X coins").GetText(), "64 coins");
}

TEST_F(NumericalTextWidgetTest, TheTextIsPlacedByItsJustificationAndFadesWithTheWidget)
{
    // "$100" is 24 pixels wide in the test font.
    NumericalTextWidget left = Counter(5, "$%d", -1);
    NumericalTextWidget centred = Counter(5, "$%d", 0);
    NumericalTextWidget right = Counter(5, "$%d", 1);
    // From x 0, centred moves left by half the 24-pixel width to -12, and right-justified by the
    // whole width to -24.
    EXPECT_EQ(Drawn(left).at(0).mX, 0);
    EXPECT_EQ(Drawn(centred).at(0).mX, -12);
    EXPECT_EQ(Drawn(right).at(0).mX, -24);
    EXPECT_EQ(Drawn(left).at(0).mY, 12);
    EXPECT_EQ(Drawn(left).at(0).mColor.mAlpha, 255);
    left.mOpacity = 0.5f;
    // Alpha 255 × 0.5 = 127.5 comes out as 127. At opacity 0 no run is drawn at all.
    EXPECT_EQ(Drawn(left).at(0).mColor.mAlpha, 127);
    left.mOpacity = 0.0f;
    EXPECT_TRUE(Drawn(left).empty());
}

} // namespace
