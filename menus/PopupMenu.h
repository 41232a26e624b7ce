#pragma once

#include "menus/Menu.h"

// A raised popup centred on the screen that comes in under the overlay
// script "popup_intro" and goes out under "popup_outro": closing it plays
// the outro first and removes the popup when the outro has completed. Both
// scripts see the popup as the object "menu".
class PopupMenu : public Menu {
public:
    explicit PopupMenu(Image* background);

    void AttachedToManager(WidgetManager* manager) override;
    // The first call of a shown popup starts the outro; the popup goes when
    // the outro completes. A hidden popup, one that does not draw, one
    // without the intro and one whose outro has no script go at once.
    void RemoveFromParent() override;
    void AnimationComplete(int id) override;

    bool IsOutroPlaying() const { return mOutroId != 0; }

    // Dims the whole screen behind the popup, then draws it: the eye goes to
    // the popup, and what stands behind it does not compete with it.
    void Draw(Graphics* g) override;

    bool mIntro = true;

private:
    int mOutroId = 0;
};
