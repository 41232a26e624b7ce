/*
 * Implements the push button. Every public constructor goes through the private label constructor,
 * which sets the fade steps, sounds and font, then sets the images and calls PlaceAndSize. Hover,
 * press and disable events recompute the font state (disabled, down, over or up) and mark the
 * widget dirty. Update moves mFade toward 1 while hovered and toward 0 otherwise, and reports
 * holds to the listener. Drawing chooses the disabled, down, over, up or cross-faded image, then
 * draws the label, shifted when pressed.
 */
#include "widgets/ButtonWidget.h"

#include "app/ZanduAppBase.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "text/SysFont.h"
#include "widgets/ButtonListener.h"
#include "widgets/ClickOpacity.h"
#include "widgets/WidgetManager.h"

#include <algorithm>

namespace {

// The wrap width used when mWrapWidth is negative.
constexpr int kNoWrapWidth = 4096;
// Mouse button 0 is the left one, the only button that presses or clicks.
constexpr int kLeftButton = 0;

Color WhiteWithAlpha(double strength)
{
    // A strength from 0 to 1 maps to alpha 0 to 255, truncated; for example, 0.5 gives 127.
    return Color::FromRgba(255, 255, 255, int(strength * 255));
}

} // namespace

ButtonWidget::ButtonWidget(const std::string& label, int x, int y, Image* up, Image* down, Image* over,
                           Image* disabled)
    : ButtonWidget(label)
{
    mUpImage = up;
    mOverImage = over;
    mDownImage = down;
    mDisabledImage = disabled;
    PlaceAndSize(x, y);
}

ButtonWidget::ButtonWidget(int x, int y, const std::string& imageBaseName, const std::string& label, bool localize)
    : ButtonWidget(localize ? LookupString(label) : label)
{
    // The up image is expected of every button; the other states are optional.
    mUpImage = HoldImage(LookupImage(imageBaseName + "Up"));
    // value_or(nullptr) turns a missing catalogue entry into null, which HoldImage returns without
    // storing.
    mOverImage = HoldImage(ImageTable().Find(imageBaseName + "Over").value_or(nullptr));
    mDownImage = HoldImage(ImageTable().Find(imageBaseName + "Down").value_or(nullptr));
    mDisabledImage = HoldImage(ImageTable().Find(imageBaseName + "Disabled").value_or(nullptr));
    PlaceAndSize(x, y);
}

Image* ButtonWidget::HoldImage(std::shared_ptr<Image> image)
{
    // Null and already-held images are not stored again, so each image is held once.
    if (image && std::find(mHeldImages.begin(), mHeldImages.end(), image) == mHeldImages.end())
        mHeldImages.push_back(image);
    // The raw pointer stays usable while mHeldImages keeps its reference.
    return image.get();
}

ButtonWidget::ButtonWidget(const std::string& label)
    : mLabel(label),
      mFadeOutStep(LookupFloatConstant("button_fade_out")),
      mFadeInStep(LookupFloatConstant("button_fade_in")),
      mHoverSound(LookupSound("Highlight")),
      mPressSound(LookupSound(kClickSound))
{
    mWantsHandCursor = true;
    const std::shared_ptr<Font> font = FontTable().Lookup("button");
    SetFont(font.get());
}

ButtonWidget::~ButtonWidget()
{
    // A button in no container has nothing to leave.
    if (mParent == nullptr)
        return;
    mAutoDelete = false;
    mParent->RemoveChild(this);
}

void ButtonWidget::PlaceAndSize(int x, int y)
{
    int width = 0;
    int height = 0;
    // The size comes from the first non-null image, checked in up, over, down, disabled order.
    // Without an image it comes from the label in the current font, and otherwise it is 0 by 0.
    if (Image* image = FirstImage()) {
        width = image->GetWidth();
        height = image->GetHeight();
    } else if (mFont != nullptr && !mLabel.empty()) {
        width = mFont->StringWidth(mLabel);
        height = mFont->GetHeight();
    }
    // Centres the button on x; for example, x 200 and width 81 give a left edge of 160, by integer
    // division.
    ResizeWidget(float(x - width / 2), float(y), width, height);
}

Image* ButtonWidget::FirstImage() const
{
    for (Image* image : {mUpImage, mOverImage, mDownImage, mDisabledImage}) {
        if (image != nullptr)
            return image;
    }
    return nullptr;
}

void ButtonWidget::SetFont(Font* font)
{
    SetStateFont(kStateUp, font);
}

void ButtonWidget::SetStateFont(int state, Font* font)
{
    if (state < 0 || state >= kStateCount)
        return;
    // Each state gets its own duplicate, so the caller keeps the font it passed; null clears the
    // state's font.
    mStateFonts[state] = font != nullptr ? font->Duplicate() : nullptr;
    // Setting the font of the current state switches mFont at once, even to null.
    if (state == mState) {
        mFont = mStateFonts[state].get();
        MarkDirty();
    }
    // The computed state may differ from mState, and it takes over now if it has a font.
    UpdateFontState();
}

bool ButtonWidget::IsPressed()
{
    // A button held down but dragged off draws as released.
    return mIsDown && mIsOver && !mDisabled;
}

int ButtonWidget::ComputeFontState() const
{
    // Disabled beats hover and press, and down needs hover too. So a button held while the cursor
    // is away shows the up state.
    if (mDisabled)
        return kStateDisabled;
    if (mIsOver)
        return mIsDown ? kStateDown : kStateOver;
    return kStateUp;
}

// A state without a font of its own keeps the font in use.
void ButtonWidget::UpdateFontState()
{
    const int state = ComputeFontState();
    // For example, hovering with no over font leaves the state at up and mFont unchanged.
    if (state == mState || mStateFonts[state] == nullptr)
        return;
    mState = state;
    mFont = mStateFonts[state].get();
    MarkDirty();
}

void ButtonWidget::Update()
{
    Widget::Update();
    UpdateFade();
    // ButtonHeld fires on every update while the button is held and hovered, after the fade step.
    if (mIsDown && mIsOver && mListener != nullptr)
        mListener->ButtonHeld(mId);
}

void ButtonWidget::UpdateFade()
{
    if (mIsOver) {
        // mFade grows by the step each update, capped at 1; a step of 0.1 takes 10 updates. A
        // non-positive step leaves mFade as it is.
        if (mFadeInStep > 0 && mFade < 1.0) {
            mFade = std::min(1.0, mFade + mFadeInStep);
            MarkDirty();
        }
        return;
    }
    // Still held after leaving, the fade-out pauses.
    if (mIsDown || mFade <= 0)
        return;
    // A non-positive fade-out step drops the fade to 0 at once.
    mFade = mFadeOutStep > 0 ? std::max(0.0, mFade - mFadeOutStep) : 0.0;
    MarkDirty();
}

// The listener hears last in every handler: it may remove or even delete the
// button.

void ButtonWidget::SetDisabled(bool disabled)
{
    Widget::SetDisabled(disabled);
    UpdateFontState();
    // Only a disabled image changes the picture; font changes already mark the widget dirty in
    // UpdateFontState.
    if (mDisabledImage != nullptr)
        MarkDirty();
}

void ButtonWidget::MouseEnter()
{
    if (mSoundsOn && !mDisabled)
        PlaySound(mHoverSound);
    // Without a fade-in step, a leftover fade is cleared so the plain over image is drawn instead
    // of a cross-fade.
    if (mFadeInStep == 0 && mFade > 0)
        mFade = 0.0;
    UpdateFontState();
    // Redraws only when the picture can change: while held down or when there is an over image.
    if (mIsDown || mOverImage != nullptr)
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonHoverBegin(mId);
}

void ButtonWidget::MouseLeave()
{
    if (mFadeOutStep == 0 && mFade > 0)
        mFade = 0.0;
    UpdateFontState();
    if (mIsDown || mOverImage != nullptr)
        MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonHoverEnd(mId);
}

void ButtonWidget::MouseMove(int x, int y)
{
    if (mListener != nullptr)
        mListener->ButtonHoverMove(mId, x, y);
}

void ButtonWidget::MouseDown(int /*x*/, int /*y*/, int button, int clickCount)
{
    if (button != kLeftButton) {
        // The manager marked the button down for any button; only the left one presses it.
        mIsDown = false;
        return;
    }
    if (mSoundsOn && !mDisabled)
        PlaySound(mPressSound);
    UpdateFontState();
    MarkDirty();
    if (mListener != nullptr)
        mListener->ButtonPress(mId, clickCount);
}

void ButtonWidget::MouseUp(int /*x*/, int /*y*/, int button, int /*clickCount*/)
{
    if (button != kLeftButton)
        return;
    // The manager cleared is-down already: released on the button is a click.
    const bool clicked = mIsOver && mWidgetManager != nullptr && mWidgetManager->mAppActive;
    UpdateFontState();
    MarkDirty();
    if (clicked && mListener != nullptr)
        mListener->ButtonClick(mId);
}

bool ButtonWidget::Contains(float x, float y)
{
    if (!Widget::Contains(x, y))
        return false;
    if (!mAlphaHitTest)
        return true;
    Image* image = FirstImage();
    const uint32_t* bits = image != nullptr ? image->GetBits() : nullptr;
    // Without pixels to test, the rectangle decides.
    if (bits == nullptr)
        return true;
    // The point is used directly as a pixel of the first image, which is drawn at the widget's
    // origin.
    const int column = int(x);
    const int row = int(y);
    // A button larger than its image is transparent beyond the image.
    if (column >= image->GetWidth() || row >= image->GetHeight())
        return false;
    // Alpha is the top byte of each 32-bit pixel, and rows are one image width apart.
    const int alpha = int(bits[size_t(row) * size_t(image->GetWidth()) + size_t(column)] >> 24);
    // The alpha must be strictly above the threshold; with a threshold of 0, any pixel that isn't
    // fully transparent takes the click.
    return alpha > ClickOpacityThreshold();
}

void ButtonWidget::AttachedToContainer(WidgetContainer* container)
{
    // A listener set explicitly is kept; otherwise the container becomes the listener if it is a
    // ButtonListener.
    if (mListener == nullptr)
        mListener = dynamic_cast<ButtonListener*>(container);
}

void ButtonWidget::DetachedFromContainer(WidgetContainer* container)
{
    TellRemoved(mId);
    // Re-added elsewhere, the button picks up its new container.
    mListener = nullptr;
    Widget::DetachedFromContainer(container);
}

// --- drawing ---

void ButtonWidget::EnsureLabelFont()
{
    // A label that already has a font, or an empty label, needs no default font.
    if (mFont != nullptr || mLabel.empty())
        return;
    if (mDefaultFont == nullptr) {
        ZanduAppBase* application = GetApplication();
        if (application == nullptr || application->mRenderer == nullptr)
            return;
        // Made once and reused. Without an application or renderer, mFont stays null and DrawLabel
        // skips the label.
        mDefaultFont = std::make_unique<SysFont>(*application->mRenderer, "Arial Unicode MS", 10);
    }
    mFont = mDefaultFont.get();
}

ButtonWidget::LabelPosition ButtonWidget::ComputeLabelPosition(const Graphics& g) const
{
    LabelPosition position;
    // For example, a button 120 wide with mWrapWidth 0 wraps at 120 with mX 0. A negative
    // mWrapWidth wraps at 4096, and centring gives mX (120 - 4096) / 2 = -1988, so the wide box
    // still centres on the button.
    position.mWrap = mWrapWidth < 0 ? kNoWrapWidth : (mWrapWidth == 0 ? mWidth : mWrapWidth);
    if (mJustification == kJustifyCentre)
        position.mX = (mWidth - position.mWrap) / 2;
    else if (mJustification == kJustifyRight)
        position.mX = mWidth - position.mWrap;
    position.mX += mLabelOffsetX;

    const int textHeight = Graphics::GetWrappedTextHeight(g, position.mWrap, mLabel);
    const int ascent = mFont->GetAscent();
    const int centre = mHeight - ascent / 6 - 1;
    // For example, height 40 and ascent 12 give a centre of 40 - 2 - 1 = 37 and a base of (12 +
    // 37) / 2 = 24. From this the offset is added, and half of the padding plus the extra height
    // of the wrapped text over one line is taken away.
    position.mY = (ascent + centre) / 2 + mLabelOffsetY -
                  (mFont->GetAscentPadding() + textHeight - mFont->GetHeight()) / 2;
    return position;
}

void ButtonWidget::Draw(Graphics* g)
{
    EnsureLabelFont();
    g->SetFont(mFont);
    // Pressed, the label moves by mLabelDownShiftX and mLabelDownShiftY along with the image.
    if (IsPressed()) {
        DrawPressedImage(g);
        DrawLabel(g, mLabelDownShiftX, mLabelDownShiftY);
    } else {
        DrawReleasedImage(g);
        DrawLabel(g, 0, 0);
    }
}

void ButtonWidget::DrawReleasedImage(Graphics* g)
{
    if (mDisabled && mDisabledImage != nullptr) {
        g->DrawImage(mDisabledImage, 0, 0);
        return;
    }
    // Cross-fades while the fade is partial or while hovering with a fade-in step; a full fade
    // draws the over image alone.
    if (mOverImage != nullptr && (mFade > 0 || (mIsOver && mFadeInStep != 0))) {
        if (mFade >= 1.0)
            g->DrawImage(mOverImage, 0, 0);
        else
            DrawCrossFade(g, 0, 0);
        return;
    }
    // Without a fade, the over image shows directly while hovered or held.
    Image* image = (mIsOver || mIsDown) && mOverImage != nullptr ? mOverImage : mUpImage;
    if (image != nullptr)
        g->DrawImage(image, 0, 0);
}

void ButtonWidget::DrawPressedImage(Graphics* g)
{
    if (mDownImage != nullptr) {
        g->DrawImage(mDownImage, 0, 0);
        return;
    }
    Image* shifted = mOverImage != nullptr ? mOverImage : mUpImage;
    if (shifted == nullptr)
        return;
    // A press in mid-fade keeps the cross-fade, with only the over image shifted.
    if (shifted == mOverImage && mUpImage != nullptr && mFade > 0 && mFade < 1.0)
        DrawCrossFade(g, mImageDownShift, mImageDownShift);
    else
        g->DrawImage(shifted, mImageDownShift, mImageDownShift);
}

void ButtonWidget::DrawCrossFade(Graphics* g, int overX, int overY)
{
    // The state is saved and restored so colourizing and layer mode don't carry over into later
    // drawing.
    const GraphicsState saved = g->GetState();
    g->SetColorizeImages(true);
    g->SetLayerMode(true);
    if (mUpImage != nullptr) {
        // The two alphas add up to about 255; for example, a fade of 0.25 gives the up image 191
        // and the over image 63.
        g->SetColor(WhiteWithAlpha(1.0 - mFade));
        g->DrawImage(mUpImage, 0, 0);
    }
    g->SetColor(WhiteWithAlpha(mFade));
    g->DrawImage(mOverImage, overX, overY);
    g->CopyState(saved);
}

void ButtonWidget::DrawLabel(Graphics* g, int shiftX, int shiftY)
{
    if (mLabel.empty() || mFont == nullptr)
        return;
    const LabelPosition position = ComputeLabelPosition(*g);
    g->SetColor(gColorWhite);
    g->DrawTextWrappedAt(mLabel, position.mX + shiftX, position.mY + shiftY, position.mWrap, mJustification);
}
