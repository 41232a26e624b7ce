/*
 * Shows a still picture read from a file, centred on white where it is smaller than the screen.
 * The screen owns the picture and covers the whole screen, and a picture that could not be read
 * finishes the screen when it is attached.
 */
#include "menus/DistributorScreen.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"

DistributorScreen::DistributorScreen(const std::string& imageName)
    : IntroScreen(ReadPicture(imageName), kUpdatesShown)
{
    OwnPictureAndCoverScreen();
}

void DistributorScreen::AttachedToManager(WidgetManager* manager)
{
    IntroScreen::AttachedToManager(manager);
    if (mImage == nullptr)
        Finish();
}

void DistributorScreen::Draw(Graphics* g)
{
    if (mImage == nullptr)
        return;
    const int width = mImage->GetWidth();
    const int height = mImage->GetHeight();
    // White fills only when a band is left uncovered; an 800x600 picture on 1024x768 sits at (112,
    // 84).
    if (width < mWidth || height < mHeight) {
        g->SetColor(gColorWhite);
        g->FillRect(0, 0, mWidth, mHeight);
    }
    g->DrawImage(mImage, (mWidth - width) / 2, (mHeight - height) / 2);
}
