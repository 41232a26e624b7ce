/*
 * Tests a Checkbox by driving it through the fixture's widget manager, the same way mouse input
 * reaches it at run time. SetUp registers the two sound ids under the names "Highlight" and
 * "Button", and the expected sound lists depend on those names. AddCheckbox places a 20 by 20 box
 * at (10, 10), so (15, 15) falls inside it and (50, 50) falls outside. The tests check which
 * button presses toggle the box, what the listener hears, which sounds play, the cursor shape,
 * deletion of the box from inside its own callback, and which image Draw picks for each state.
 */
#include "resources/SoundTables.h"
#include "tests/widgets/StandardWidgetFixture.h"
#include "widgets/Checkbox.h"
#include "widgets/CheckboxListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// These two ids are distinct so that the entries in mApp.mPlayed show which sound played.
constexpr SoundId kHighlightSound = 7;
constexpr SoundId kButtonSound = 9;

// Records each callback as an (id, checked) pair, then runs mOnChecked if it is set, so a test can
// act from inside the callback.
class RecordingCheckboxListener : public CheckboxListener {
public:
    void CheckboxChecked(int id, bool checked) override
    {
        mCalls.emplace_back(id, checked);
        if (mOnChecked)
            mOnChecked();
    }

    std::vector<std::pair<int, bool>> mCalls;
    std::function<void()> mOnChecked;
};

class CheckboxTest : public StandardWidgetTest {
protected:
    void SetUp() override
    {
        SoundTable().Set("Highlight", kHighlightSound);
        SoundTable().Set("Button", kButtonSound);
    }

    // The box becomes a child of mManager; the deletion test shows that deleting it also removes
    // it from mManager.mChildren.
    Checkbox* AddCheckbox(CheckboxListener* listener)
    {
        auto* box = new Checkbox(mUnchecked, mUncheckedOver, mChecked, mCheckedOver, listener);
        box->ResizeWidget(10, 10, 20, 20);
        mManager.AddChild(box);
        return box;
    }

    Image* mUnchecked = mImages.Make(20, 20);
    Image* mUncheckedOver = mImages.Make(20, 20);
    Image* mChecked = mImages.Make(20, 20);
    Image* mCheckedOver = mImages.Make(20, 20);
    RecordingCheckboxListener mListener;
};

// Moving onto the box plays the highlight sound once. Each of the four presses toggles the box and
// plays the button sound, giving true, false, true, false and five sounds in all.
TEST_F(CheckboxTest, EveryButtonTogglesOnThePressAndTellsTheListener)
{
    Checkbox* box = AddCheckbox(&mListener);
    mManager.OnMouseMove(15, 15);
    // A signed count of 1 is a left press and 2 is a double left press; -1 is the right button and
    // 0 the middle one.
    for (const int signedCount : {1, -1, 0, 2}) {
        mManager.OnMouseDown(15, 15, signedCount);
        // The mouse-up for the double press carries a count of 1.
        mManager.OnMouseUp(15, 15, signedCount > 0 ? 1 : signedCount);
    }

    const int id = box->mId;
    EXPECT_EQ(mListener.mCalls,
              (std::vector<std::pair<int, bool>>{{id, true}, {id, false}, {id, true}, {id, false}}));
    EXPECT_FALSE(box->IsChecked());
    using Played = SoundRecordingApp::PlayedSound;
    EXPECT_EQ(mApp.mPlayed, (std::vector<Played>{{kHighlightSound, 0}, {kButtonSound, 0}, {kButtonSound, 0}, {kButtonSound, 0},
                                                {kButtonSound, 0}}));
}

TEST_F(CheckboxTest, ARightPressChangesNothingWhenTheManagerTakesTheLeftButtonOnly)
{
    Checkbox* box = AddCheckbox(&mListener);
    // With this flag set, the right press at -1 never reaches the box.
    mManager.mLeftButtonOnly = true;
    mManager.OnMouseDown(15, 15, -1);
    EXPECT_FALSE(box->IsChecked());
    EXPECT_TRUE(mListener.mCalls.empty());
}

TEST_F(CheckboxTest, SetCheckedReportsEvenAnUnchangedStateWhenAskedTo)
{
    Checkbox* box = AddCheckbox(&mListener);
    // When the second argument is true the listener is told, even when the state does not change,
    // so these two calls give two reports; the call with false changes the state silently.
    box->SetChecked(true, true);
    box->SetChecked(true, true);
    box->SetChecked(false, false);

    EXPECT_EQ(mListener.mCalls, (std::vector<std::pair<int, bool>>{{box->mId, true}, {box->mId, true}}));
    EXPECT_FALSE(box->IsChecked());
    EXPECT_TRUE(mApp.mPlayed.empty()) << "only the user's press makes a sound";
}

TEST_F(CheckboxTest, WithoutSoundsOrListenerItStillToggles)
{
    // Has a null listener and sounds turned off, so the press must toggle the box without a
    // callback and without the highlight or button sound.
    Checkbox* box = AddCheckbox(nullptr);
    box->mSoundsOn = false;
    mManager.OnMouseMove(15, 15);
    mManager.OnMouseDown(15, 15, 1);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_TRUE(mApp.mPlayed.empty());
}

TEST_F(CheckboxTest, TheHandCursorShowsWhileTheMouseIsOverIt)
{
    AddCheckbox(&mListener);
    mManager.OnMouseMove(15, 15);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_HAND);
    // (50, 50) lies outside the box, which spans 10 to 30 on both axes, so the cursor goes back to
    // the pointer.
    mManager.OnMouseMove(50, 50);
    EXPECT_EQ(mApp.GetCursorNumber(), CURSOR_POINTER);
}

TEST_F(CheckboxTest, AListenerMayDeleteTheBoxItHearsFrom)
{
    for (const bool byPress : {true, false}) {
        Checkbox* box = AddCheckbox(&mListener);
        // The lambda captures box by reference, so on each pass it deletes the box made in that
        // pass.
        mListener.mOnChecked = [&box] { delete box; };
        if (byPress) {
            mManager.OnMouseMove(15, 15);
            mManager.OnMouseDown(15, 15, 1);
            mManager.OnMouseUp(15, 15, 1);
        } else {
            // SetChecked makes no sound. The second box is created under the mouse, which is still
            // at (15, 15), so only its arrival plays the highlight.
            box->SetChecked(true, true);
        }
        EXPECT_TRUE(mManager.mChildren.empty()) << byPress;
        EXPECT_EQ(mListener.mCalls.size(), 1u) << byPress;
        mListener.mCalls.clear();
    }
    using Played = SoundRecordingApp::PlayedSound;
    EXPECT_EQ(mApp.mPlayed, (std::vector<Played>{{kHighlightSound, 0}, {kButtonSound, 0}, {kHighlightSound, 0}}))
        << "the press sounds before the listener hears it; the second box arrives under the mouse";
}

TEST_F(CheckboxTest, DrawsTheImageOfItsState)
{
    Image* checkedDisabled = mImages.Make(20, 20);
    Image* uncheckedDisabled = mImages.Make(20, 20);
    struct Case {
        bool checked;
        bool over;
        bool disabled;
        bool disabledImages;
        bool overImages;
        Image* expected;
    };
    const Case cases[] = {
        {false, false, false, false, true, mUnchecked},
        {false, true, false, false, true, mUncheckedOver},
        {true, false, false, false, true, mChecked},
        {true, true, false, false, true, mCheckedOver},
        {true, true, true, true, true, checkedDisabled},
        {false, true, true, true, true, uncheckedDisabled},
        {true, false, true, false, true, mChecked},      // no disabled image: the plain one
        {false, true, true, false, true, mUncheckedOver}, // no disabled image: over still counts
        {true, true, false, false, false, mChecked},     // no over image: the plain one
    };
    Checkbox* box = AddCheckbox(&mListener);
    for (const Case& c : cases) {
        box->mChecked = c.checked;
        box->mIsOver = c.over;
        box->mDisabled = c.disabled;
        // Both disabled images are set or cleared together, and so are both over images.
        box->mCheckedDisabledImage = c.disabledImages ? checkedDisabled : nullptr;
        box->mUncheckedDisabledImage = c.disabledImages ? uncheckedDisabled : nullptr;
        box->mCheckedOverImage = c.overImages ? mCheckedOver : nullptr;
        box->mUncheckedOverImage = c.overImages ? mUncheckedOver : nullptr;

        // Each case expects exactly one draw call, placed at the box's position (10, 10).
        const std::vector<DestinationCall> calls = DrawnImages();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].mImage, c.expected) << "checked " << c.checked << " over " << c.over << " disabled "
                                               << c.disabled;
        EXPECT_EQ(calls[0].mX, 10);
        EXPECT_EQ(calls[0].mY, 10);
    }
}

TEST_F(CheckboxTest, WithoutItsImageItDrawsNothing)
{
    // With every image null, drawing must do nothing and must not fail.
    auto* box = new Checkbox(nullptr, nullptr, nullptr, nullptr, nullptr);
    box->ResizeWidget(0, 0, 20, 20);
    mManager.AddChild(box);
    EXPECT_TRUE(DrawnImages().empty());
}

} // namespace
