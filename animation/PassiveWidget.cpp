/*
 * Builds and draws a widget that shows the first cel of one image at its own origin, sized to that
 * cel when an image is given.
 */
#include "animation/PassiveWidget.h"

#include "graphics/Graphics.h"
#include "graphics/Image.h"

PassiveWidget::PassiveWidget(int x, int y, Image* image, bool mouseVisible) : mImage(image)
{
    mMouseVisible = mouseVisible;
    if (mImage)
        ResizeWidget(float(x), float(y), mImage->GetCelWidth(), mImage->GetCelHeight());
    else
        MoveWidget(float(x), float(y));
}

void PassiveWidget::Draw(Graphics* g)
{
    if (mImage)
        g->DrawImageCel(mImage, 0, 0, 0);
}
