/*
 * Draws the base image, then the front image cut to the shown fraction of the width. On each
 * update step the shown value moves toward the source value.
 */
#include "game/Meter.h"

#include <algorithm>
#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace {

constexpr float kRounding = 1e-4f;

} // namespace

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
    // The step is scaled by the update fraction. For example, from 0.5 toward 0.51 with fraction
    // 1, the step is 0.02 and the distance is 0.01, so the bar lands on 0.51.
    const float step = (*source > mShownValue ? kRiseStep : kFallStep) * fraction;
    const float distance = std::fabs(*source - mShownValue);
    // Steps of a float add up short: a last step within rounding reaches the value.
    if (distance <= step + kRounding)
        mShownValue = *source;
    else
        mShownValue += *source > mShownValue ? step : -step;
    MarkDirty();
}

void Meter::Draw(Graphics* g)
{
    PassiveWidget::Draw(g);
    if (mFrontImage == nullptr)
        return;
    // For example, with a width of 200 and a shown value of 0.333, the front image shows 66
    // pixels. Values outside 0 to 1 are clamped.
    const int width = static_cast<int>(mWidth * std::clamp(mShownValue, 0.0f, 1.0f));
    g->DrawImageRegion(mFrontImage, 0, 0, IntRect{0, 0, width, mHeight});
}
