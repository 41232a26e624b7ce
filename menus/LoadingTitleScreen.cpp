/*
 * Draws the title picture with a loading bar whose top image is cut to the application's progress.
 * Draw looks the bar images up again until both are found.
 */
#include "menus/LoadingTitleScreen.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "resources/ImageTable.h"

namespace {

// The bar's top edge, above the bottom of the screen.
constexpr int kBarAboveBottom = 132;

} // namespace

LoadingTitleScreen::LoadingTitleScreen(const std::string& pictureName)
    : TitleScreen(ReadPicture(pictureName))
{
    OwnPictureAndCoverScreen();
    FindBarImages();
}

void LoadingTitleScreen::FindBarImages()
{
    if (!mBarBase)
        mBarBase = LookupImage("Loadingbar_base");
    if (!mBarTop)
        mBarTop = LookupImage("Loadingbar_Top");
}

int LoadingTitleScreen::GetFilledWidth() const
{
    if (!mBarTop || gAppBase == nullptr)
        return 0;
    // The progress scales the top image's width: 0.5 over a 400-pixel top fills 200 pixels. The
    // value is truncated to an int.
    return static_cast<int>(gAppBase->GetLoadingProgress() * mBarTop->GetWidth());
}

void LoadingTitleScreen::Draw(Graphics* g)
{
    TitleScreen::Draw(g);
    FindBarImages();
    // Both bar images share this top edge, and each is centred horizontally on its own width.
    const int top = mHeight - kBarAboveBottom;
    if (mBarBase)
        g->DrawImage(mBarBase.get(), (mWidth - mBarBase->GetWidth()) / 2, top);
    const int filled = GetFilledWidth();
    if (mBarTop && filled > 0) {
        g->DrawImageRegion(mBarTop.get(), (mWidth - mBarTop->GetWidth()) / 2, top,
                           IntRect{0, 0, filled, mBarTop->GetHeight()});
    }
}
