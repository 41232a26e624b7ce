/*
 * Implements the check box. The image drawn follows its checked state, hover and disabled flag,
 * falling back to the plain checked or unchecked image when the disabled or over image for that
 * state is null. A press flips the state, plays the toggle sound and tells the listener.
 * SetChecked sets the state from code, with notification optional. Sounds play only while
 * mSoundsOn is set.
 */
#include "widgets/Checkbox.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "resources/SoundTables.h"
#include "widgets/CheckboxListener.h"

Checkbox::Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver,
                   CheckboxListener* listener)
    : mListener(listener),
      mHoverSound(LookupSound("Highlight")),
      mToggleSound(LookupSound(kClickSound)),
      mUncheckedImage(unchecked),
      mCheckedImage(checked),
      mUncheckedOverImage(uncheckedOver),
      mCheckedOverImage(checkedOver)
{
    mWantsHandCursor = true;
}

Image* Checkbox::CurrentImage() const
{
    // The disabled image beats the over image, which beats the plain image.
    Image* disabled = mChecked ? mCheckedDisabledImage : mUncheckedDisabledImage;
    Image* over = mChecked ? mCheckedOverImage : mUncheckedOverImage;
    if (mDisabled && disabled != nullptr)
        return disabled;
    if (mIsOver && over != nullptr)
        return over;
    return mChecked ? mCheckedImage : mUncheckedImage;
}

void Checkbox::Draw(Graphics* g)
{
    if (Image* image = CurrentImage())
        g->DrawImage(image, 0, 0);
}

void Checkbox::MouseEnter()
{
    MarkDirty();
    PlaySoundIfOn(mHoverSound);
}

void Checkbox::MouseLeave()
{
    MarkDirty();
}

void Checkbox::MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/)
{
    // The state flips before notifying, so the listener sees the new state.
    mChecked = !mChecked;
    PlaySoundIfOn(mToggleSound);
    MarkDirty();
    // Last: the listener may delete the box.
    Notify();
}

void Checkbox::SetChecked(bool checked, bool notify)
{
    mChecked = checked;
    MarkDirty();
    // There is no comparison with the old state, so repeated calls notify each time.
    if (notify)
        Notify();
}

void Checkbox::Notify()
{
    // With no listener, the change goes untold.
    if (mListener != nullptr)
        mListener->CheckboxChecked(mId, mChecked);
}

void Checkbox::PlaySoundIfOn(SoundId sound)
{
    if (mSoundsOn)
        PlaySound(sound);
}
