/*
 * Counts updates and ends the intro screen after its quota or at a left click. Finish removes the
 * screen and asks the host for the next splash.
 */
#include "menus/IntroScreen.h"

#include "menus/MenuHost.h"

IntroScreen::IntroScreen(Image* background, int updatesShown)
    : Menu(background, false, false), mUpdatesShown(updatesShown)
{
}

void IntroScreen::Update()
{
    Menu::Update();
    // The count is post-incremented, so with 400 updates shown the 401st update finishes the
    // screen.
    if (mUpdateCount++ >= mUpdatesShown)
        Finish();
}

void IntroScreen::MouseDown(int x, int y, int signedCount)
{
    Menu::MouseDown(x, y, signedCount);
    if (signedCount > 0)
        Finish();
}

void IntroScreen::Finish()
{
    if (mFinished)
        return;
    mFinished = true;
    RemoveFromParent();
    GetMenuHost().ShowSplash();
}
