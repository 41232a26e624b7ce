/*
 * Draws the title background, the logo and, until the play button exists, a loading bar filled by
 * the application's progress. Refresh adds the play button once; its click either opens the name
 * entry or enters the game directly. Missing images are looked up again on every draw.
 */
#include "game/menus/MyTitleScreen.h"

#include <utility>

#include "app/GameApp.h"
#include "game/data/ProfileManager.h"
#include "game/menus/EnterNameMenu.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ImageTable.h"
#include "widgets/ButtonWidget.h"

MyTitleScreen::MyTitleScreen() : TitleScreen(nullptr)
{
    FindImages();
}

void MyTitleScreen::FindImages()
{
    const std::pair<std::shared_ptr<Image>*, const char*> images[] = {{&mBackground, "TitleBackground"},
                                                                      {&mLogo, "GameLogo"},
                                                                      {&mBarBase, "Loadingbar_base"},
                                                                      {&mBarTop, "Loadingbar_Top"}};
    // Only empty pointers are looked up, so an image found once is kept and one still loading is
    // tried again.
    for (const auto& [image, name] : images)
        if (!*image)
            *image = LookupImage(name);
}

ButtonWidget* MyTitleScreen::GetPlayButton() const
{
    return dynamic_cast<ButtonWidget*>(mPlayButton.Get());
}

int MyTitleScreen::GetFilledWidth() const
{
    if (!mBarTop || gAppBase == nullptr)
        return 0;
    // Progress times the top's width: 0.25 on a 400-pixel top fills 100 pixels.
    return static_cast<int>(gAppBase->GetLoadingProgress() * mBarTop->GetWidth());
}

void MyTitleScreen::Draw(Graphics* g)
{
    FindImages();
    if (mBackground)
        g->DrawImage(mBackground.get(), 0, 0);
    TitleScreen::Draw(g);
    if (mLogo)
        g->DrawImage(mLogo.get(), (mWidth - mLogo->GetWidth()) / 2, kLogoY);
    if (mPlayButton.Get() != nullptr)
        return;
    if (mBarBase)
        g->DrawImage(mBarBase.get(), (mWidth - mBarBase->GetWidth()) / 2, kLoadingBarY);
    const int filled = GetFilledWidth();
    if (filled > 0)
        g->DrawImageRegion(mBarTop.get(), (mWidth - mBarTop->GetWidth()) / 2, kLoadingBarY,
                           IntRect{0, 0, filled, mBarTop->GetHeight()});
}

void MyTitleScreen::Refresh()
{
    TitleScreen::Refresh();
    // The button is added only once however often Refresh runs.
    if (mPlayButton.Get() != nullptr)
        return;
    ButtonWidget* play = AddButton(mWidth / 2, kPlayButtonY, "PlayGame", "", true);
    play->mListener = this;
    mPlayButton = play->GetHandle();
}

void MyTitleScreen::ButtonClick(int id)
{
    ButtonWidget* play = GetPlayButton();
    if (play == nullptr || play->mId != id)
        return;
    // With all eight slots named a new name has no place: the game then
    // opens on the player list, where one of them is chosen.
    const bool slotFree = gProfileManager == nullptr || gProfileManager->HasFreeSlot();
    // The name entry opens only when the app has no player name and a slot is free; without a
    // profile manager a slot counts as free.
    if (gGameApp != nullptr && gGameApp->mPlayerName.empty() && slotFree)
        AddMenu(new EnterNameMenu(*this));
    else
        EnterGame();
}
