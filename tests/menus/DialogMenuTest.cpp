// A dialog over a screen below: the cross-fade between the two pictures, and
// the screen below given its drawing back however the dialog goes.
#include "menus/DialogMenu.h"

#include <gtest/gtest.h>

#include "animation/DynamicWidget.h"
#include "resources/ConstantTables.h"
#include "tests/menus/MenuTestApp.h"
#include "widgets/ButtonWidget.h"

namespace {

// A widget counts as drawing unless its flags modifier removes WIDGETFLAGS_DRAW; TakesMouse reads
// WIDGETFLAGS_MOUSE the same way.
bool Draws(const Widget& widget)
{
    return (widget.mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_DRAW) == 0;
}

bool TakesMouse(const Widget& widget)
{
    return (widget.mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE) == 0;
}

// Pictures of widgets need the renderer: the application is started.
class DialogMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        // Init gives the application its renderer, which the dialog's pictures need.
        mApp.Init();
        ASSERT_TRUE(mApp.mRenderer);
        DefineImage("Dialog", 600, 360);
        // A nonzero fade speed makes the cross-fade take several steps. The last test sets it to
        // 0.
        FloatConstantTable().Set("dialog_fade_speed", 0.25f);
        mHost.LoadScripts(R"(<animation name="popup_intro"/><animation name="popup_outro"/>)");
        // The plain full-screen menu that every dialog in these tests is put over.
        mBelow = Show(new Menu(nullptr, false, false));
    }

    // Steps until the dialog's fade state is the one asked for; false when
    // it does not get there within the steps.
    bool StepUntil(DialogMenu& dialog, DialogMenu::FadeState state, int steps)
    {
        // Checks the state before each step, so it steps not at all when the dialog is already in
        // that state.
        for (int i = 0; i < steps && dialog.GetFadeState() != state; ++i)
            mHost.Step();
        return dialog.GetFadeState() == state;
    }

    Menu* mBelow = nullptr;
};

TEST_F(DialogMenuTest, TheDialogAndTheScreenBelowCrossFadeInAndOut)
{
    auto* button = new ButtonWidget("", 100, 100, nullptr, nullptr, nullptr, nullptr);
    // A nonzero fade on the button below stands for its hover highlight. The dialog is expected to
    // clear it before the picture is taken.
    button->mFade = 1.0;
    mBelow->AddChild(button);
    auto* dialog = new DialogMenu(mBelow);
    // Before it is shown, the dialog reports kShown, the state it is asked to reach.
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kShown) << "asked for until it arrives";

    Show(dialog);
    ASSERT_EQ(dialog->GetFadeState(), DialogMenu::kFadingIn);
    DynamicWidget* belowPicture = dialog->GetBelowPicture();
    DynamicWidget* dialogPicture = dialog->GetDialogPicture();
    ASSERT_NE(belowPicture, nullptr);
    ASSERT_NE(dialogPicture, nullptr);
    EXPECT_EQ(button->mFade, 0.0) << "no hover highlight is kept in the picture";
    EXPECT_FALSE(Draws(*mBelow));
    EXPECT_FALSE(Draws(*dialog));
    EXPECT_FALSE(TakesMouse(*dialog));
    // The below picture is full-screen width, and the dialog picture takes the 600-wide "Dialog"
    // image's width.
    EXPECT_EQ(belowPicture->mWidth, 1280);
    EXPECT_EQ(dialogPicture->mWidth, 600);
    EXPECT_FLOAT_EQ(dialogPicture->mOpacity, 0.0f);
    const FloatPoint dialogAt = dialog->GetAbsolutePosition();
    const FloatPoint pictureAt = dialogPicture->GetAbsolutePosition();
    EXPECT_EQ(pictureAt.mX, dialogAt.mX) << "the picture stands where the dialog does";
    EXPECT_EQ(pictureAt.mY, dialogAt.mY);

    // Two steps into the fade, the dialog picture has begun to show and the below picture to fade.
    mHost.Step(2);
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kFadingIn);
    EXPECT_GT(dialogPicture->mOpacity, 0.0f);
    EXPECT_LT(belowPicture->mOpacity, 1.0f);
    ASSERT_TRUE(StepUntil(*dialog, DialogMenu::kShown, 10));
    EXPECT_FALSE(belowPicture->mVisible);
    EXPECT_TRUE(Draws(*dialog));
    EXPECT_TRUE(TakesMouse(*dialog));
    EXPECT_FALSE(Draws(*mBelow)) << "the live screen below is not drawn while the dialog is open";

    // Close starts the fade-out at once: the below picture shows again, and the live dialog stops
    // drawing and taking the mouse until it is gone.
    dialog->Close();
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kFadingOut);
    EXPECT_TRUE(belowPicture->mVisible);
    EXPECT_FALSE(Draws(*dialog));
    EXPECT_FALSE(TakesMouse(*dialog));
    // The dialog is deleted at the end of its fade-out, so the test watches a handle rather than
    // the pointer.
    const Handle<Widget> handle = dialog->GetHandle();
    for (int i = 0; i < 10 && IsAlive(handle); ++i)
        mHost.Step();
    EXPECT_FALSE(IsAlive(handle));
    EXPECT_TRUE(Draws(*mBelow));
    EXPECT_EQ(ActiveMenu(), mBelow);
}

TEST_F(DialogMenuTest, ADialogClosedAgainWhileFadingOutIsNotClosedTwice)
{
    auto* dialog = Show(new DialogMenu(mBelow));
    ASSERT_TRUE(StepUntil(*dialog, DialogMenu::kShown, 10));
    dialog->Close();
    DynamicWidget* dialogPicture = dialog->GetDialogPicture();
    mHost.Step();
    // Opacity after one step of the fade-out, to compare with after the second Close.
    const float opacity = dialogPicture->mOpacity;

    dialog->Close();
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kFadingOut);
    EXPECT_FLOAT_EQ(dialogPicture->mOpacity, opacity) << "the fade goes on where it was";
}

TEST_F(DialogMenuTest, AScreenBelowThatGoesFirstIsLeftAlone)
{
    auto* dialog = Show(new DialogMenu(mBelow));
    // The screen below leaves first. The dialog is still expected to fade in, close and be deleted
    // within the step limits.
    mBelow->RemoveFromParent();
    mHost.Step();

    ASSERT_TRUE(StepUntil(*dialog, DialogMenu::kShown, 10));
    dialog->Close();
    const Handle<Widget> handle = dialog->GetHandle();
    for (int i = 0; i < 10 && IsAlive(handle); ++i)
        mHost.Step();
    EXPECT_FALSE(IsAlive(handle));
}

TEST_F(DialogMenuTest, ADialogKilledBeforeItClosesGivesTheScreenBelowItsDrawingBack)
{
    auto* dialog = Show(new DialogMenu(mBelow));
    ASSERT_FALSE(Draws(*mBelow));

    // Killing the dialog by id during its fade-in gives the screen below its drawing back at once,
    // without a step.
    mApp.KillDialog(dialog->mId);
    EXPECT_TRUE(Draws(*mBelow));
}

TEST_F(DialogMenuTest, WithoutAFadeSpeedTheCrossFadeIsDoneAtOnce)
{
    // With speed 0, a single step takes the fade from kFadingIn to kShown.
    FloatConstantTable().Set("dialog_fade_speed", 0.0f);
    auto* dialog = Show(new DialogMenu(mBelow));
    mHost.Step();
    EXPECT_EQ(dialog->GetFadeState(), DialogMenu::kShown);
}

} // namespace
