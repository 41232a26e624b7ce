#pragma once

#include <memory>
#include <string>

#include "animation/AnimationWidget.h"

class ButtonWidget;
class Image;

// The base of every screen, popup and dialog: a scripted widget that covers
// the screen (or sits centred over it), is modal unless a subclass says
// otherwise, is listed among the application's open menus while it is
// attached, takes the keyboard focus when it arrives, pauses while the
// application is paused or another menu holds the focus, and hands the last
// eight characters typed into it to the application's developer codes.
// Screens show the next screen with AddMenu and remove themselves.
class Menu : public AnimationWidget {
public:
    // With a background the menu shows it and is sized to it, centred on
    // the screen or at its top-left corner; without, it covers the screen.
    // Raised menus stand over unraised siblings.
    Menu(Image* background, bool raised, bool centred);
    // Leaves the tree and the menu list first, so nothing keeps it.
    ~Menu() override;

    bool IsPaused() override;
    void GotFocus() override;
    void CharInput(char c) override;
    using AnimationWidget::MouseDown;
    void MouseDown(int x, int y, int signedCount) override;
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    // Asks the application to kill the menu as its dialog (deleted after
    // the update that asked); a menu that is no dialog leaves its container.
    void RemoveFromParent() override;
    bool IsModal() override { return mModal; }
    // Raised menus are the popups and dialogs that stand over a screen.
    bool IsRaised() const { return mRaised; }
    // What AddMenu shows for a menu with the transition flag: whatever the
    // application wraps it in (the framework itself wraps it in nothing).
    virtual Menu* CreateTransition();

    // A button centred on x with its top at y, made from the image set of
    // the base name ("Up", "Over", "Down", "Disabled"); the label is a text
    // key when localize is set. Added as a child.
    ButtonWidget* AddButton(int x, int y, const std::string& imageBaseName, const std::string& label,
                            bool localize);
    // A button in the application's own style, added as a child; null when
    // the application makes none.
    ButtonWidget* AddAppButton(int x, int y, const std::string& label);

    // Returns the flag it had.
    bool SetPauseWhenUnfocused(bool pause);
    void SetFocused(bool focused);
    bool IsFocused() const { return mFocused; }
    // A picture of the screen: the last frame drawn, or, with drawWidgets,
    // the widget tree drawn afresh at the menu's size. Replaces the last one.
    void CaptureScreen(bool drawWidgets);
    Image* GetCapturedImage() const { return mCapturedImage.get(); }
    // The mouse flag this menu took from itself while paused; 0 otherwise.
    int GetBlockedMouseBits() const { return mBlockedMouseBits; }
    const std::string& GetTypedCharacters() const { return mTypedCharacters; }

    bool mTransition = false;
    bool mModal = true;

protected:
    // The most characters kept; a full set goes to the developer codes.
    static constexpr std::size_t kTypedCodeLength = 8;

    // A picture read from its file, for a menu to show as its background
    // and own; null when it cannot be read.
    static Image* ReadPicture(const std::string& fileName);
    // The menu owns its background picture and covers the whole screen.
    void OwnPictureAndCoverScreen();

private:
    void UpdateMouseBlock();

    bool mRaised;
    bool mFocused = false;
    int mBlockedMouseBits = 0;
    std::string mTypedCharacters;
    std::unique_ptr<Image> mCapturedImage;
    bool mPauseWhenUnfocused = true;
};

// Shows the menu as a dialog of the application, or what its transition
// wraps it in when its transition flag is set; a modal one gets a modal
// layer. A screen (a menu that is not raised) first closes every popup and
// dialog still open over the screens before it. The widget tree owns the
// menu from now on.
void AddMenu(Menu* menu);
