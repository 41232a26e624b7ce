#pragma once

#include "audio/SoundManager.h"
#include "widgets/Widget.h"

class CheckboxListener;
class Image;

// Flips between checked and unchecked on every press and shows the image of
// its state. The images are not owned; the creator sizes and places it.
class Checkbox : public Widget {
public:
    Checkbox(Image* unchecked, Image* uncheckedOver, Image* checked, Image* checkedOver, CheckboxListener* listener);

    void Draw(Graphics* g) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Any button toggles, on the press rather than the release.
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseDown;

    // Notifies even when the state does not change.
    virtual void SetChecked(bool checked, bool notify);
    virtual bool IsChecked() { return mChecked; }

    CheckboxListener* mListener;
    bool mChecked = false;
    bool mSoundsOn = true;
    SoundId mHoverSound;
    SoundId mToggleSound;
    Image* mUncheckedImage;
    Image* mCheckedImage;
    Image* mUncheckedOverImage;
    Image* mCheckedOverImage;
    Image* mUncheckedDisabledImage = nullptr;
    Image* mCheckedDisabledImage = nullptr;

private:
    Image* CurrentImage() const;
    void Notify();
    void PlaySoundIfOn(SoundId sound);
};
