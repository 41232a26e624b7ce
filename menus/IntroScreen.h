#pragma once

#include "menus/Menu.h"

// A screen of the start-up sequence (the logo, the splashes): it ends after
// a number of update steps or at a left click, removes itself and asks the
// application for the next screen.
class IntroScreen : public Menu {
public:
    // Ends at the update after the given number of updates.
    IntroScreen(Image* background, int updatesShown);

    void Update() override;
    using Menu::MouseDown;
    void MouseDown(int x, int y, int signedCount) override;
    // Removes the screen and shows the next one; once only.
    void Finish();

    int GetUpdateCount() const { return mUpdateCount; }
    bool IsFinished() const { return mFinished; }

private:
    int mUpdatesShown;
    int mUpdateCount = 0;
    bool mFinished = false;
};
