#pragma once

#include <memory>

#include "animation/PassiveWidget.h"
#include "app/ObjectRegistry.h"

class Image;

// A bar that follows a float of the game between 0 and 1 (an order's
// progress): its base image with the front image drawn over it up to the
// shown value, which rises smoothly and falls faster. The value is read
// through a checked handle, so a source that has gone leaves the bar where
// it was.
class Meter : public PassiveWidget {
public:
    static constexpr float kRisePerStep = 0.02f;
    static constexpr float kFallPerStep = 0.04f;

    Meter(int x, int y, Handle<float> source, std::shared_ptr<Image> base, std::shared_ptr<Image> front);

    void UpdateFractionStep(float fraction) override;
    void Draw(Graphics* g) override;

    Handle<float> GetSource() const { return mSource; }
    Image* GetFrontImage() const { return mFront.get(); }
    float GetShownValue() const { return mShown; }

private:
    std::shared_ptr<Image> mBase;
    std::shared_ptr<Image> mFront;
    Handle<float> mSource;
    float mShown;
};
