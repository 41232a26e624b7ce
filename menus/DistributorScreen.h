#pragma once

#include <string>

#include "menus/IntroScreen.h"

// A still splash of the start-up sequence: a picture read from its file,
// centred on white when it is smaller than the screen. A picture that
// cannot be read ends the screen as soon as it arrives, before it is drawn.
class DistributorScreen : public IntroScreen {
public:
    static constexpr int kUpdatesShown = 400;

    explicit DistributorScreen(const std::string& imageName);

    void AttachedToManager(WidgetManager* manager) override;
    void Draw(Graphics* g) override;
};
