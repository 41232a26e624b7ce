/*
 * Turns a curve name from a script into an EasingCurve object. The name is first stripped of its
 * "out-" and "in-out-" prefixes, and the rest is looked up in a table of factories that read the
 * curve's constants from EasingArguments. The result is then wrapped in OutCurve or InOutCurve,
 * once for each prefix. Each Evaluate maps progress t to an eased value, and the wrappers reflect
 * or split the curve they hold. A name the table lacks still yields a curve, Linear.
 */
#include "animation/EasingCurve.h"

#include <string_view>
#include <vector>

#include "app/FloatMath.h"

namespace {

// The curves' own approximation of pi.
constexpr float kEasingPi = 3.1415925f;

// (base^t - 1) / (base - 1): 0 at t = 0, 1 at t = 1. A base of 1 would divide
// 0 by 0; the ramp it tends to there is t itself.
float ExponentialRamp(float base, float t)
{
    if (base == 1.0f)
        return t;
    return (FloatPow(base, t) - 1.0f) / (base - 1.0f);
}

// Ignores its arguments; it shares the factory signature so that the table can hold one
// function-pointer type for every curve.
template <typename Curve>
std::unique_ptr<EasingCurve> MakeCurve(const EasingArguments&)
{
    return std::make_unique<Curve>();
}

std::unique_ptr<EasingCurve> MakeInExpo(const EasingArguments& arguments)
{
    // With the default base 10, t = 0.5 gives (sqrt(10) - 1) / 9, about 0.24.
    return std::make_unique<InExpo>(arguments.GetFloat("base", 10.0f));
}

std::unique_ptr<EasingCurve> MakeInElastic(const EasingArguments& arguments)
{
    // The integer period is scaled to radians per unit of t: the default 5 gives 5 x 2.25 x pi,
    // about 35.3.
    const float frequency = static_cast<float>(arguments.GetInt("period", 5)) * 2.25f * kEasingPi;
    return std::make_unique<InElastic>(arguments.GetFloat("base", 100.0f), frequency,
                                       arguments.GetFloat("fraction", 0.7f));
}

std::unique_ptr<EasingCurve> MakeInBack(const EasingArguments& arguments)
{
    return std::make_unique<InBack>(arguments.GetFloat("accel", 2.0f));
}

struct PlainCurve {
    std::string_view mName;
    std::unique_ptr<EasingCurve> (*mMake)(const EasingArguments&);
};

// Every curve by its name without prefixes; no name is linear too.
const PlainCurve kPlainCurves[] = {
    {"", MakeCurve<Linear>},          {"linear", MakeCurve<Linear>},     {"in-quad", MakeCurve<InQuad>},
    {"in-cubic", MakeCurve<InCubic>}, {"in-quart", MakeCurve<InQuart>}, {"in-quint", MakeCurve<InQuint>},
    {"in-sine", MakeCurve<InSine>},   {"in-circ", MakeCurve<InCirc>},   {"in-expo", MakeInExpo},
    {"in-elastic", MakeInElastic},    {"in-back", MakeInBack},
};

// Linear search that returns the first match. Because "" is listed, a name that is only prefixes,
// such as "out-", still finds Linear.
const PlainCurve* FindPlainCurve(std::string_view name)
{
    for (const PlainCurve& curve : kPlainCurves) {
        if (curve.mName == name)
            return &curve;
    }
    return nullptr;
}

enum class Wrapper { kOut, kInOut };

// The name without its "out-" and "in-out-" prefixes, which are listed
// outermost first.
std::string_view PeelWrappers(std::string_view name, std::vector<Wrapper>* wrappers)
{
    // Loops so that prefixes stack in any order: "out-in-out-in-quad" records kOut then kInOut and
    // leaves "in-quad". A plain "in-" name never starts with "in-out-", so it is left whole.
    for (;;) {
        if (name.starts_with("out-")) {
            wrappers->push_back(Wrapper::kOut);
            name.remove_prefix(4);
        } else if (name.starts_with("in-out-")) {
            wrappers->push_back(Wrapper::kInOut);
            name.remove_prefix(7);
        } else {
            return name;
        }
    }
}

} // namespace

float Linear::Evaluate(float t) const
{
    return t;
}

float InQuad::Evaluate(float t) const
{
    return t * t;
}

float InCubic::Evaluate(float t) const
{
    return t * t * t;
}

float InQuart::Evaluate(float t) const
{
    return t * t * t * t;
}

float InQuint::Evaluate(float t) const
{
    return t * t * t * t * t;
}

float InSine::Evaluate(float t) const
{
    return 1.0f - FloatCos(t * kEasingPi * 0.5f);
}

float InCirc::Evaluate(float t) const
{
    return FloatSqrt(1.0f - (1.0f - t) * (1.0f - t));
}

float InExpo::Evaluate(float t) const
{
    return ExponentialRamp(mBase, t);
}

float InBack::Evaluate(float t) const
{
    // Crosses zero at t = accel / (accel + 1) and reaches 1 at t = 1. With accel 2, t = 1/3 gives
    // (1/9)(1 - 2) = -1/9.
    return t * t * ((mAccel + 1.0f) * t - mAccel);
}

float InElastic::Evaluate(float t) const
{
    // Swings between 1 - 2 x fraction and 1; with fraction 0.7 that is -0.4 to 1. It scales the
    // t^5 times exponential rise.
    const float wobble = mFraction * FloatSin(mFrequency * t) + 1.0f - mFraction;
    return t * t * t * t * t * ExponentialRamp(mBase, t) * wobble;
}

float OutCurve::Evaluate(float t) const
{
    // Reflects the inner curve through the centre: InQuad at t = 0.25 gives 1 - 0.75^2 = 0.4375.
    return 1.0f - mInner->Evaluate(1.0f - t);
}

float InOutCurve::Evaluate(float t) const
{
    // For InQuad, t = 0.25 gives u = 0.5 and 0.25 x 0.5 = 0.125, while t = 0.75 gives u = 1.5 and
    // 1 - 0.125 = 0.875.
    const float u = 2.0f * t;
    if (u < 1.0f)
        return mInner->Evaluate(u) * 0.5f;
    return 1.0f - mInner->Evaluate(2.0f - u) * 0.5f;
}

std::unique_ptr<EasingCurve> ParseEasingCurve(const std::string& name, const EasingArguments& arguments)
{
    // Prefixes are peeled off first and wrapped around the plain curve
    // afterwards, the last prefix innermost.
    std::vector<Wrapper> wrappers;
    const PlainCurve* plain = FindPlainCurve(PeelWrappers(name, &wrappers));
    // An unknown remainder still gets its wrappers: "out-bogus" becomes OutCurve around Linear.
    std::unique_ptr<EasingCurve> curve = plain ? plain->mMake(arguments) : std::make_unique<Linear>();
    // Walks in reverse so that the first prefix peeled wraps last and ends outermost:
    // "out-in-out-in-quad" builds InOutCurve(InQuad) and then OutCurve around it.
    for (auto wrapper = wrappers.rbegin(); wrapper != wrappers.rend(); ++wrapper) {
        if (*wrapper == Wrapper::kOut)
            curve = std::make_unique<OutCurve>(std::move(curve));
        else
            curve = std::make_unique<InOutCurve>(std::move(curve));
    }
    return curve;
}

bool IsEasingCurveName(const std::string& name)
{
    std::vector<Wrapper> wrappers;
    // Only the name left after peeling is checked, so any stack of prefixes on a known name, or
    // prefixes alone, counts as known.
    return FindPlainCurve(PeelWrappers(name, &wrappers)) != nullptr;
}
