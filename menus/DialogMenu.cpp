/*
 * A popup dialog on the "Dialog" panel image that can fade in over the widget beneath it and fade
 * back out. When attached, it lays out and fits its panel. When a screen below was given and a
 * renderer exists, it takes pictures of that screen and of itself, stops both real widgets
 * drawing, and cross-fades the pictures. UpdateStep waits for the animations to end and restores
 * real drawing. Close runs the reverse fade, and the screen below is made to draw again once,
 * whether the dialog closes, finishes fading out or is detached.
 */
#include "menus/DialogMenu.h"

#include "animation/DynamicWidget.h"
#include "app/ZanduAppBase.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "widgets/ButtonWidget.h"
#include "widgets/PanelLayout.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr const char* kPanelImage = "Dialog";

DynamicWidget* AsPicture(const Handle<Widget>& handle)
{
    return dynamic_cast<DynamicWidget*>(handle.Get());
}

// A picture of the widget as it looks now, owning its image, drawn even
// under a parent that does not draw itself.
DynamicWidget* MakePicture(std::unique_ptr<Image> image, float x, float y)
{
    // The picture takes the raw image, and mOwnsImage makes it the owner once the unique_ptr
    // releases it.
    auto* picture = new DynamicWidget(0, 0, image.release(), 1.0f);
    picture->mOwnsImage = true;
    picture->MoveWidget(x, y);
    picture->mWidgetFlagsMod.mAddFlags |= WIDGETFLAGS_DRAW;
    return picture;
}

} // namespace

DialogMenu::DialogMenu(Widget* screenBelow) : PopupMenu(LookupImage(kPanelImage).get()), mPanel(LookupImage(kPanelImage))
{
    // With a screen below, the intro is turned off and the state set to kShown, which
    // AttachedToManager takes as the cue to start the fade.
    if (screenBelow == nullptr)
        return;
    mScreenBelow = screenBelow->GetHandle();
    mIntro = false;
    mFadeState = kShown;
}

DynamicWidget* DialogMenu::GetBelowPicture() const
{
    return AsPicture(mBelowPicture);
}

DynamicWidget* DialogMenu::GetDialogPicture() const
{
    return AsPicture(mDialogPicture);
}

void DialogMenu::FitPanelToContent()
{
    // LayOutPanel gives the content height; a height of 0 or less leaves the panel as it is.
    // Before the first attach, the dialog is centred vertically: with an app 720 high and a height
    // of 300, y is 210.
    const int height = LayOutPanel(*this, nullptr, IntRect{0, 0, mWidth, mHeight});
    if (height <= 0)
        return;
    FitPictureToHeight(height);
    if (!mShown && gAppBase != nullptr)
        MoveTo(kLeaveUnchanged, float((gAppBase->GetAppHeight() - height) / 2), kLeaveUnchanged, 0, 0, 0, false, 0);
}

void DialogMenu::AttachedToManager(WidgetManager* manager)
{
    // The script lays the dialog out as it is attached; the panel fits it
    // before anything is pictured for the fade.
    PopupMenu::AttachedToManager(manager);
    FitPanelToContent();
    mShown = true;
    // The fade starts at most once. It needs state kShown, no picture yet and a manager.
    if (mFadeState != kShown || !mBelowPicture.IsNull() || mWidgetManager == nullptr)
        return;
    if (mScreenBelow.Get() == nullptr || gAppBase == nullptr || !gAppBase->mRenderer) {
        // Nothing to fade with: the dialog simply stands there.
        mFadeState = kNoFade;
        return;
    }
    StartFadeIn();
}

void DialogMenu::SetDrawing(Widget& widget, bool drawing)
{
    if (drawing)
        widget.mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_DRAW;
    else
        widget.mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_DRAW;
    widget.MarkDirty();
}

void DialogMenu::StartFadeIn()
{
    Widget& below = *mScreenBelow.Get();
    // The dialog takes no mouse input while fading. Each button's mFade on the screen below is
    // zeroed before its picture is taken.
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    mWidgetManager->RefreshMouseOver();
    for (Widget* child : below.mChildren) {
        if (auto* button = dynamic_cast<ButtonWidget*>(child))
            button->mFade = 0;
    }

    // Both pictures are taken before either widget stops drawing.
    D3DInterface& renderer = *gAppBase->mRenderer;
    const FloatPoint belowAt = below.GetAbsolutePosition();
    const FloatPoint dialogAt = GetAbsolutePosition();
    // The below picture is the dialog's child, so it is placed relative to the dialog. The dialog
    // picture is the below picture's child, so it is placed relative to that. Both therefore land
    // where the real widgets stand.
    DynamicWidget* belowPicture = MakePicture(mWidgetManager->RenderWidgetToImage(&below, renderer),
                                              belowAt.mX - dialogAt.mX, belowAt.mY - dialogAt.mY);
    // Inside the picture of the screen below, where the dialog stands.
    DynamicWidget* dialogPicture = MakePicture(mWidgetManager->RenderWidgetToImage(this, renderer),
                                               dialogAt.mX - belowAt.mX, dialogAt.mY - belowAt.mY);
    SetDrawing(below, false);
    // Recorded so GiveScreenBelowBack turns drawing back on only once.
    mScreenBelowHidden = true;
    SetDrawing(*this, false);
    belowPicture->AddChild(dialogPicture);
    AddChild(belowPicture);
    mBelowPicture = belowPicture->GetHandle();
    mDialogPicture = dialogPicture->GetHandle();

    const float speed = LookupFloatConstant("dialog_fade_speed");
    // The screen below fades out, while the dialog picture drops to 0 at once and then fades up at
    // the same speed.
    belowPicture->FadeTo(0, speed, false);
    dialogPicture->FadeTo(0, 0, false);
    dialogPicture->FadeTo(1, speed, false);
    mFadeState = kFadingIn;
}

void DialogMenu::UpdateStep()
{
    PopupMenu::UpdateStep();
    // After the fade-in, the picture is hidden and the real dialog draws and takes the mouse
    // again. The screen below stays hidden until it is given back.
    if (mFadeState == kFadingIn) {
        DynamicWidget* belowPicture = GetBelowPicture();
        if (belowPicture != nullptr && belowPicture->IsAnimating())
            return;
        if (belowPicture != nullptr)
            belowPicture->SetVisible(false);
        SetDrawing(*this, true);
        mFadeState = kShown;
        mWidgetFlagsMod.mRemoveFlags &= ~WIDGETFLAGS_MOUSE;
        if (mWidgetManager != nullptr)
            mWidgetManager->RefreshMouseOver();
    } else if (mFadeState == kFadingOut) {
        DynamicWidget* dialogPicture = GetDialogPicture();
        if (dialogPicture != nullptr && dialogPicture->IsAnimating())
            return;
        // Once the fade-out ends, the screen below draws again before the dialog leaves its
        // parent.
        GiveScreenBelowBack();
        PopupMenu::RemoveFromParent();
    }
}

void DialogMenu::Close()
{
    if (mFadeState == kFadingOut)
        return;
    DynamicWidget* belowPicture = GetBelowPicture();
    DynamicWidget* dialogPicture = GetDialogPicture();
    // Without a fade or its pictures, the dialog closes at once.
    if (mFadeState == kNoFade || belowPicture == nullptr || dialogPicture == nullptr) {
        GiveScreenBelowBack();
        RemoveFromParent();
        return;
    }
    const float speed = LookupFloatConstant("dialog_fade_speed");
    // Reverses the fade-in: the screen below's picture reappears and fades up while the dialog
    // picture fades out.
    belowPicture->SetVisible(true);
    belowPicture->FadeTo(1, speed, false);
    dialogPicture->FadeTo(0, speed, false);
    SetDrawing(*this, false);
    // Nothing on a closing dialog is clicked again.
    mWidgetFlagsMod.mRemoveFlags |= WIDGETFLAGS_MOUSE;
    MarkDirty();
    mFadeState = kFadingOut;
}

void DialogMenu::GiveScreenBelowBack()
{
    if (!mScreenBelowHidden)
        return;
    mScreenBelowHidden = false;
    if (Widget* below = mScreenBelow.Get())
        SetDrawing(*below, true);
}

// A dialog detached without closing still gives the screen below back, so that screen does not
// stay undrawn.
void DialogMenu::DetachedFromManager(WidgetManager* manager)
{
    PopupMenu::DetachedFromManager(manager);
    GiveScreenBelowBack();
}

void DialogMenu::DoAction(const std::string& action, const std::string&, ObjectHandle)
{
    if (action == "close")
        Close();
}
