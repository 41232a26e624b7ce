#pragma once

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

class Image;

// A bar that follows a value from 0 to 1 living elsewhere (a craft or work
// progress), rising smoothly and falling faster. The value is reached
// through a checked handle: once its owner is gone the bar stays where it was.
class Meter : public PassiveWidget {
public:
    // Per update step.
    static constexpr float kRiseStep = 0.02f;
    static constexpr float kFallStep = 0.04f;

    // The base image is the bar's background and gives its size; the front
    // image is shown over it up to the value. Neither is owned.
    Meter(int x, int y, Handle<float> source, Image* baseImage, Image* frontImage);

    void UpdateFractionStep(float fraction) override;
    void Draw(Graphics* g) override;

    float GetShownValue() const { return mShownValue; }

private:
    Image* mFrontImage;
    Handle<float> mSource;
    float mShownValue = 0.0f;
};
