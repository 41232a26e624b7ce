/*
 * Tests ParseEasingCurve, which turns a curve name and its script arguments into an EasingCurve. A
 * name is built from wrapper prefixes such as "out-" and "in-out-" placed before a plain curve and
 * applied in the order written, and any name not understood gives a straight line. The tests check
 * that every curve starts at 0 and ends at 1, compare sampled values, and check the wrapper types
 * built. They also check the mirror relations linking each plain curve to its Out and InOut forms.
 */
#include "animation/EasingCurve.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A command's arguments as the script wrote them.
class ArgumentMap : public EasingArguments {
public:
    ArgumentMap(std::map<std::string, float> values = {}) : mValues(std::move(values)) {}

    float GetFloat(const std::string& name, float defaultValue) const override
    {
        auto found = mValues.find(name);
        // An argument the script did not give falls back to the caller's default.
        return found == mValues.end() ? defaultValue : found->second;
    }
    int GetInt(const std::string& name, int defaultValue) const override
    {
        // Integers are read through GetFloat, so a stored float is truncated toward zero.
        return static_cast<int>(GetFloat(name, static_cast<float>(defaultValue)));
    }

private:
    std::map<std::string, float> mValues;
};

std::unique_ptr<EasingCurve> Parse(const std::string& name, const ArgumentMap& arguments = {})
{
    return ParseEasingCurve(name, arguments);
}

// Every plain curve name. The elastic curve's wobble ends on its crest, and
// so the curve at 1, only for periods of 2, 10, 18, ...
const char* const kCurveNames[] = {"linear",  "in-quad", "in-cubic", "in-quart", "in-quint",
                                   "in-sine", "in-expo", "in-circ",  "in-back",  "in-elastic"};
// A period of 2 is passed everywhere so that the elastic curve ends exactly at 1 like the others.
const ArgumentMap kWholeElasticPeriod({{"period", 2.0f}});

TEST(EasingCurveTest, EveryCurveAndItsWrappersRunFromZeroToOne)
{
    for (const char* plain : kCurveNames) {
        // The prefixes also nest: "out-in-out-" applies Out around an InOut wrapper.
        for (const std::string prefix : {"", "out-", "in-out-", "out-in-out-"}) {
            const std::string name = prefix + plain;
            std::unique_ptr<EasingCurve> curve = Parse(name, kWholeElasticPeriod);
            EXPECT_NEAR(curve->Evaluate(0.0f), 0.0f, 1e-5f) << name;
            EXPECT_NEAR(curve->Evaluate(1.0f), 1.0f, 1e-5f) << name;
        }
    }
}

TEST(EasingCurveTest, ValuesAlongTheWay)
{
    struct Case {
        const char* name;
        std::map<std::string, float> arguments;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"", {}, 0.3f, 0.3f},
        {"linear", {}, 0.7f, 0.7f},
        {"in-quad", {}, 0.5f, 0.25f},
        {"in-cubic", {}, 0.5f, 0.125f},
        {"in-quart", {}, 0.5f, 0.0625f},
        {"in-quint", {}, 0.5f, 0.03125f},
        {"in-sine", {}, 0.5f, 0.29289323f},
        {"in-circ", {}, 0.5f, 0.8660254f},
        {"in-expo", {}, 0.5f, 0.24025307f},               // (sqrt(10) - 1) / 9
        {"in-expo", {{"base", 4.0f}}, 0.5f, 1.0f / 3.0f},
        {"in-expo", {{"base", 1.0f}}, 0.25f, 0.25f},      // the limit, not 0 / 0
        {"in-back", {}, 0.5f, -0.125f},
        {"in-back", {{"accel", 0.0f}}, 0.5f, 0.125f},
        {"in-elastic", {{"base", 1.0f}, {"fraction", 0.0f}}, 0.5f, 0.015625f},
        // sin(5 x 2.25 x pi x 0.5) = sin(5.625 pi) = -0.9238795
        {"in-elastic", {{"base", 1.0f}}, 0.5f, 0.015625f * (0.7f * -0.9238795f + 0.3f)},
        {"in-elastic", {{"base", 1.0f}, {"period", 2.0f}}, 0.5f, 0.015625f * (0.7f * 0.7071068f + 0.3f)},
        {"out-in-quad", {}, 0.5f, 0.75f},
        {"in-out-in-quad", {}, 0.25f, 0.125f},
        {"in-out-in-quad", {}, 0.75f, 0.875f},
        {"out-in-out-in-sine", {}, 0.25f, 1.0f - (1.0f - 0.29289323f * 0.5f)},
        {"out-quad", {}, 0.3f, 0.3f},                      // no such curve: a straight line
        {"wobble", {}, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        std::unique_ptr<EasingCurve> curve = Parse(c.name, ArgumentMap(c.arguments));
        EXPECT_NEAR(curve->Evaluate(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
    }
}

TEST(EasingCurveTest, PrefixesWrapInTheOrderWritten)
{
    EXPECT_NE(dynamic_cast<OutCurve*>(Parse("out-in-quad").get()), nullptr);
    EXPECT_NE(dynamic_cast<InOutCurve*>(Parse("in-out-in-cubic").get()), nullptr);
    EXPECT_NE(dynamic_cast<OutCurve*>(Parse("out-in-out-in-sine").get()), nullptr);
    EXPECT_NE(dynamic_cast<InOutCurve*>(Parse("in-out-out-in-sine").get()), nullptr);
    // An unknown plain name such as "in-bounce" yields the Linear type.
    EXPECT_NE(dynamic_cast<Linear*>(Parse("in-bounce").get()), nullptr);
}

TEST(EasingCurveTest, WrappersMirrorTheirInnerCurve)
{
    for (const char* plain : kCurveNames) {
        std::unique_ptr<EasingCurve> in = Parse(plain, kWholeElasticPeriod);
        std::unique_ptr<EasingCurve> out = Parse(std::string("out-") + plain, kWholeElasticPeriod);
        std::unique_ptr<EasingCurve> inOut = Parse(std::string("in-out-") + plain, kWholeElasticPeriod);
        // Steps of 0.125 are exact in binary, so t reaches exactly 1.0 and the end point is tested
        // too.
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
            // Out is In turned half a turn about the middle of the square.
            EXPECT_NEAR(out->Evaluate(t), 1.0f - in->Evaluate(1.0f - t), 1e-5f) << plain << " at " << t;
            // InOut is point-symmetric about (0.5, 0.5) and is In squeezed into the first half.
            EXPECT_NEAR(inOut->Evaluate(t) + inOut->Evaluate(1.0f - t), 1.0f, 1e-5f) << plain << " at " << t;
            if (t <= 0.5f) {
                EXPECT_NEAR(inOut->Evaluate(t), in->Evaluate(2.0f * t) * 0.5f, 1e-5f) << plain << " at " << t;
            }
        }
    }
}

TEST(EasingCurveTest, InBackPullsBackBeforeItGoes)
{
    std::unique_ptr<EasingCurve> curve = Parse("in-back");
    // In-back stays below zero from 0.05 up to at least 0.65 and is positive by 0.7.
    for (float t = 0.05f; t < 0.66f; t += 0.05f)
        EXPECT_LT(curve->Evaluate(t), 0.0f) << t;
    EXPECT_GT(curve->Evaluate(0.7f), 0.0f);
}

} // namespace
