#pragma once

#include "audio/SoundManager.h"
#include "widgets/RemovalListener.h"
#include "widgets/Widget.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class ButtonListener;
class Font;
class Image;

// The push button: up to four state images with a timed cross-fade from the
// up to the over image while hovered, a word-wrapped label in a font that may
// change with the state, hover and press sounds, an optional per-pixel hit
// test, and a listener that hears presses, clicks, holds and hover changes.
// Images are not owned; the state fonts are owned copies.
class ButtonWidget : public Widget, public RemovalWidget {
public:
    static constexpr int kStateUp = 0;
    static constexpr int kStateOver = 1;
    static constexpr int kStateDown = 2;
    static constexpr int kStateDisabled = 3;
    static constexpr int kStateCount = 4;

    // x is the horizontal centre, y the top edge; any image may be null.
    ButtonWidget(const std::string& label, int x, int y, Image* up, Image* down, Image* over, Image* disabled);
    // The images are the catalogue's imageBaseName + "Up", "Over", "Down"
    // and "Disabled"; with localize the label is a text key.
    ButtonWidget(int x, int y, const std::string& imageBaseName, const std::string& label, bool localize);
    // A button deleted while in a container leaves it first, so its removal
    // listener hears of it.
    ~ButtonWidget() override;

    void Update() override;
    void Draw(Graphics* g) override;
    void SetDisabled(bool disabled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    // Only the left button presses a button.
    void MouseDown(int x, int y, int button, int clickCount) override;
    using Widget::MouseDown;
    void MouseUp(int x, int y, int button, int clickCount) override;
    using Widget::MouseUp;
    bool Contains(float x, float y) override;
    using Widget::Contains;
    void AttachedToContainer(WidgetContainer* container) override;
    void DetachedFromContainer(WidgetContainer* container) override;

    // The up state's font.
    virtual void SetFont(Font* font);
    virtual bool IsPressed();
    // Stores a copy of the font (or none) for the state.
    void SetStateFont(int state, Font* font);
    // Keeps a catalogue image alive while the button may draw it; returns it.
    Image* HoldImage(std::shared_ptr<Image> image);
    int GetFontState() const { return mState; }
    Font* GetFont() const { return mFont; }

    std::string mLabel;
    // 0 centred, 1 right-aligned, anything else left-aligned.
    int mJustification = 0;
    Image* mUpImage = nullptr;
    Image* mOverImage = nullptr;
    Image* mDownImage = nullptr;
    Image* mDisabledImage = nullptr;
    ButtonListener* mListener = nullptr;
    // How far the over image has faded in, 0..1.
    double mFade = 0.0;
    double mFadeOutStep;
    double mFadeInStep;
    bool mSoundsOn = true;
    SoundId mHoverSound;
    SoundId mPressSound;
    // 0: the button's width; negative: no wrapping to speak of.
    int mWrapWidth = 0;
    int mLabelOffsetX = 0;
    int mLabelOffsetY = 0;
    int mLabelDownShiftX = 1;
    int mLabelDownShiftY = 1;
    // Where the over or up image goes when pressed without a down image.
    int mImageDownShift = 1;
    bool mAlphaHitTest = false;

private:
    struct LabelPosition {
        int mX = 0;
        int mY = 0;
        int mWrap = 0;
    };

    // The defaults, the catalogue's "button" font and the label.
    explicit ButtonWidget(const std::string& label);
    void PlaceAndSize(int x, int y);
    Image* FirstImage() const;
    int ComputeFontState() const;
    void UpdateFontState();
    void UpdateFade();
    // The label's font, made from the desktop's when none was given.
    void EnsureLabelFont();
    LabelPosition ComputeLabelPosition(const Graphics& g) const;
    void DrawReleasedImage(Graphics* g);
    void DrawPressedImage(Graphics* g);
    // The up image fading out under the over image fading in, added up in a
    // layer.
    void DrawCrossFade(Graphics* g, int overX, int overY);
    void DrawLabel(Graphics* g, int shiftX, int shiftY);

    Font* mFont = nullptr;
    std::array<std::unique_ptr<Font>, kStateCount> mStateFonts;
    // Made at the first draw of a label that has no font.
    std::unique_ptr<Font> mDefaultFont;
    // Keeps catalogue images alive while the button may draw them.
    std::vector<std::shared_ptr<Image>> mHeldImages;
    int mState = kStateUp;
};
