#pragma once

#include "animation/EasingCurve.h"
#include "animation/OscillatingCurve.h"

#include <memory>
#include <string>
#include <vector>

class DynamicWidget;

// One driven float property with its amplitude (oscillation) or speed
// (propel).
struct PropertyTarget {
    float* mProperty = nullptr;
    float mValue = 0;
};

// One tweened float property.
struct PropertyRange {
    float* mProperty = nullptr;
    float mFrom = 0;
    float mTo = 0;
};

// Adds a periodic offset to properties of a widget. The offset of the last
// step is taken back before the next, so a property keeps its base value
// under every other change.
class OscillationRecord {
public:
    // An empty name becomes "oscillation-%d" from a counter of unnamed
    // records. A period of 0 or less holds the curve still: there is no
    // time to spread one period over.
    OscillationRecord(DynamicWidget* widget, const std::string& name, float period, double time,
                      std::unique_ptr<OscillatingCurve> curve, bool transformChanged);

    void AddTarget(float* property, float amplitude);
    void Undo();
    void Apply(float fraction);

    std::string mName;
    double mTime;
    std::unique_ptr<OscillatingCurve> mCurve;
    DynamicWidget* mWidget;
    double mRate;
    std::vector<PropertyTarget> mTargets;
    std::vector<float> mLastOffsets;
    bool mTransformChanged;
};

// Pushes properties at a speed shaped by an easing curve until stopped.
class PropelRecord {
public:
    // Each speed is divided by the rate (unless the rate is 1 or 0), so a
    // linear curve moves a property by its speed per step at any rate.
    PropelRecord(DynamicWidget* widget, float rate, std::unique_ptr<EasingCurve> curve,
                 std::vector<PropertyTarget> targets, bool transformChanged);

    void Apply(float fraction);

    std::unique_ptr<EasingCurve> mCurve;
    DynamicWidget* mWidget;
    float mTime = 0;
    float mRate;
    std::vector<PropertyTarget> mTargets;
    std::vector<float> mLastOffsets;
    bool mTransformChanged;
};

// Moves properties from their start to their end values over a duration in
// steps, through an easing curve, and then ends.
class TweenRecord {
public:
    // A duration of 0 or less counts as 0.01 steps: the end on the next step.
    TweenRecord(std::unique_ptr<EasingCurve> curve, DynamicWidget* widget, float duration,
                std::vector<PropertyRange> ranges, bool transformChanged);

    // True once the end values are written; the widget then drops the record.
    bool Apply(float fraction);

    std::unique_ptr<EasingCurve> mCurve;
    DynamicWidget* mWidget;
    float mTime = 0;   // 0..1
    // The progress is elapsed / duration rather than a sum of 1 / duration
    // per step, so the last step lands on exactly 1 whatever the duration.
    float mElapsed = 0;
    float mDuration;
    std::vector<PropertyRange> mRanges;
    bool mTransformChanged;
};
