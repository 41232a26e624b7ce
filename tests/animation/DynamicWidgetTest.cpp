/*
 * Covers the parts of DynamicWidget that do not need stepping. These are the setters that honour
 * the leave-unchanged marker, how BuildTransform combines scale, flip, rotation, shear and pivot,
 * and how drawing picks cels, colours, masks and clips. They also cover how Contains hit-tests by
 * rectangle or by pixel, how the opacity threshold constant is read, and how mouse events and
 * removal reach listeners. Most cases build a fresh widget from the fixture's images and check
 * either its fields or the destination calls recorded by DrawnBy.
 */
#include "tests/animation/AnimatedWidgetFixture.h"

#include "resources/ConstantTables.h"
#include "widgets/RemovalListener.h"

#include <cmath>
#include <functional>

namespace {

using DynamicWidgetTest = AnimatedWidgetTest;
// A short alias that keeps the table rows below on one line each.
constexpr float kLeave = kLeaveUnchanged;

TEST_F(DynamicWidgetTest, LeaveUnchangedKeepsEachValueOfEverySetterThatTakesIt)
{
    struct Case {
        const char* what;
        std::function<void(DynamicWidget&)> set;
        std::function<float(DynamicWidget&)> read;
    };
    const Case cases[] = {
        {"MoveTo x", [](DynamicWidget& w) { w.MoveTo(kLeave, 70, kLeave, 0, 0, 0, false, 0); },
         [](DynamicWidget& w) { return w.mX; }},
        {"MoveTo y", [](DynamicWidget& w) { w.MoveTo(70, kLeave, kLeave, 0, 0, 0, false, 0); },
         [](DynamicWidget& w) { return w.mY; }},
        {"MoveTo z", [](DynamicWidget& w) { w.MoveTo(70, 70, kLeave, 0, 0, 0, false, 0); },
         [](DynamicWidget& w) { return w.mZ; }},
        {"SetTarget x", [](DynamicWidget& w) { w.SetTarget(kLeave, 70, 70); },
         [](DynamicWidget& w) { return w.mTargetX; }},
        {"SetTarget y", [](DynamicWidget& w) { w.SetTarget(70, kLeave, 70); },
         [](DynamicWidget& w) { return w.mTargetY; }},
        {"SetTarget z", [](DynamicWidget& w) { w.SetTarget(70, 70, kLeave); },
         [](DynamicWidget& w) { return w.mTargetZ; }},
        {"SetCenter x", [](DynamicWidget& w) { w.SetCenter(kLeave, 1, 1); },
         [](DynamicWidget& w) { return w.mPivotX; }},
        {"SetCenter y", [](DynamicWidget& w) { w.SetCenter(1, kLeave, 1); },
         [](DynamicWidget& w) { return w.mPivotY; }},
        {"SetCenter z", [](DynamicWidget& w) { w.SetCenter(1, 1, kLeave); },
         [](DynamicWidget& w) { return w.mPivotZ; }},
        {"SetShear x", [](DynamicWidget& w) { w.SetShear(kLeave, 0.9f, 1, 1, 0, 0, 1); },
         [](DynamicWidget& w) { return w.mShearX; }},
        {"SetShear y", [](DynamicWidget& w) { w.SetShear(0.9f, kLeave, 1, 1, 0, 0, 1); },
         [](DynamicWidget& w) { return w.mShearY; }},
        {"SetShear pivot x", [](DynamicWidget& w) { w.SetShear(0.9f, 0.9f, kLeave, 1, 0, 0, 1); },
         [](DynamicWidget& w) { return w.mShearPivotX; }},
        {"SetShear pivot y", [](DynamicWidget& w) { w.SetShear(0.9f, 0.9f, 1, kLeave, 0, 0, 1); },
         [](DynamicWidget& w) { return w.mShearPivotY; }},
        {"SetClip x1", [](DynamicWidget& w) { w.SetClip(kLeaveUnchangedInt, 1, 1, 1, false); },
         [](DynamicWidget& w) { return w.mAbsClip.mX1; }},
        {"SetClip y1", [](DynamicWidget& w) { w.SetClip(1, kLeaveUnchangedInt, 1, 1, false); },
         [](DynamicWidget& w) { return w.mAbsClip.mY1; }},
        {"SetClip x2", [](DynamicWidget& w) { w.SetClip(1, 1, kLeaveUnchangedInt, 1, true); },
         [](DynamicWidget& w) { return w.mRelClip.mX2; }},
        {"SetClip y2", [](DynamicWidget& w) { w.SetClip(1, 1, 1, kLeaveUnchangedInt, true); },
         [](DynamicWidget& w) { return w.mRelClip.mY2; }},
    };
    // Each case gets its own widget, so one setter's effect cannot carry over to the next case.
    for (const Case& c : cases) {
        DynamicWidget widget(10, 20, mImages.Make(40, 20), 1);
        // Give every value something other than its default first.
        widget.mZ = 3;
        widget.SetTarget(11, 12, 13);
        widget.SetCenter(5, 6, 7);
        widget.SetShear(0.25f, 0.5f, 2, 3, 0, 0, 1);
        widget.SetClip(-5, -6, 50, 60, false);
        widget.SetClip(-5, -6, 50, 60, true);
        const float before = c.read(widget);
        c.set(widget);
        EXPECT_EQ(c.read(widget), before) << c.what;
    }
}

TEST_F(DynamicWidgetTest, TransformTurnsScalesAndShearsAboutTheCentreOrThePivot)
{
    struct Case {
        const char* what;
        std::function<void(DynamicWidget&)> set;
        // The point is relative to the centre, and so is the result. For example, scaling by (2,
        // 3) maps (5, 1) to (10, 3).
        float x, y;                  // relative to the widget's centre
        float expectedX, expectedY;
        bool transformed;
    };
    // The widget is 40 x 20: its centre is (20, 10).
    const Case cases[] = {
        {"untouched", [](DynamicWidget&) {}, 5, 1, 5, 1, false},
        {"scaled", [](DynamicWidget& w) { w.SetScale(2, 3); }, 5, 1, 10, 3, true},
        {"mirrored", [](DynamicWidget& w) { w.Flip(false); }, 5, 1, -5, 1, true},
        {"mirrored and flipped", [](DynamicWidget& w) { w.Flip(false); w.Flip(true); }, 5, 1, -5, -1, true},
        {"quarter turn", [](DynamicWidget& w) { w.Rotate(90, 0, 0); }, 5, 0, 0, -5, true},
        {"sheared in x", [](DynamicWidget& w) { w.SetShear(0.5f, 0, 0, 0, 0, 0, 1); }, 0, 4, 2, 4, true},
        {"sheared about a pivot", [](DynamicWidget& w) { w.SetShear(0.5f, 0, 0, 2, 0, 0, 1); }, 0, 4, 1, 4, true},
        // Pivot at the top-left corner: the corner stays, the centre moves away.
        {"scaled about the corner (corner)", [](DynamicWidget& w) { w.SetCenter(0, 0, kLeave); w.SetScale(2, 2); },
         -20, -10, -20, -10, true},
        {"scaled about the corner (centre)", [](DynamicWidget& w) { w.SetCenter(0, 0, kLeave); w.SetScale(2, 2); },
         0, 0, 20, 10, true},
        {"scaled, then turned about the corner",
         [](DynamicWidget& w) { w.SetCenter(0, 0, kLeave); w.SetScale(2, 2); w.Rotate(90, 0, 0); }, 0, 0, 0, -50,
         true},
    };
    for (const Case& c : cases) {
        DynamicWidget widget(100, 100, mImages.Make(40, 20), 1);
        c.set(widget);
        // The same cases also show the shear rules: a 0.5 x-shear moves (0, 4) by 0.5 x 4 = 2, and
        // with a pivot y of 2 only by 0.5 x (4 - 2) = 1.
        const Vector3 p = widget.BuildTransform().GetMatrix().TransformPoint(Vector3{c.x, c.y, 0});
        EXPECT_NEAR(p.x, c.expectedX, 1e-4) << c.what;
        EXPECT_NEAR(p.y, c.expectedY, 1e-4) << c.what;
        EXPECT_EQ(widget.mTransformed, c.transformed) << c.what;
    }
}

TEST_F(DynamicWidgetTest, AFreshWidgetDrawsCelZeroWithTheContextsOwnColour)
{
    Image* sheet = mImages.Make(80, 20, 1, 4);
    DynamicWidget widget(30, 40, sheet, -1);
    EXPECT_FALSE(widget.mMouseVisible);
    EXPECT_EQ(widget.mOpacity, 1) << "the size of the opacity";
    const std::vector<DestinationCall> calls = DrawnBy(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mX, 30);
    EXPECT_EQ(calls[0].mY, 40);
    // An untouched widget draws cel 0 of the four 20-wide cels at its own place, in white.
    EXPECT_EQ(calls[0].mSource, FloatRect(0, 0, 20, 20));
    EXPECT_EQ(calls[0].mColor, gColorWhite);

    widget.SetFrame(2);
    ASSERT_EQ(DrawnBy(widget).size(), 1u);
    // Cel 2 of that sheet starts at x 40.
    EXPECT_EQ(DrawnBy(widget)[0].mSource, FloatRect(40, 0, 20, 20));
}

TEST_F(DynamicWidgetTest, OpacityAndAlphaSetThePremultipliedColourOfEachPass)
{
    struct Case {
        float opacity, alpha;
        std::vector<Color> colours;
    };
    // Fields are opacity, alpha and the colour expected for each draw pass. An opacity above 1
    // adds a second pass with zero alpha whose colour is the excess, so 1.5 gives 128. An opacity
    // of 0 draws nothing.
    const Case cases[] = {
        {1, 0.5f, {Color::FromRgbaPremultiplied(255, 255, 255, 128, true)}},
        {0.5f, 1, {Color::FromRgbaPremultiplied(128, 128, 128, 128, true)}},
        // Above 1: the picture again, additively (no coverage).
        {2, 1, {gColorWhite, Color::FromRgbaPremultiplied(255, 255, 255, 0, true)}},
        {1.5f, 1, {gColorWhite, Color::FromRgbaPremultiplied(128, 128, 128, 0, true)}},
        {0, 1, {}},
    };
    for (const Case& c : cases) {
        DynamicWidget widget(0, 0, mImages.Make(10, 10), 1);
        widget.mOpacity = c.opacity;
        widget.mAlpha = c.alpha;
        const std::vector<DestinationCall> calls = DrawnBy(widget);
        ASSERT_EQ(calls.size(), c.colours.size()) << c.opacity << " " << c.alpha;
        for (size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(Color::ToD3DColor(calls[i].mColor), Color::ToD3DColor(c.colours[i]))
                << c.opacity << " " << c.alpha << " pass " << i;
    }
}

TEST_F(DynamicWidgetTest, PictureIsDrawnThroughTheTransformOrWithItsMask)
{
    DynamicWidget turned(0, 0, mImages.Make(40, 20), 1);
    turned.Rotate(30, 0, 0);
    std::vector<DestinationCall> calls = DrawnBy(turned);
    ASSERT_EQ(calls.size(), 1u);
    // Any rotation sends the picture through the matrix draw call.
    EXPECT_EQ(calls[0].mWhat, "DrawImageMatrix");

    DynamicWidget masked(0, 0, mImages.Make(40, 20), 1);
    Image* mask = mImages.Make(80, 20, 1, 2);
    masked.mMaskImage = mask;
    // Mask cel 1 of two 40-wide cels starts at x 40 and is passed to the draw call as its second
    // source.
    masked.SetMaskFrame(1);
    calls = DrawnBy(masked);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mSecond, mask);
    EXPECT_EQ(calls[0].mSecondSource, FloatRect(40, 0, 40, 20));
}

TEST_F(DynamicWidgetTest, ClipsAbsoluteStayAndRelativeOnesMoveWithTheWidget)
{
    DynamicWidget absolute(0, 0, MakeOpaque(40, 20), 1);
    // An absolute clip stays put in the parent's coordinates: after the move to x 5, local x 5 is
    // parent x 10, which lies outside the clip from 0 to 10.
    absolute.SetClip(0, 0, 10, 100, false);
    EXPECT_TRUE(absolute.Contains(5.0f, 5.0f));
    EXPECT_FALSE(absolute.Contains(15.0f, 5.0f));
    absolute.MoveTo(5, 0, kLeave, 0, 0, 0, false, 0);
    EXPECT_FALSE(absolute.Contains(5.0f, 5.0f)) << "x 10 in the parent, outside the clip that stayed";

    DynamicWidget relative(0, 0, MakeOpaque(40, 20), 1);
    // A relative clip moves with the widget, so local x 10 is its right edge and lies outside it,
    // and the drawn clip appears at parent x 5 with a width of 10.
    relative.SetClip(0, 0, 10, 100, true);
    relative.MoveTo(5, 0, kLeave, 0, 0, 0, false, 0);
    EXPECT_TRUE(relative.Contains(5.0f, 5.0f));
    EXPECT_FALSE(relative.Contains(10.0f, 5.0f));

    const std::vector<DestinationCall> calls = DrawnBy(relative);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].mHasClip);
    EXPECT_EQ(calls[0].mClip.mX, 5);
    EXPECT_EQ(calls[0].mClip.mWidth, 10);
}

TEST_F(DynamicWidgetTest, HitTestReadsThePixelUnderTheTurnedOrScaledPicture)
{
    Image* image = MakeOpaque(40, 20);
    image->GetBits()[0] = 0;   // the top-left pixel is clear
    image->BitsChanged();
    DynamicWidget widget(0, 0, image, 1);
    // The point (1, 1) lies in pixel (1, 1), which is opaque, while (0.5, 0.5) lies in the cleared
    // pixel 0.
    EXPECT_TRUE(widget.Contains(1.0f, 1.0f));
    EXPECT_FALSE(widget.Contains(0.5f, 0.5f)) << "clear pixel";
    EXPECT_FALSE(widget.Contains(-0.5f, 5.0f)) << "left of the picture";
    EXPECT_FALSE(widget.Contains(40.0f, 5.0f));

    // Scaling by half about the centre (20, 10) leaves the picture spanning 10 to 30 in x and 5 to
    // 15 in y.
    widget.SetScale(0.5f, 0.5f);
    EXPECT_TRUE(widget.Contains(20.0f, 10.0f));
    EXPECT_FALSE(widget.Contains(5.0f, 5.0f)) << "outside the half-size picture";
    EXPECT_TRUE(widget.Contains(11.0f, 6.0f));

    widget.SetScale(1, 1);
    // Turned about the centre, the picture spans 10 to 30 in x and -10 to 30 in y.
    widget.Rotate(90, 0, 0);
    // Turned a quarter, the 40 x 20 picture stands 20 wide and 40 high.
    EXPECT_TRUE(widget.Contains(20.0f, 25.0f));
    EXPECT_TRUE(widget.Contains(20.0f, -5.0f));
    EXPECT_FALSE(widget.Contains(35.0f, 10.0f));
}

// A click while the constants still load (a player hurrying through the
// intro) must not fix the threshold for the run: once "constants.xml" gives
// one, faint pixels no longer take clicks. The threshold is kept for the
// whole run, so no other test of this suite stores one.
TEST_F(DynamicWidgetTest, AHitTestBeforeTheConstantsLoadDoesNotFixTheThreshold)
{
    constexpr int kThreshold = 32;
    // With the name taken out of the table, the first lookups find no threshold.
    IntConstantTable().Take("opacity_threshold");
    Image* image = mImages.Make(2, 1);
    // The alpha is kept in the top byte: the first pixel's alpha equals the threshold and the
    // second lies just above it.
    image->GetBits()[0] = uint32_t(kThreshold) << 24;       // a faint edge pixel
    image->GetBits()[1] = uint32_t(kThreshold + 1) << 24;
    image->BitsChanged();
    DynamicWidget widget(0, 0, image, 1);
    // Asked twice: the first lookup leaves the name without a value behind.
    EXPECT_TRUE(widget.Contains(0.5f, 0.5f)) << "no threshold yet";
    EXPECT_TRUE(widget.Contains(0.5f, 0.5f)) << "still none";

    IntConstantTable().Set("opacity_threshold", kThreshold);
    // The threshold is exclusive: an alpha equal to it no longer takes a hit.
    EXPECT_FALSE(widget.Contains(0.5f, 0.5f)) << "at the threshold";
    EXPECT_TRUE(widget.Contains(1.5f, 0.5f)) << "above it";
}

TEST_F(DynamicWidgetTest, AZeroScaleCoversNothingAndMapsPointsToFiniteOnes)
{
    DynamicWidget widget(10, 10, MakeOpaque(40, 20), 1);
    // A zero x scale leaves no inverse matrix and covers nothing; mapping a point into it must
    // still give finite numbers.
    widget.SetScale(0, 1);
    EXPECT_FALSE(widget.Contains(20.0f, 10.0f));
    EXPECT_EQ(widget.GetInverseMatrix(), nullptr);
    widget.SetRecursiveTransform(true);
    const FloatPoint local = widget.ParentToLocal(30, 20);
    EXPECT_TRUE(std::isfinite(local.mX) && std::isfinite(local.mY));
}

TEST_F(DynamicWidgetTest, AFramePastTheCelsIsNeitherTakenNorDrawnNorHit)
{
    DynamicWidget widget(0, 0, MakeOpaque(40, 20, 1, 2), 1);
    // A frame past the two cels is refused and cel 0 is kept. A bad frame written directly into
    // the field is neither drawn nor hit.
    widget.SetFrame(5);
    EXPECT_EQ(widget.mFrames.mFrame, 0);
    widget.SetFrame(1);
    EXPECT_EQ(widget.mFrames.mFrame, 1);
    widget.mFrames.mFrame = 7;
    EXPECT_TRUE(DrawnBy(widget).empty());
    EXPECT_FALSE(widget.Contains(5.0f, 5.0f));
}

TEST_F(DynamicWidgetTest, IntegerHitTestUsesTheScaledRectangleOrASquareWhenTurned)
{
    DynamicWidget widget(100, 100, mImages.Make(40, 20), 1);
    widget.SetScale(0.5f, 0.5f);
    // Scaled about the centre (120, 110): 20 x 10 from (110, 105).
    EXPECT_TRUE(widget.Contains(10, 5));
    EXPECT_FALSE(widget.Contains(9, 5));
    EXPECT_FALSE(widget.Contains(30, 5)) << "right edge is outside";

    widget.SetScale(1, 1);
    widget.Rotate(10, 0, 0);
    // A 60 x 60 square about the centre: from (90, 80).
    EXPECT_TRUE(widget.Contains(-10, -20));
    EXPECT_FALSE(widget.Contains(-11, -20));
    EXPECT_TRUE(widget.Contains(49, 39));
}

TEST_F(DynamicWidgetTest, DisplacementMovesTheDrawingAndThePointMapping)
{
    DynamicWidget widget(50, 60, mImages.Make(10, 10), 1);
    widget.mSwayX = 4;
    widget.mSwayY = 2;
    // Choosing a period of 10 / pi with a time of 15 gives sin(15 / period) = sin(1.5 pi), so the
    // x sway is -4 and the y bounce is +2. The widget is therefore drawn at (46, 62).
    widget.mSwayPeriod = 10 / 3.14159265f;
    widget.mSwayTime = 15;   // sin(1.5 pi) = -1
    const FloatPoint d = widget.GetDisplacement();
    EXPECT_NEAR(d.mX, -4, 1e-4);
    EXPECT_NEAR(d.mY, 2, 1e-4) << "the y sway bounces: always the size";
    const std::vector<DestinationCall> calls = DrawnBy(widget);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].mX, 46, 1e-4);
    EXPECT_NEAR(calls[0].mY, 62, 1e-4);
    const FloatPoint parent = widget.LocalToParent(0, 0);
    EXPECT_NEAR(parent.mX, 46, 1e-4);
    const FloatPoint back = widget.ParentToLocal(parent.mX, parent.mY);
    EXPECT_NEAR(back.mX, 0, 1e-4);
    EXPECT_NEAR(back.mY, 0, 1e-4);
}

// Records each button callback it receives, in order of arrival, as text naming the event, the id
// and any count.
class RecordingButtonListener : public Widget, public ButtonListener {
public:
    void ButtonPress(int id, int count) override { mEvents.push_back("press " + std::to_string(id) + " " + std::to_string(count)); }
    void ButtonClick(int id) override { mEvents.push_back("click " + std::to_string(id)); }
    void ButtonHoverBegin(int id) override { mEvents.push_back("enter " + std::to_string(id)); }
    void ButtonHoverEnd(int id) override { mEvents.push_back("leave " + std::to_string(id)); }
    std::vector<std::string> mEvents;
};

class RecordingRemovalListener : public RemovalListener {
public:
    void WidgetRemoved(int id) override { mRemoved.push_back(id); }
    std::vector<int> mRemoved;
};

TEST_F(DynamicWidgetTest, MouseEventsGoToTheContainerAndRemovalIsReported)
{
    RecordingButtonListener container;
    RecordingRemovalListener removals;
    DynamicWidget widget(0, 0, mImages.Make(10, 10), 1);
    widget.mAutoDelete = false;
    container.AddChild(&widget);
    removals.AddWatchedWidget(&widget);
    const std::string id = std::to_string(widget.mId);

    widget.MouseEnter();
    widget.MouseDown(1, 1, -1);
    widget.mIsOver = true;
    widget.MouseUp(1, 1, 1);   // no manager: the application is not known to be active
    widget.MouseLeave();
    // MouseUp produced no click, so only enter, press and leave are recorded.
    EXPECT_EQ(container.mEvents, (std::vector<std::string>{"enter " + id, "press " + id + " -1", "leave " + id}));

    // Removal reports the widget's id to the watcher, ends the watch and clears the widget's
    // button listener.
    container.RemoveChild(&widget);
    EXPECT_EQ(removals.mRemoved, std::vector<int>{widget.mId});
    EXPECT_FALSE(removals.IsWatching(&widget));
    EXPECT_EQ(widget.mButtonListener, nullptr);
}

TEST_F(DynamicWidgetTest, SetImageCenteredKeepsTheCentre)
{
    DynamicWidget widget(100, 100, mImages.Make(20, 20), 1);
    widget.mTargetX = 100;
    // The old 20 x 20 picture is centred at (110, 110). The 40 x 30 one is centred there by
    // placing it at (90, 95), and mTargetX is shifted by the same -10.
    widget.SetImageCentered(mImages.Make(40, 30));
    EXPECT_EQ(widget.mX, 90);
    EXPECT_EQ(widget.mY, 95);
    EXPECT_EQ(widget.mTargetX, 90);
    EXPECT_EQ(widget.mWidth, 40);
    EXPECT_EQ(widget.mHeight, 30);
}

TEST_F(DynamicWidgetTest, ScriptPropertiesNameFieldsAndTellWhichMoveTheTransform)
{
    // No image is needed for property lookup.
    DynamicWidget widget(0, 0, nullptr, 1);
    bool transform = false;
    // The flag reports whether the named field feeds the transform: true for scale, false for
    // position.
    EXPECT_EQ(widget.GetPropertyPtr("x", &transform), &widget.mX);
    EXPECT_FALSE(transform);
    EXPECT_EQ(widget.GetPropertyPtr("scale-y", &transform), &widget.mScaleY);
    EXPECT_TRUE(transform);
    EXPECT_EQ(widget.GetPropertyPtr("rel-clip-x2", &transform), &widget.mRelClip.mX2);
    // An unknown name yields a null pointer.
    EXPECT_EQ(widget.GetPropertyPtr("colour", &transform), nullptr);
}

} // namespace
