#pragma once

#include "menus/Transition.h"

// The game's screen transition: the picture of the last frame drawn (the
// old screen) animates away under the script "transition" over the new
// screen, which it shows as the application's dialog.
class ScreenTransition : public Transition {
public:
    explicit ScreenTransition(Menu* menu);
};
