/*
 * Checks ButtonWidget through the manager of StandardWidgetTest: the listener calls and sounds for
 * mouse input, the image drawn in each state, the cross-fade driven by button_fade_in and
 * button_fade_out, label fonts and placement, the alpha hit test, and what happens when a button
 * leaves or is deleted. RecordingButtonListener turns each callback into a string ending in the
 * button's id, so a test compares the whole sequence at once. SetUp fills the sound, constant and
 * font tables that buttons read. AddButton builds a 40 x 30 button, gives it the recorder and adds
 * it to the manager. DrawnImages, from the fixture, draws a frame and returns its image draws.
 */
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "tests/support/RecordingFont.h"
#include "tests/widgets/RecordingRemovalListener.h"
#include "tests/widgets/StandardWidgetFixture.h"
#include "widgets/ButtonListener.h"
#include "widgets/ButtonWidget.h"
#include "widgets/RemovalListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Distinct ids let mPlayed show which sound each step played.
constexpr SoundId kHighlight = 7;
constexpr SoundId kButton = 9;
// One threshold for the whole run: the button keeps the first it reads.
constexpr int kOpacityThreshold = 100;

class RecordingButtonListener : public ButtonListener {
public:
    void ButtonPress(int id, int clickCount) override { Add("press " + std::to_string(clickCount), id); }
    void ButtonClick(int id) override { Add("click", id); }
    void ButtonHeld(int id) override { Add("held", id); }
    void ButtonHoverBegin(int id) override { Add("enter", id); }
    void ButtonHoverEnd(int id) override { Add("leave", id); }
    void ButtonHoverMove(int id, int x, int y) override
    {
        Add("move " + std::to_string(x) + "," + std::to_string(y), id);
    }

    std::vector<std::string> mCalls;
    // This runs after the click has been recorded, inside the button's callback, so a test can act
    // from there, for example by deleting the button.
    std::function<void()> mOnClick;

private:
    void Add(const std::string& what, int id)
    {
        mCalls.push_back(what + " #" + std::to_string(id));
        // Only a click runs the hook. Presses, holds and hover calls are only recorded.
        if (what == "click" && mOnClick)
            mOnClick();
    }
};

class ButtonWidgetTest : public StandardWidgetTest {
protected:
    void SetUp() override
    {
        SoundTable().Set("Highlight", kHighlight);
        SoundTable().Set("Button", kButton);
        // Zero fade steps make the over image switch at once. Fade tests set their own steps
        // before they add a button.
        FloatConstantTable().Set("button_fade_in", 0.0f);
        FloatConstantTable().Set("button_fade_out", 0.0f);
        IntConstantTable().Set("opacity_threshold", kOpacityThreshold);
        // With no "button" font, a button without images has nothing to size itself from.
        FontTable().Set("button", nullptr);
    }

    // A 40 x 30 button whose top left is the frame's origin.
    ButtonWidget* AddButton(Image* up, Image* down, Image* over, Image* disabled)
    {
        // 20 is the button's centre x: with the 40-wide up image its left edge is 20 - 40 / 2 = 0.
        auto* button = new ButtonWidget("", 20, 0, up, down, over, disabled);
        button->mListener = &mListener;
        mManager.AddChild(button);
        return button;
    }
    ButtonWidget* AddButton() { return AddButton(mUp, mDown, mOver, mDisabled); }

    // This matches the suffix that RecordingButtonListener::Add puts on every call.
    std::string Id(const ButtonWidget* button) const { return " #" + std::to_string(button->mId); }

    // The image drawn alone, or null when the frame holds another number of draws.
    Image* OnlyImageDrawn()
    {
        const std::vector<DestinationCall> calls = DrawnImages();
        return calls.size() == 1 ? calls[0].mImage : nullptr;
    }

    Image* mUp = mImages.Make(40, 30);
    Image* mDown = mImages.Make(40, 30);
    Image* mOver = mImages.Make(40, 30);
    Image* mDisabled = mImages.Make(40, 30);
    RecordingButtonListener mListener;
};

// Entering gives enter and a move. Each tick while pressed gives held, and a release on the button
// gives click. The second press reports its count of 2, and the tick after that release gives no
// held. The sounds are the highlight once on entering and the button sound once per press.
TEST_F(ButtonWidgetTest, AClickTellsEveryStepToTheListenerByTheButtonsId)
{
    ButtonWidget* button = AddButton();
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseMove(12, 11);
    mManager.OnMouseDown(12, 11, 1);
    mManager.UpdateTick();
    mManager.UpdateTick();
    mManager.OnMouseUp(12, 11, 1);
    mManager.OnMouseDown(12, 11, 2);
    mManager.OnMouseUp(12, 11, 1);
    mManager.UpdateTick();
    mManager.OnMouseMove(100, 100);

    const std::string id = Id(button);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"enter" + id, "move 10,10" + id, "move 12,11" + id,
                                                           "press 1" + id, "held" + id, "held" + id, "click" + id,
                                                           "press 2" + id, "click" + id, "leave" + id}));
    using Played = SoundRecordingApp::PlayedSound;
    EXPECT_EQ(mApp.mPlayed, (std::vector<Played>{{kHighlight, 0}, {kButton, 0}, {kButton, 0}}));
}

TEST_F(ButtonWidgetTest, TheDefaultPressWithACountCallsThePressWithTheIdAlone)
{
    struct PlainPressListener : ButtonListener {
        void ButtonPress(int id) override { mPressed.push_back(id); }
        std::vector<int> mPressed;
    } plain;
    // The listener overrides only the one-argument ButtonPress, so the default two-argument one
    // must forward just the id.
    ButtonWidget* button = AddButton();
    button->mListener = &plain;
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 2);
    EXPECT_EQ(plain.mPressed, std::vector<int>{button->mId});
    // The button is removed before the local listener it points to goes out of scope.
    mManager.RemoveChild(button);
}

TEST_F(ButtonWidgetTest, RightAndMiddlePressesNeitherSoundNorReachTheListener)
{
    ButtonWidget* button = AddButton();
    mManager.OnMouseMove(10, 10);
    mApp.mPlayed.clear();
    mListener.mCalls.clear();
    // Counts -1 and 0 are the right and middle presses the test name speaks of. Neither marks the
    // button pressed, plays a sound or reaches the listener.
    for (const int signedCount : {-1, 0}) {
        mManager.OnMouseDown(10, 10, signedCount);
        EXPECT_FALSE(button->IsPressed());
        mManager.UpdateTick();
        mManager.OnMouseUp(10, 10, signedCount);
    }
    EXPECT_TRUE(mApp.mPlayed.empty());
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(ButtonWidgetTest, OnlyAReleaseOnTheButtonClicksAndOnlyStepsOnItAreHeld)
{
    struct Case {
        bool backOnBeforeRelease;
        std::vector<std::string> calls;
    };
    // Dragging off gives leave, and no held comes while the pointer is off. Released off the
    // button, there is no click. Moving back on gives enter, held comes again on the next tick,
    // and the release clicks.
    const Case cases[] = {
        {false, {"press 1", "held", "leave"}},
        {true, {"press 1", "held", "leave", "enter", "held", "click"}},
    };
    for (const Case& c : cases) {
        ButtonWidget* button = AddButton();
        mManager.OnMouseMove(10, 10);
        mListener.mCalls.clear();
        mManager.OnMouseDown(10, 10, 1);
        mManager.UpdateTick();
        mManager.OnMouseMove(100, 100);
        mManager.UpdateTick();
        EXPECT_FALSE(button->IsPressed()) << "dragged off, the button shows released";
        int x = 100;
        if (c.backOnBeforeRelease) {
            x = 10;
            mManager.OnMouseMove(x, 10);
            mManager.UpdateTick();
        }
        mManager.OnMouseUp(x, 10, 1);
        mManager.UpdateTick();

        std::vector<std::string> expected;
        for (const std::string& call : c.calls)
            expected.push_back(call + Id(button));
        EXPECT_EQ(mListener.mCalls, expected) << "back on before release: " << c.backOnBeforeRelease;
        // Each case's button is removed so the next case's button is the only one under the
        // pointer.
        mManager.RemoveChild(button);
    }
}

TEST_F(ButtonWidgetTest, WhileTheApplicationIsInactiveAPressIsHeardButTheReleaseDoesNotClick)
{
    ButtonWidget* button = AddButton();
    // With the application inactive, the press is still reported but the release does not click.
    mManager.mAppActive = false;
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    mManager.OnMouseUp(10, 10, 1);
    const std::string id = Id(button);
    EXPECT_EQ(mListener.mCalls, (std::vector<std::string>{"enter" + id, "move 10,10" + id, "press 1" + id}));
}

TEST_F(ButtonWidgetTest, EachStateDrawsItsImage)
{
    struct Case {
        const char* name;
        bool withDown;
        bool withOver;
        bool withDisabled;
        bool over;
        bool down;
        bool disabled;
        Image* expected;
        int at;
    };
    // A pressed button without a down image draws its over image, or else its up image, shifted by
    // one pixel in both x and y. Held but dragged off draws over, not down. A missing over or
    // disabled image falls back to up.
    const Case cases[] = {
        {"up", true, true, true, false, false, false, mUp, 0},
        {"over", true, true, true, true, false, false, mOver, 0},
        {"pressed", true, true, true, true, true, false, mDown, 0},
        {"held but dragged off", true, true, true, false, true, false, mOver, 0},
        {"pressed, no down image", false, true, true, true, true, false, mOver, 1},
        {"pressed, only an up image", false, false, false, true, true, false, mUp, 1},
        {"over, no over image", true, false, true, true, false, false, mUp, 0},
        {"disabled", true, true, true, false, false, true, mDisabled, 0},
        {"disabled, no disabled image", true, true, false, false, false, true, mUp, 0},
    };
    for (const Case& c : cases) {
        ButtonWidget* button = AddButton(mUp, c.withDown ? mDown : nullptr, c.withOver ? mOver : nullptr,
                                         c.withDisabled ? mDisabled : nullptr);
        button->mIsOver = c.over;
        button->mIsDown = c.down;
        button->mDisabled = c.disabled;
        const std::vector<DestinationCall> calls = DrawnImages();
        ASSERT_EQ(calls.size(), 1u) << c.name;
        EXPECT_EQ(calls[0].mImage, c.expected) << c.name;
        EXPECT_EQ(calls[0].mX, c.at) << c.name;
        EXPECT_EQ(calls[0].mY, c.at) << c.name;
        button->mIsOver = false;
        button->mIsDown = false;
        mManager.RemoveChild(button);
    }
}

TEST_F(ButtonWidgetTest, WithoutImagesOrLabelNothingIsDrawn)
{
    // With no images and an empty label the button's width stays 0, and a frame draws nothing.
    ButtonWidget* button = AddButton(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(button->mWidth, 0);
    EXPECT_TRUE(DrawnImages().empty());
}

// The up image fading out and the over image fading in, added up in a layer.
void ExpectCrossFade(const std::vector<DestinationCall>& calls, Image* up, Image* over, int upAlpha, int overAlpha)
{
    // Two draws are expected, up then over, each with its own alpha, both with red 255 and in
    // additive mode.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mImage, up);
    EXPECT_EQ(calls[0].mColor.mAlpha, upAlpha);
    EXPECT_EQ(calls[1].mImage, over);
    EXPECT_EQ(calls[1].mColor.mAlpha, overAlpha);
    for (const DestinationCall& call : calls) {
        EXPECT_EQ(call.mColor.mRed, 255);
        EXPECT_EQ(call.mState.mDrawMode, kDrawModeAdditive);
    }
}

TEST_F(ButtonWidgetTest, HoveringFadesTheOverImageInOverTenStepsAndLeavingEndsItAtOnce)
{
    // A fade-in step of 0.1 raises mFade by 0.1 each tick. Right after entering, mFade is 0, yet
    // both images are drawn, with alphas 255 and 0. After nine ticks it is 0.9, and the tenth
    // reaches 1.0, when only the over image is drawn.
    FloatConstantTable().Set("button_fade_in", 0.1f);
    ButtonWidget* button = AddButton();
    mManager.OnMouseMove(10, 10);
    ExpectCrossFade(DrawnImages(), mUp, mOver, 255, 0);
    for (int step = 1; step < 10; ++step) {
        mManager.UpdateTick();
        ExpectCrossFade(DrawnImages(), mUp, mOver, int((1.0 - button->mFade) * 255), int(button->mFade * 255));
    }
    EXPECT_NEAR(button->mFade, 0.9, 1e-6);
    mManager.UpdateTick();
    EXPECT_EQ(OnlyImageDrawn(), mOver) << "full strength after ten steps";

    // The fade-out step is still 0, so leaving drops mFade straight to 0.
    mManager.OnMouseMove(100, 100);
    EXPECT_EQ(button->mFade, 0.0);
    EXPECT_EQ(OnlyImageDrawn(), mUp);
}

TEST_F(ButtonWidgetTest, AFadeOutStepFadesBackStepByStep)
{
    FloatConstantTable().Set("button_fade_in", 0.5f);
    FloatConstantTable().Set("button_fade_out", 0.25f);
    ButtonWidget* button = AddButton();
    mManager.OnMouseMove(10, 10);
    mManager.UpdateTick();
    mManager.UpdateTick();
    mManager.OnMouseMove(100, 100);
    EXPECT_EQ(button->mFade, 1.0);
    EXPECT_EQ(OnlyImageDrawn(), mOver);

    // With a fade-out step of 0.25, mFade falls from 1.0 through 0.75, 0.5 and 0.25 to 0, then
    // stays at 0 on the next tick.
    const double expected[] = {0.75, 0.5, 0.25, 0.0, 0.0};
    for (const double fade : expected) {
        mManager.UpdateTick();
        EXPECT_EQ(button->mFade, fade);
    }
    EXPECT_EQ(OnlyImageDrawn(), mUp);
}

TEST_F(ButtonWidgetTest, WithoutAFadeInStepTheOverImageShowsAtOnceAndALeftoverFadeIsDropped)
{
    ButtonWidget* button = AddButton();
    button->mFade = 0.5;
    // A fade of 0.5 gives 255 * 0.5 = 127.5 for each image, truncated to 127.
    ExpectCrossFade(DrawnImages(), mUp, mOver, 127, 127);
    mManager.OnMouseMove(10, 10);
    // With a fade-in step of 0, entering resets the leftover 0.5 to 0 and shows the over image at
    // full strength.
    EXPECT_EQ(button->mFade, 0.0);
    EXPECT_EQ(OnlyImageDrawn(), mOver);
}

TEST_F(ButtonWidgetTest, PressedMidFadeWithoutADownImageTheShiftedOverImageKeepsFading)
{
    FloatConstantTable().Set("button_fade_in", 0.5f);
    ButtonWidget* button = AddButton(mUp, nullptr, mOver, nullptr);
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    mManager.UpdateTick();
    ASSERT_TRUE(button->IsPressed());
    const std::vector<DestinationCall> calls = DrawnImages();
    // One tick at a step of 0.5 leaves the fade at 0.5. With no down image the over image carries
    // the press shift to (1, 1), while the up image stays at (0, 0).
    ExpectCrossFade(calls, mUp, mOver, 127, 127);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].mX, 0);
    EXPECT_EQ(calls[1].mX, 1);
    EXPECT_EQ(calls[1].mY, 1);
}

class ButtonLabelTest : public ButtonWidgetTest {
protected:
    // "Play now" is 48 wide: in the 40 x 30 button it wraps into two lines.
    ButtonWidget* AddLabelledButton()
    {
        ButtonWidget* button = AddButton();
        button->mLabel = "Play now";
        // The names are in state order up, over, down, disabled, so each recording font is set for
        // the state whose name it records.
        const char* names[ButtonWidget::kStateCount] = {"up", "over", "down", "disabled"};
        for (int state = 0; state < ButtonWidget::kStateCount; ++state) {
            RecordingFont font(names[state], mRuns);
            button->SetStateFont(state, &font);
        }
        return button;
    }
    RecordingFont::Runs DrawnRuns()
    {
        // The runs are cleared first, so only this frame's text is returned.
        mRuns->clear();
        DrawnImages();
        return *mRuns;
    }

    std::shared_ptr<RecordingFont::Runs> mRuns = std::make_shared<RecordingFont::Runs>();
};

TEST_F(ButtonLabelTest, TheLabelIsWrappedAndDrawnInTheFontOfTheState)
{
    ButtonWidget* button = AddLabelledButton();
    // Two lines of height 32 centred in 30: the first baseline at 11, the
    // next 16 lower; each line centred in the width.
    const auto lines = [](const std::string& font, int shift) {
        // "Play" drawn at x 8 means 24 wide, (40 - 24) / 2. "now" at 11 means 18 wide. The
        // baselines 11 and 27 lie 12 below each line's top, and the block of two 16-high lines
        // starts at (30 - 32) / 2 = -1.
        return RecordingFont::Runs{{font, "Play", 8 + shift, 11 + shift, gColorWhite},
                                   {font, "now", 11 + shift, 27 + shift, gColorWhite}};
    };
    EXPECT_EQ(DrawnRuns(), lines("up", 0));
    mManager.OnMouseMove(10, 10);
    EXPECT_EQ(button->GetFontState(), ButtonWidget::kStateOver);
    EXPECT_EQ(DrawnRuns(), lines("over", 0));
    mManager.OnMouseDown(10, 10, 1);
    // Pressed, the label moves by 1, the same shift the images take.
    EXPECT_EQ(DrawnRuns(), lines("down", 1)) << "pressed, the label moves by the down shift";
    mManager.OnMouseUp(10, 10, 1);
    EXPECT_EQ(DrawnRuns(), lines("over", 0));
    mManager.OnMouseMove(100, 100);
    button->SetDisabled(true);
    EXPECT_EQ(DrawnRuns(), lines("disabled", 0));
}

TEST_F(ButtonLabelTest, AStateWithoutAFontKeepsTheFontInUse)
{
    ButtonWidget* button = AddButton();
    button->mLabel = "Go";
    RecordingFont up("up", mRuns);
    button->SetFont(&up);
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    // With only SetFont and no state fonts, the font state stays up while the button is pressed,
    // and the label is drawn in that font.
    EXPECT_EQ(button->GetFontState(), ButtonWidget::kStateUp);
    const RecordingFont::Runs runs = DrawnRuns();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].mFont, "up");
}

TEST_F(ButtonLabelTest, JustificationWrapWidthAndOffsetsPlaceTheLabel)
{
    struct Case {
        int justification;
        int wrapWidth;
        int offsetX;
        int offsetY;
        int x;
        int y;
    };
    // "Go" is 12 wide and fits on one line (height 16): baseline at 19.
    const Case cases[] = {
        {0, 0, 0, 0, 14, 19},       // centred in the button's width
        {1, 0, 0, 0, 28, 19},       // right-aligned
        {-1, 0, 0, 0, 0, 19},       // left-aligned
        {-1, 0, 3, -2, 3, 17},      // offsets added
        {0, -1, 0, 0, 14, 19},      // no wrapping: still centred on the button
        {-1, 100, 0, 0, 0, 19},     // a given width, left-aligned from the left edge
        {0, 100, 0, 0, 14, 19},     // a given width, centred on the button
    };
    ButtonWidget* button = AddButton();
    button->mLabel = "Go";
    RecordingFont up("up", mRuns);
    button->SetFont(&up);
    for (const Case& c : cases) {
        button->mJustification = c.justification;
        button->mWrapWidth = c.wrapWidth;
        button->mLabelOffsetX = c.offsetX;
        button->mLabelOffsetY = c.offsetY;
        const RecordingFont::Runs runs = DrawnRuns();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].mX, c.x) << "justification " << c.justification << " wrap " << c.wrapWidth;
        EXPECT_EQ(runs[0].mY, c.y) << "justification " << c.justification << " wrap " << c.wrapWidth;
    }
}

TEST_F(ButtonWidgetTest, ABaseNameGivesTheCataloguesImagesAndTheUpImageSizesAndPlacesIt)
{
    auto up = std::make_shared<Image>(mUp->GetRenderer());
    up->Create(51, 20);
    auto over = std::make_shared<Image>(mUp->GetRenderer());
    over->Create(51, 20);
    ImageTable().Set("playUp", up);
    ImageTable().Set("playOver", over);
    StringTable().Set("play_label", "Play");

    // "play" is the base name: "playUp" and "playOver" are found, and the missing down and
    // disabled images stay null. "play_label" is looked up in the string table. 100 is the centre
    // x, so x = 100 - 51 / 2 = 75 in integer division, and 40 is the top.
    auto* button = new ButtonWidget(100, 40, "play", "play_label", true);
    mManager.AddChild(button);
    EXPECT_EQ(button->mUpImage, up.get());
    EXPECT_EQ(button->mOverImage, over.get());
    EXPECT_EQ(button->mDownImage, nullptr);
    EXPECT_EQ(button->mDisabledImage, nullptr);
    EXPECT_EQ(button->mLabel, "Play");
    EXPECT_EQ(button->mX, 75);
    EXPECT_EQ(button->mY, 40);
    EXPECT_EQ(button->mWidth, 51);
    EXPECT_EQ(button->mHeight, 20);

    // The catalogue may let its images go; the button keeps drawing them.
    ImageTable().Take("playUp");
    ImageTable().Take("playOver");
    up.reset();
    // (80, 45) lies inside the button. Pressed without a down image, it draws the over image at
    // (75 + 1, 40 + 1).
    mManager.OnMouseMove(80, 45);
    mManager.OnMouseDown(80, 45, 1);
    const std::vector<DestinationCall> calls = DrawnImages();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mImage, over.get());
    EXPECT_EQ(calls[0].mX, 76);
    EXPECT_EQ(calls[0].mY, 41);
}

TEST_F(ButtonWidgetTest, ALabelOnlyButtonTakesItsSizeFromTheButtonFont)
{
    auto runs = std::make_shared<RecordingFont::Runs>();
    FontTable().Set("button", std::make_shared<RecordingFont>("button", runs));
    auto* button = new ButtonWidget("Options", 100, 5, nullptr, nullptr, nullptr, nullptr);
    mManager.AddChild(button);
    // The font leaves the table after the button is added, yet the label is expected to be drawn
    // in it. The width 42 for "Options" gives x = 100 - 42 / 2 = 79.
    FontTable().Set("button", nullptr);

    EXPECT_EQ(button->mWidth, 42);
    EXPECT_EQ(button->mHeight, 16);
    EXPECT_EQ(button->mX, 79);
    DrawnImages();
    ASSERT_EQ(runs->size(), 1u);
    EXPECT_EQ((*runs)[0].mText, "Options");
}

TEST_F(ButtonWidgetTest, TheAlphaHitTestSeesOnlyPixelsAboveTheOpacityThreshold)
{
    // Two rows of three: alphas 0, threshold, threshold + 1 / 255, 255, 0.
    const uint32_t pixels[] = {0x00FFFFFF, uint32_t(kOpacityThreshold) << 24, uint32_t(kOpacityThreshold + 1) << 24,
                               0xFF000000, 0xFF000000, 0x00000000};
    Image* shaped = mImages.Make(3, 2);
    shaped->SetBits(pixels, 3, 2, false);
    ButtonWidget* button = AddButton(shaped, nullptr, nullptr, nullptr);
    button->mAlphaHitTest = true;
    button->ResizeWidget(0, 0, 5, 5);

    struct Case {
        float x;
        float y;
        bool hit;
    };
    // A pixel counts only when its alpha is strictly above the threshold. Coordinates are cut to
    // whole pixels, so (1.5, 1.9) tests pixel (1, 1), which is opaque. Points in the 5 x 5 button
    // but beyond the 3 x 2 image miss.
    const Case cases[] = {
        {0, 0, false},     // transparent
        {1, 0, false},     // at the threshold
        {2, 0, true},      // above it
        {1.5f, 1.9f, true},
        {2, 1.9f, false},  // the row is the whole part of y
        {4, 0, false},     // beyond the image
        {0, 3, false},
        {-1, 0, false},    // outside the button
    };
    for (const Case& c : cases)
        EXPECT_EQ(button->Contains(c.x, c.y), c.hit) << c.x << ", " << c.y;

    button->mAlphaHitTest = false;
    // With the alpha test off, the button's rectangle decides, so the transparent corner is a hit.
    EXPECT_TRUE(button->Contains(0.0f, 0.0f));

    button->mAlphaHitTest = true;
    // Hover uses the same test, so the pointer over a transparent pixel does not set mIsOver.
    mManager.OnMouseMove(0, 0);
    EXPECT_FALSE(button->mIsOver) << "the mouse over a transparent pixel is not on the button";
    mManager.OnMouseMove(2, 0);
    EXPECT_TRUE(button->mIsOver);
}

TEST_F(ButtonWidgetTest, WithoutPixelsToTestTheRectangleDecides)
{
    ButtonWidget* button = AddButton(nullptr, nullptr, nullptr, nullptr);
    button->ResizeWidget(0, 0, 10, 10);
    button->mAlphaHitTest = true;
    EXPECT_TRUE(button->Contains(5.0f, 5.0f));
    // Without an up image, the rectangle decides. Its right edge is excluded, so x 10 in a 10-wide
    // button misses.
    EXPECT_FALSE(button->Contains(10.0f, 5.0f));
}

TEST_F(ButtonWidgetTest, LeavingItsContainerTheButtonTellsItsRemovalListenerAndDropsItsListener)
{
    ButtonWidget* button = AddButton();
    RecordingRemovalListener removal;
    removal.AddWatchedWidget(button);
    // mAutoDelete false keeps RemoveChild from deleting the button, so the test can check its
    // state and then delete it. The later delete must not notify the listener a second time.
    button->mAutoDelete = false;
    mManager.RemoveChild(button);

    EXPECT_EQ(removal.mRemoved, std::vector<int>{button->mId});
    EXPECT_FALSE(removal.IsWatching(button));
    EXPECT_EQ(button->mListener, nullptr);
    delete button;
    EXPECT_EQ(removal.mRemoved.size(), 1u);
}

TEST_F(ButtonWidgetTest, AButtonDeletedInItsContainerStillTellsItsRemovalListener)
{
    ButtonWidget* button = AddButton();
    const int id = button->mId;
    RecordingRemovalListener removal;
    removal.AddWatchedWidget(button);
    // Deleting a button that is still in the manager notifies the removal listener once and takes
    // the button out of the manager's children.
    delete button;
    EXPECT_EQ(removal.mRemoved, std::vector<int>{id});
    EXPECT_TRUE(mManager.mChildren.empty());
}

// A container that hears the buttons put into it.
class ButtonPanel : public Widget, public RecordingButtonListener {
public:
    ButtonPanel() { mAutoDelete = false; }
};

TEST_F(ButtonWidgetTest, AContainerThatListensHearsItsButtonsUnlessTheyHaveAListener)
{
    ButtonPanel panel;
    panel.ResizeWidget(0, 0, 200, 100);
    mManager.AddChild(&panel);
    auto* own = new ButtonWidget("", 20, 0, mUp, nullptr, nullptr, nullptr);
    own->mListener = &mListener;
    auto* adopted = new ButtonWidget("", 120, 0, mUp, nullptr, nullptr, nullptr);
    panel.AddChild(own);
    panel.AddChild(adopted);
    EXPECT_EQ(own->mListener, &mListener);
    EXPECT_EQ(adopted->mListener, static_cast<ButtonListener*>(&panel));

    // The adopted button is centred at 120, so its left edge is 100. The pointer at (110, 10) is
    // reported to the panel as move 10,10, in the button's own coordinates.
    mManager.OnMouseMove(110, 10);
    mManager.OnMouseDown(110, 10, 1);
    mManager.OnMouseUp(110, 10, 1);
    const std::string id = Id(adopted);
    EXPECT_EQ(panel.mCalls, (std::vector<std::string>{"enter" + id, "move 10,10" + id, "press 1" + id, "click" + id}));

    adopted->mAutoDelete = false;
    panel.RemoveChild(adopted);
    // The panel must be the one to drop it. Deleted afterwards, the button cannot call a listener
    // it was removed from.
    EXPECT_EQ(adopted->mListener, nullptr) << "out of the panel, the panel no longer hears it";
    delete adopted;
    panel.RemoveAllChildren(false, false);
    // The panel is taken out of the manager before it is destroyed as a local.
    mManager.RemoveChild(&panel);
}

TEST_F(ButtonWidgetTest, AListenerMayDeleteTheButtonItHearsAClickFrom)
{
    ButtonWidget* button = AddButton();
    RecordingRemovalListener removal;
    removal.AddWatchedWidget(button);
    // The hook deletes the button from inside its own click callback. The tick that follows must
    // run with the button gone, the manager left empty and the removal reported once.
    mListener.mOnClick = [&] { delete button; };
    mManager.OnMouseMove(10, 10);
    mManager.OnMouseDown(10, 10, 1);
    mManager.OnMouseUp(10, 10, 1);
    mManager.UpdateTick();
    EXPECT_TRUE(mManager.mChildren.empty());
    EXPECT_EQ(removal.mRemoved.size(), 1u);
}

} // namespace
