#pragma once

#include <memory>

#include "app/ObjectRegistry.h"
#include "menus/PopupMenu.h"

class DynamicWidget;

// A popup on the "Dialog" panel. Opened over a screen below (usually the
// menu that opened it), it cross-fades with that screen: pictures of both
// are drawn while the screen below fades out and the dialog fades in, and
// the other way round when the dialog closes; the live screen below is not
// drawn while the dialog is open. Without a screen below it comes and goes
// as any popup. The screen below is held by a checked handle, so a screen
// that goes first is simply left alone. The panel fits what stands on it:
// its buttons, in one row, a gap under the rest, and its foot a margin
// under the buttons, so no empty band opens above the buttons.
class DialogMenu : public PopupMenu {
public:
    enum FadeState { kNoFade = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };

    explicit DialogMenu(Widget* screenBelow);

    // Fades out (removed when faded) or, without a fade, goes at once.
    // A dialog already fading out is not closed again.
    virtual void Close();
    // "close" closes the dialog; other actions are ignored.
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;

    void AttachedToManager(WidgetManager* manager) override;
    // A dialog that leaves early gives the screen below its drawing back.
    void DetachedFromManager(WidgetManager* manager) override;
    void UpdateStep() override;

    // Fits the panel to its content as it stands now. Before the dialog
    // shows, the fitted panel is centred on the screen; later fits keep its
    // top, so nothing above the change moves under the pointer.
    void FitPanelToContent();

    FadeState GetFadeState() const { return mFadeState; }
    DynamicWidget* GetBelowPicture() const;
    DynamicWidget* GetDialogPicture() const;

private:
    void StartFadeIn();
    void SetDrawing(Widget& widget, bool drawing);
    void GiveScreenBelowBack();

    // Keeps the panel image alive as long as the dialog shows it.
    std::shared_ptr<Image> mPanel;
    FadeState mFadeState = kNoFade;
    Handle<Widget> mScreenBelow;
    Handle<Widget> mBelowPicture;
    Handle<Widget> mDialogPicture;
    bool mScreenBelowHidden = false;
    // Once shown, the panel keeps its top when it fits anew.
    bool mShown = false;
};
