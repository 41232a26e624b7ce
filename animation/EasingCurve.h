#pragma once

#include <memory>
#include <string>

// Shapes a change over its progress: 0 at the start, 1 at the end. The "in"
// curves start slowly; OutCurve and InOutCurve turn any of them around.
class EasingCurve {
public:
    virtual ~EasingCurve() = default;
    virtual float Evaluate(float t) const = 0;
};

class Linear : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuad : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InCubic : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuart : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InQuint : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InSine : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InCirc : public EasingCurve {
public:
    float Evaluate(float t) const override;
};

class InExpo : public EasingCurve {
public:
    explicit InExpo(float base) : mBase(base) {}
    float Evaluate(float t) const override;

private:
    float mBase;
};

// Pulls back below 0 before it goes; the larger accel, the deeper.
class InBack : public EasingCurve {
public:
    explicit InBack(float accel) : mAccel(accel) {}
    float Evaluate(float t) const override;

private:
    float mAccel;
};

// An exponential rise with a wobble of the given frequency (radians per unit
// of t); fraction is how much of the value wobbles.
class InElastic : public EasingCurve {
public:
    InElastic(float base, float frequency, float fraction)
        : mBase(base), mFrequency(frequency), mFraction(fraction)
    {
    }
    float Evaluate(float t) const override;

private:
    float mBase;
    float mFrequency;
    float mFraction;
};

// The inner curve run backwards and upside down: fast start, slow end.
class OutCurve : public EasingCurve {
public:
    explicit OutCurve(std::unique_ptr<EasingCurve> inner) : mInner(std::move(inner)) {}
    float Evaluate(float t) const override;

private:
    std::unique_ptr<EasingCurve> mInner;
};

// The inner curve over the first half, its OutCurve over the second.
class InOutCurve : public EasingCurve {
public:
    explicit InOutCurve(std::unique_ptr<EasingCurve> inner) : mInner(std::move(inner)) {}
    float Evaluate(float t) const override;

private:
    std::unique_ptr<EasingCurve> mInner;
};

// What a curve's name reads of the command that names it: its numeric
// arguments, or the default when the command lacks one.
class EasingArguments {
public:
    virtual float GetFloat(const std::string& name, float defaultValue) const = 0;
    virtual int GetInt(const std::string& name, int defaultValue) const = 0;

protected:
    ~EasingArguments() = default;
};

// Builds the curve a script names: "linear" or empty, "in-quad", "in-cubic",
// "in-quart", "in-quint", "in-sine", "in-circ", "in-expo" ("base"),
// "in-elastic" ("base", "period", "fraction"), "in-back" ("accel"), each
// under any number of "out-" and "in-out-" prefixes. A name that is none of
// these gives Linear, so every caller has a curve to run.
std::unique_ptr<EasingCurve> ParseEasingCurve(const std::string& name, const EasingArguments& arguments);

// Whether ParseEasingCurve knows the name, rather than giving Linear for
// a name it does not know.
bool IsEasingCurveName(const std::string& name);
