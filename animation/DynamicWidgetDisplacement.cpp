// The displacement effects of DynamicWidget: bob waves, the sway and the
// drift, which move where the widget is drawn without moving the widget.
#include "animation/DynamicWidget.h"

#include "app/MersenneRandom.h"

#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The period of a wave given none, in update steps.
constexpr float kDefaultPeriod = 100;

// The period divided by pi, which the displacement divides the time by.
float PeriodOverPi(float period)
{
    return (period > 0 ? period : kDefaultPeriod) / std::numbers::pi_v<float>;
}

// A time kept at the same phase of a wave whose period changed; a wave that
// had no period starts again.
float RescaledTime(float time, float newPeriodOverPi, float oldPeriodOverPi)
{
    return oldPeriodOverPi != 0 ? time * newPeriodOverPi / oldPeriodOverPi : 0;
}

} // namespace

void DynamicWidget::KeepShownPlace(FloatPoint displacementBefore)
{
    const FloatPoint now = GetDisplacement();
    PlaceAt(mX + displacementBefore.mX - now.mX, mY + displacementBefore.mY - now.mY, mZ);
}

bool DynamicWidget::AddBobWave(float amplitudeX, float amplitudeY, float period, int mode, float time, bool samePos,
                               int index)
{
    const bool still = amplitudeX == 0 && amplitudeY == 0;
    if (index >= kMaxWaves || (index < 0 && !still && mBobWaves.size() >= size_t(kMaxWaves)))
        return false;
    const FloatPoint before = GetDisplacement();
    BobWave* wave = nullptr;
    float oldPeriodOverPi = 0;
    if (index < 0 && still) {
        mBobWaves.clear();
    } else {
        if (index < 0) {
            index = int(mBobWaves.size());
            mBobWaves.emplace_back();
        } else if (index >= int(mBobWaves.size())) {
            mBobWaves.resize(size_t(index) + 1);
        }
        wave = &mBobWaves[size_t(index)];
        oldPeriodOverPi = wave->mPeriodOverPi;
        wave->mPeriodOverPi = PeriodOverPi(period);
        wave->mAmplitudeX = amplitudeX;
        wave->mAmplitudeY = amplitudeY;
    }
    if (mode == 0 && !still) {
        wave->mTime = samePos ? RescaledTime(wave->mTime, wave->mPeriodOverPi, oldPeriodOverPi) : 0;
        return true;
    }
    if (wave != nullptr && mode == 1)
        wave->mTime = float(RandDouble(kTwoPi * wave->mPeriodOverPi));
    else if (wave != nullptr && mode == 2)
        wave->mTime = time / std::numbers::pi_v<float>;
    if (samePos)
        KeepShownPlace(before);
    return true;
}

void DynamicWidget::Sway(float width, float height, float period, bool random, bool samePos)
{
    const FloatPoint before = GetDisplacement();
    const float oldPeriodOverPi = mSwayPeriod;
    mSwayX = width;
    mSwayY = height;
    mSwayPeriod = PeriodOverPi(period);
    if (random || (samePos && width == 0 && height == 0)) {
        mSwayTime = float(RandDouble(kTwoPi * mSwayPeriod));
        if (samePos)
            KeepShownPlace(before);
    } else {
        mSwayTime = samePos ? RescaledTime(mSwayTime, mSwayPeriod, oldPeriodOverPi) : 0;
    }
}

void DynamicWidget::Drift(float amplitudeX, float amplitudeY, float period, bool random)
{
    mDriftX = amplitudeX;
    mDriftY = amplitudeY;
    mDriftRate = period > 0 ? 1.0 / period : 0.01;
    // The noise is 0 at whole numbers: a drift that starts on one sets off
    // from the widget's place.
    mDriftPhase = random ? RandDouble(10000) : Rand(10000);
}
