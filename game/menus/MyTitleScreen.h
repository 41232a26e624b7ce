#pragma once

#include <memory>

#include "app/ObjectRegistry.h"
#include "menus/TitleScreen.h"
#include "widgets/ButtonListener.h"

class ButtonWidget;

// The game's title screen, which is also its loading screen: the logo and a
// loading bar that fills from the left while the data loads, then the
// button that enters the game (through the name entry when no player has a
// name yet and a slot is free for one). Its pictures may still be loading
// when it comes: it looks for them until it has them.
class MyTitleScreen : public TitleScreen {
public:
    static constexpr int kLogoY = 26;
    static constexpr int kLoadingBarY = 531;
    static constexpr int kPlayButtonY = 509;

    MyTitleScreen();

    void Draw(Graphics* g) override;
    // Loading has completed: the play button comes.
    void Refresh() override;
    void ButtonClick(int id) override;
    using TitleScreen::ButtonClick;

    ButtonWidget* GetPlayButton() const;
    // The width of the bar's top drawn for the loading progress now.
    int GetFilledWidth() const;

private:
    void FindImages();

    std::shared_ptr<Image> mBackground;
    std::shared_ptr<Image> mLogo;
    std::shared_ptr<Image> mBarBase;
    std::shared_ptr<Image> mBarTop;
    Handle<Widget> mPlayButton;
};
