/*
 * Drives a Slider through the standard widget fixture with mouse events in slider-local
 * coordinates, then checks its value, the listener's calls and where the track and thumb are
 * drawn. RecordingSliderListener keeps each change and settle as text, with the value times 1000
 * and rounded, so 0.25 reads "250". AddSlider places one slider at (100, 50) and reads mTrack and
 * mThumb at the time of the call, so a test may swap the thumb image first. The thumb travels the
 * slider's length less its own, 200 - 20 = 180 pixels by default.
 */
#include "tests/widgets/StandardWidgetFixture.h"
#include "widgets/Slider.h"
#include "widgets/SliderListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

class RecordingSliderListener : public SliderListener {
public:
    void SliderChanged(int, double value) override { mCalls.push_back("changed " + Text(value)); }
    void SliderSettled(int, double value) override { mCalls.push_back("settled " + Text(value)); }

    std::vector<std::string> mCalls;

private:
    // Rounding to thousandths keeps float noise out of the compared strings: 126 / 180 = 0.7 gives
    // "700".
    static std::string Text(double value) { return std::to_string(std::lround(value * 1000)); }
};

using Calls = std::vector<std::string>;

// A 200 x 20 slider at (100, 50) with a 20 x 10 thumb on a 180 x 4 track.
class SliderTest : public StandardWidgetTest {
protected:
    Slider* AddSlider(int width = 200, int height = 20, SliderListener* listener = nullptr)
    {
        // With no listener argument, the fixture's own recorder is used.
        auto* slider = new Slider(mTrack, mThumb, listener != nullptr ? listener : &mListener);
        slider->ResizeWidget(kLeft, kTop, width, height);
        mManager.AddChild(slider);
        return slider;
    }

    // The thumb's place inside the slider, as drawn.
    std::pair<int, int> ThumbDrawnAt()
    {
        // Uses the first draw of the thumb image and subtracts the slider's origin. With no match
        // it records a failure and returns (0, 0).
        for (const DestinationCall& call : DrawnImages())
            if (call.mImage == mThumb)
                return {int(call.mX) - kLeft, int(call.mY) - kTop};
        ADD_FAILURE() << "no thumb drawn";
        return {};
    }

    // Count 1 is one press of button 0, as the manager reads signed counts. The default localY of
    // 10 is the middle of a 20-high slider.
    void Press(int localX, int localY = 10) { mManager.OnMouseDown(kLeft + localX, kTop + localY, 1); }
    void Drag(int localX, int localY = 10) { mManager.OnMouseMove(kLeft + localX, kTop + localY); }
    void Release(int localX, int localY = 10) { mManager.OnMouseUp(kLeft + localX, kTop + localY, 1); }

    static constexpr int kLeft = 100;
    static constexpr int kTop = 50;
    Image* mTrack = mImages.Make(180, 4);
    Image* mThumb = mImages.Make(20, 10);
    RecordingSliderListener mListener;
};

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndSettles)
{
    Slider* slider = AddSlider();
    slider->SetValue(0.5);
    // 0.5 of the 180-pixel travel is 90, and (20 - 10) / 2 = 5 centres the thumb across the
    // slider.
    EXPECT_EQ(ThumbDrawnAt(), (std::pair{90, 5}));

    Press(50);
    Release(50);

    // A value of 0.25 puts the thumb at 0.25 × 180 = 45, which the last check reads back from the
    // drawing.
    EXPECT_DOUBLE_EQ(slider->mValue, 0.25);
    EXPECT_EQ(mListener.mCalls, (Calls{"changed 250", "settled 250", "changed 250"}));
    EXPECT_EQ(ThumbDrawnAt(), (std::pair{45, 5}));
}

TEST_F(SliderTest, TheTrackIsDrawnCentredUnderTheThumb)
{
    AddSlider();
    const std::vector<DestinationCall> calls = DrawnImages();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mImage, mTrack);
    // (200 - 180) / 2 = 10 and (20 - 4) / 2 = 8 centre the track in the slider.
    EXPECT_EQ(calls[0].mX, kLeft + 10);
    EXPECT_EQ(calls[0].mY, kTop + 8);
    EXPECT_EQ(calls[1].mImage, mThumb);
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheMouseAndStopsAtTheEnd)
{
    Slider* slider = AddSlider();
    slider->SetValue(0.5);
    Press(95); // 5 pixels into the thumb
    EXPECT_TRUE(slider->mDragging);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_DRAGGING);

    Drag(131);        // thumb at 126 of 180
    Drag(400);        // far beyond the end
    Drag(500);        // still at the end: no news
    Release(500);

    // The press grabbed the thumb 5 pixels in, so the mouse at 131 puts the thumb at 126, and 126
    // / 180 = 0.7. Past the end the value clamps to 1.0, and the release settles it.
    EXPECT_DOUBLE_EQ(slider->mValue, 1.0);
    EXPECT_EQ(mListener.mCalls, (Calls{"changed 700", "changed 1000", "changed 1000", "settled 1000"}));
    EXPECT_FALSE(slider->mDragging);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_POINTER);
}

TEST_F(SliderTest, APressAndReleaseOnTheThumbWithoutMovingDoesNotSettle)
{
    Slider* slider = AddSlider();
    // At value 0 the thumb spans 0 to 20, so x 3 is on it. Because nothing moved, the expected
    // calls hold no settle.
    Press(3);
    Release(3);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.0);
    EXPECT_EQ(mListener.mCalls, (Calls{"changed 0"}));
}

TEST_F(SliderTest, WithoutJumpOnClickAPressOnTheTrackChangesNothing)
{
    Slider* slider = AddSlider();
    slider->mJumpOnClick = false;
    // x 150 is off the thumb, which spans 0 to 20 at value 0.
    Press(150);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.0);
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(SliderTest, SetValueClampsWithoutTellingTheListener)
{
    Slider* slider = AddSlider();
    const struct {
        double given;
        double kept;
    } cases[] = {{-0.3, 0.0}, {7, 1.0}, {0.4, 0.4}, {NAN, 0.0}, {INFINITY, 1.0}};
    for (const auto& c : cases) {
        slider->SetValue(c.given);
        EXPECT_DOUBLE_EQ(slider->mValue, c.kept) << c.given;
    }
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(SliderTest, TheCursorShowsWhereTheThumbCanBeTaken)
{
    Slider* slider = AddSlider();
    // With no button held, hover alone picks the cursor: x 10 is on the thumb at 0 to 20, and x 30
    // is off it.
    Drag(10);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_DRAGGING);
    Drag(30);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_POINTER);

    // x 5 lands on the thumb, so this press starts a drag.
    Press(5);
    slider->MouseLeave();
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_DRAGGING) << "a drag keeps its cursor off the slider";
}

TEST_F(SliderTest, AVerticalSliderWorksAlongY)
{
    // 20 wide and 200 high, with a 10 x 20 thumb.
    mThumb = mImages.Make(10, 20);
    Slider* slider = AddSlider(20, 200);
    // Set after AddSlider; the draw and presses below happen later, so they see the vertical
    // layout.
    slider->mHorizontal = false;
    slider->SetValue(0.5);
    // Across: (20 - 10) / 2 = 5. Along: 0.5 × 180 = 90.
    EXPECT_EQ(ThumbDrawnAt(), (std::pair{5, 90}));

    Press(10, 50);
    Release(10, 50);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.25);

    Press(10, 50);   // on the thumb, now at 45
    Drag(0, 131);    // the horizontal place does not matter
    Release(0, 131);
    // The second press hits the thumb 5 pixels in, at 45 to 65, so y 131 puts the thumb at 126 of
    // 180.
    EXPECT_DOUBLE_EQ(slider->mValue, 126.0 / 180.0);
}

TEST_F(SliderTest, AThumbThatFillsTheTrackCannotBeDragged)
{
    mThumb = mImages.Make(200, 10);
    Slider* slider = AddSlider();
    slider->SetValue(0.5);
    Press(100);
    Drag(150);
    Release(150);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.5);
    // A thumb as long as the slider leaves no travel. It is drawn at 0 whatever the value, and the
    // drag changes nothing.
    EXPECT_EQ(ThumbDrawnAt(), (std::pair{0, 5}));
}

TEST_F(SliderTest, WithoutThumbOrListenerItStillTakesPresses)
{
    mThumb = nullptr;
    // AddSlider reads the null thumb. The listener is cleared afterwards, because AddSlider would
    // put the recorder in place of a null argument.
    Slider* slider = AddSlider();
    slider->mListener = nullptr;
    Press(50);
    Release(50);
    EXPECT_DOUBLE_EQ(slider->mValue, 0.25);
    const std::vector<DestinationCall> calls = DrawnImages();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mImage, mTrack);
}

} // namespace
