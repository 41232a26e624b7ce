#include "game/Meter.h"

#include <algorithm>

#include "graphics/Graphics.h"
#include "graphics/Image.h"

Meter::Meter(int x, int y, Handle<float> source, Image* baseImage, Image* frontImage)
    : PassiveWidget(x, y, baseImage, false), mFrontImage(frontImage), mSource(source)
{
    if (const float* value = mSource.Get())
        mShownValue = *value;
}

void Meter::UpdateFractionStep(float fraction)
{
    PassiveWidget::UpdateFractionStep(fraction);
    const float* source = mSource.Get();
    if (source == nullptr || *source == mShownValue)
        return;
    if (*source > mShownValue)
        mShownValue = std::min(*source, mShownValue + kRiseStep * fraction);
    else
        mShownValue = std::max(*source, mShownValue - kFallStep * fraction);
    MarkDirty();
}

void Meter::Draw(Graphics* g)
{
    PassiveWidget::Draw(g);
    if (mFrontImage == nullptr)
        return;
    const int width = static_cast<int>(mWidth * std::clamp(mShownValue, 0.0f, 1.0f));
    g->DrawImageRegion(mFrontImage, 0, 0, IntRect{0, 0, width, mHeight});
}
