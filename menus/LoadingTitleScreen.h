#pragma once

#include <memory>
#include <string>

#include "menus/TitleScreen.h"

// The title screen of an application that brings none of its own: a picture
// read from its file with a loading bar over it that fills as loading goes
// on ("Loadingbar_base" and, cut to the progress, "Loadingbar_Top"). The
// application redraws it at each loading step. The bar's images may still
// be loading when the screen comes: it looks for them until it has them.
class LoadingTitleScreen : public TitleScreen {
public:
    explicit LoadingTitleScreen(const std::string& pictureName);

    void Draw(Graphics* g) override;

    // The width of the bar's top drawn for the application's progress now.
    int GetFilledWidth() const;

private:
    void FindBarImages();

    std::shared_ptr<Image> mBarBase;
    std::shared_ptr<Image> mBarTop;
};
