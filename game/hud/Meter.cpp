/*
 * Each step, eases a shown fraction toward the handle's value, then draws the front image cropped
 * to that share of the widget's width.
 */
#include "game/hud/Meter.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/Image.h"

Meter::Meter(int x, int y, Handle<float> source, std::shared_ptr<Image> base, std::shared_ptr<Image> front)
    : PassiveWidget(x, y, base.get(), false), mBase(std::move(base)), mFront(std::move(front)), mSource(source)
{
    const float* value = mSource.Get();
    // A source that is already gone at construction starts the bar empty.
    mShown = value != nullptr ? *value : 0.0f;
}

void Meter::UpdateFractionStep(float fraction)
{
    PassiveWidget::UpdateFractionStep(fraction);
    const float* value = mSource.Get();
    if (value == nullptr || *value == mShown)
        return;
    if (*value > mShown)
        mShown = std::min(*value, mShown + kRisePerStep * fraction);
    else
        mShown = std::max(*value, mShown - kFallPerStep * fraction);
    // Only a real change asks for a redraw.
    MarkDirty();
}

void Meter::Draw(Graphics* g)
{
    PassiveWidget::Draw(g);
    // For example, shown 0.5 on a 200-pixel-wide widget draws the front's left 100 pixels.
    if (mFront)
        g->DrawImageRegion(mFront.get(), 0, 0, IntRect{0, 0, static_cast<int>(mWidth * mShown), mHeight});
}
