#pragma once

#include "animation/AnimationListener.h"
#include "widgets/ButtonListener.h"
#include "widgets/Widget.h"

class Image;

// The simplest widget of the animation layer: draws cel 0 of one image at
// its origin and hears buttons and other widgets' scripts (the listener
// operations do nothing here; derived widgets override them). It is sized to
// one cel of its image.
class PassiveWidget : public Widget, public ButtonListener, public AnimationListener {
public:
    // Without an image the widget is only moved and keeps its size.
    PassiveWidget(int x, int y, Image* image, bool mouseVisible);

    void Draw(Graphics* g) override;

    Image* mImage;   // not owned; may be null
};
