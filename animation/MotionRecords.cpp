#include "animation/MotionRecords.h"

#include "animation/DynamicWidget.h"
#include "animation/ScriptNumbers.h"

#include <algorithm>

namespace {

int gUnnamedOscillationCount = 0;

std::string OscillationName(const std::string& name)
{
    if (!name.empty())
        return name;
    return "oscillation-" + std::to_string(gUnnamedOscillationCount++);
}

// A duration of 0 or less ends at the first step; past a float's whole
// numbers the elapsed time would stop growing short of a longer one, so
// the change would never end.
float TweenDuration(float duration)
{
    return duration > 0 ? std::min(duration, float(kMaxScriptSteps)) : 0.01f;
}

void FlagTransform(DynamicWidget* widget, bool transformChanged)
{
    if (transformChanged)
        widget->mTransformDirty = true;
}

} // namespace

OscillationRecord::OscillationRecord(DynamicWidget* widget, const std::string& name, float period, double time,
                                     std::unique_ptr<OscillatingCurve> curve, bool transformChanged)
    : mName(OscillationName(name)), mTime(time), mCurve(std::move(curve)), mWidget(widget),
      mRate(period > 0 ? 1.0 / period : 0.0), mTransformChanged(transformChanged)
{
}

void OscillationRecord::AddTarget(float* property, float amplitude)
{
    mTargets.push_back(PropertyTarget{property, amplitude});
    mLastOffsets.push_back(0);
}

void OscillationRecord::Undo()
{
    for (size_t i = 0; i < mTargets.size(); ++i)
        *mTargets[i].mProperty -= mLastOffsets[i];
}

void OscillationRecord::Apply(float fraction)
{
    mTime += fraction * mRate;
    const float value = mCurve->Evaluate(mTime);
    for (size_t i = 0; i < mTargets.size(); ++i) {
        mLastOffsets[i] = mTargets[i].mValue * value;
        *mTargets[i].mProperty += mLastOffsets[i];
    }
    FlagTransform(mWidget, mTransformChanged);
}

PropelRecord::PropelRecord(DynamicWidget* widget, float rate, std::unique_ptr<EasingCurve> curve,
                           std::vector<PropertyTarget> targets, bool transformChanged)
    : mCurve(std::move(curve)), mWidget(widget), mRate(rate), mTargets(std::move(targets)),
      mLastOffsets(mTargets.size(), 0.0f), mTransformChanged(transformChanged)
{
    // A rate of 0 never advances the curve; dividing by it would only turn
    // the speeds into infinities.
    if (mRate != 1 && mRate != 0) {
        for (PropertyTarget& target : mTargets)
            target.mValue /= mRate;
    }
}

void PropelRecord::Apply(float fraction)
{
    mTime += mRate * fraction;
    const float value = mCurve->Evaluate(mTime);
    for (size_t i = 0; i < mTargets.size(); ++i) {
        const float offset = mTargets[i].mValue * value;
        *mTargets[i].mProperty += offset - mLastOffsets[i];
        mLastOffsets[i] = offset;
    }
    FlagTransform(mWidget, mTransformChanged);
}

TweenRecord::TweenRecord(std::unique_ptr<EasingCurve> curve, DynamicWidget* widget, float duration,
                         std::vector<PropertyRange> ranges, bool transformChanged)
    : mCurve(std::move(curve)), mWidget(widget), mDuration(TweenDuration(duration)),
      mRanges(std::move(ranges)), mTransformChanged(transformChanged)
{
}

bool TweenRecord::Apply(float fraction)
{
    mElapsed += fraction;
    mTime = std::min(1.0f, mElapsed / mDuration);
    const float value = mCurve->Evaluate(mTime);
    // Not every curve gives exactly 1 at the end (the elastic one stops
    // mid-wobble), so the last step writes the end values themselves.
    const bool finished = mTime == 1.0f;
    for (PropertyRange& range : mRanges)
        *range.mProperty = finished ? range.mTo : range.mTo * value + range.mFrom * (1 - value);
    FlagTransform(mWidget, mTransformChanged);
    return finished;
}
