/*
 * Checks the value commands and argument readers of the script animator. ScriptValuesTest runs one
 * command as a one-line script on a TestAnimator preloaded with variables. ValueCommandTest turns
 * each case into such a run, with 'r' as the default target, and compares the stored text.
 * ParamReaderTest hands a probe command to a Recorder whose callback calls the readers while that
 * command is current. Results are stored as text: real numbers with six decimals, integers and
 * truth values bare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "animation/AppProperties.h"
#include "animation/ValueCommands.h"
#include "tests/animation/TestAnimator.h"

namespace {

using Arguments = std::map<std::string, std::string>;
using Variables = std::map<std::string, std::string>;

// Runs one command on an animator holding the given variables.
class ScriptValuesTest : public ::testing::Test {
protected:
    // Variables are set before the script starts, and the animator keeps them and any results
    // between calls within one test.
    void Run(const std::string& command, const Arguments& arguments, const Variables& variables = {})
    {
        for (const auto& [name, value] : variables)
            mAnimator.SetVariable(name, value);
        mAnimator.StartScript(Script("s", {Command(command, arguments)}));
    }

    TestAnimator mAnimator;
};

struct ValueCase {
    const char* mCommand;
    Arguments mArguments;
    Variables mVariables;
    const char* mExpected;  // the target "r" afterwards; null: never set
};

class ValueCommandTest : public ScriptValuesTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueCommandTest, StoresItsResult)
{
    const ValueCase& value = GetParam();
    Arguments arguments = value.mArguments;
    // A case without its own name writes to 'r'; a case naming '' keeps that empty name.
    if (!arguments.count("name"))
        arguments["name"] = "r";
    Run(value.mCommand, arguments, value.mVariables);
    if (value.mExpected)
        EXPECT_EQ(mAnimator.GetVariables().count("r") ? mAnimator.GetVariables().at("r") : "<unset>", value.mExpected);
    else
        EXPECT_FALSE(mAnimator.HasVariable("r"));
}

// When value1 and value2 are given, the old r is ignored: 2 + 3.5 = 5.5 even though r is 100. With
// value1 and value, value comes second: 2.5 x 4 = 10. mod keeps the dividend's sign, so -7 mod 3 =
// -1, and gives 0 for a divisor of 0 and for -2147483648 mod -1. int truncates and clamps to
// 2147483647. dist with x and y measures from the origin; x1, x2, y1, y2 give (3, 4) and so 5.
// Angles are in degrees, and randint with min above max gives min.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, ValueCommandTest,
    ::testing::Values(
        ValueCase{"add", {{"value", "1"}}, {}, "1.000000"},  // "r" read as a number is 0
        ValueCase{"add", {{"value", "1"}}, {{"r", "2"}}, "3.000000"},
        ValueCase{"subtract", {{"value", "1"}}, {{"r", "5"}}, "4.000000"},
        ValueCase{"add", {{"value1", "2"}, {"value2", "3.5"}}, {{"r", "100"}}, "5.500000"},
        ValueCase{"multiply", {{"value1", "2.5"}, {"value", "4"}}, {}, "10.000000"},
        ValueCase{"divide", {{"value1", "1"}, {"value2", "4"}}, {}, "0.250000"},
        ValueCase{"divide", {{"value1", "1"}, {"value2", "0"}}, {}, "inf"},
        ValueCase{"add", {{"value", "v"}}, {{"r", "1"}, {"v", "4"}}, "5.000000"},
        ValueCase{"add", {{"value", "abc"}}, {{"r", "1"}}, "1.000000"},
        ValueCase{"mod", {{"value1", "7"}, {"value2", "3"}}, {}, "1"},
        ValueCase{"mod", {{"value1", "-7"}, {"value2", "3"}}, {}, "-1"},
        ValueCase{"mod", {{"value1", "7"}, {"value2", "0"}}, {}, "0"},
        ValueCase{"mod", {{"value1", "-2147483648"}, {"value2", "-1"}}, {}, "0"},
        ValueCase{"int", {{"value", "3.9"}}, {}, "3"},
        ValueCase{"int", {{"value", "abc"}}, {}, "0"},
        ValueCase{"int", {{"value", "99999999999"}}, {}, "2147483647"},
        ValueCase{"sqrt", {{"value", "16"}}, {}, "4.000000"},
        ValueCase{"abs", {{"value", "-2.5"}}, {}, "2.500000"},
        ValueCase{"dist", {{"x", "3"}, {"y", "4"}}, {}, "5.000000"},
        ValueCase{"dist", {{"x1", "4"}, {"x2", "1"}, {"y1", "5"}, {"y2", "1"}}, {}, "5.000000"},
        ValueCase{"clamp", {{"min", "0"}, {"max", "10"}}, {{"r", "15"}}, "10.000000"},
        ValueCase{"clamp", {{"min", "0"}}, {{"r", "-3"}}, "0.000000"},
        ValueCase{"sin", {{"value", "90"}}, {}, "1.000000"},
        ValueCase{"cos", {{"value", "180"}}, {}, "-1.000000"},
        ValueCase{"atan", {{"y", "1"}, {"x", "1"}}, {}, "45.000000"},
        ValueCase{"randint", {{"min", "3"}, {"max", "3"}}, {}, "3"},
        ValueCase{"randint", {{"min", "5"}, {"max", "2"}}, {}, "5"},
        ValueCase{"rand", {{"min", "2"}, {"max", "2"}}, {}, "2.000000"}));

// Comparisons are numeric unless they start with str-: 'abc' reads as 0 and so equals 0, and 2 and
// 2.0 are equal. A plain literal is true only as 'true' or '1', so 'maybe' is false, and 'not'
// without a value negates r. Strings compare byte by byte as unsigned values, so 0xE9 sorts after
// 'z' and less-or-equal gives 0.
INSTANTIATE_TEST_SUITE_P(
    ComparisonAndTruth, ValueCommandTest,
    ::testing::Values(
        ValueCase{"less-than", {{"value1", "1"}, {"value2", "2"}}, {}, "1"},
        ValueCase{"greater-than-or-equal-to", {{"value1", "1"}, {"value2", "2"}}, {}, "0"},
        ValueCase{"equal-to", {{"value1", "abc"}, {"value2", "0"}}, {}, "1"},
        ValueCase{"not-equal-to", {{"value1", "a"}, {"value2", "b"}}, {{"a", "2"}, {"b", "2.0"}}, "0"},
        ValueCase{"and", {{"value1", "1"}, {"value2", "0"}}, {}, "0"},
        ValueCase{"and", {{"value1", "x"}, {"value2", "y"}}, {{"x", "yes"}, {"y", "0.5"}}, "1"},
        ValueCase{"or", {{"value1", "0"}, {"value2", "true"}}, {}, "1"},
        ValueCase{"or", {{"value", "maybe"}}, {}, "0"},
        ValueCase{"xor", {{"value1", "1"}, {"value2", "1"}}, {}, "0"},
        ValueCase{"not", {{"value", "flag"}}, {{"flag", "0.0"}}, "1"},
        ValueCase{"not", {}, {{"r", "1"}}, "0"},
        ValueCase{"str-less-than", {{"value1", "ab"}, {"value2", "abc"}}, {}, "1"},
        ValueCase{"str-greater-than", {{"value1", "b"}, {"value2", "abc"}}, {}, "1"},
        ValueCase{"str-equal-to", {{"value1", "s"}, {"value2", "hi"}}, {{"s", "hi"}}, "1"},
        ValueCase{"str-less-than-or-equal-to", {{"value1", "\xe9"}, {"value2", "z"}}, {}, "0"}));

// An unset variable reads as its own name, so appending x to an unset r gives 'rx'. format takes
// its template from r when none is given, plus one value of the kind its single conversion needs.
// Any other template, such as two conversions, a mismatched type, %n, *, a length modifier, a lone
// trailing % or an embedded NUL, writes an empty string over r. Width and precision take at most
// two digits. lookup follows var two levels, from v to w to 'seen'. An int-ptr that is not a
// registered handle leaves r as it was.
INSTANTIATE_TEST_SUITE_P(
    Text, ValueCommandTest,
    ::testing::Values(
        ValueCase{"append", {{"value", "x"}}, {}, "rx"},
        ValueCase{"append", {{"value", "x"}}, {{"r", "a"}}, "ax"},
        ValueCase{"append", {{"value1", "p"}, {"value2", "q"}}, {}, "pq"},
        ValueCase{"substring", {{"value", "hello"}, {"offset", "2"}}, {}, "llo"},
        ValueCase{"substring", {{"value", "hello"}, {"offset", "1"}, {"length", "2"}}, {}, "el"},
        ValueCase{"substring", {{"value", "hello"}, {"offset", "10"}}, {}, ""},
        ValueCase{"substring", {{"value", "hello"}, {"offset", "-4"}, {"length", "1"}}, {}, "h"},
        ValueCase{"strlen", {{"value", "hello"}}, {}, "5"},
        ValueCase{"format", {{"template", "%d points"}, {"int", "5"}}, {}, "5 points"},
        ValueCase{"format", {{"template", "%.2f"}, {"float", "1.5"}}, {}, "1.50"},
        ValueCase{"format", {{"template", "%5s!"}, {"string", "hi"}}, {}, "   hi!"},
        ValueCase{"format", {{"template", "100%% %03d"}, {"int", "7"}}, {}, "100% 007"},
        ValueCase{"format", {{"int", "7"}}, {{"r", "%d!"}}, "7!"},
        ValueCase{"format", {{"template", "%d"}}, {{"r", "old"}}, ""},
        ValueCase{"format", {{"template", "%d %d"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "%s"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "%n"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "%*d"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "%ld"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "50%"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", std::string("%1\0d", 4)}, {"int", "1"}}, {}, ""},
        // Every integer conversion takes the one integer.
        ValueCase{"format", {{"template", "%X/%"}, {"int", "255"}}, {}, ""},
        ValueCase{"format", {{"template", "%X"}, {"int", "255"}}, {}, "FF"},
        ValueCase{"format", {{"template", "#%06x"}, {"int", "48879"}}, {}, "#00beef"},
        ValueCase{"format", {{"template", "%u"}, {"int", "42"}}, {}, "42"},
        ValueCase{"format", {{"template", "%o"}, {"int", "8"}}, {}, "10"},
        // Fields up to two digits wide; wider ones would let data claim any memory.
        ValueCase{"format", {{"template", "[%12d]"}, {"int", "1"}}, {}, "[           1]"},
        ValueCase{"format", {{"template", "%.12f"}, {"float", "0"}}, {}, "0.000000000000"},
        ValueCase{"format", {{"template", "%2000000000d"}, {"int", "1"}}, {}, ""},
        ValueCase{"format", {{"template", "%.100f"}, {"float", "1"}}, {}, ""},
        ValueCase{"lookup", {{"var", "missing"}}, {}, ""},
        ValueCase{"lookup", {{"var", "v"}}, {{"v", "w"}, {"w", "seen"}}, "seen"},
        ValueCase{"lookup", {{"int-ptr", "4096"}}, {{"r", "kept"}}, "kept"},
        ValueCase{"lookup", {}, {{"r", "kept"}}, "kept"}));

// A case naming an empty target writes nothing, and undefine removes r.
INSTANTIATE_TEST_SUITE_P(
    WithoutATarget, ValueCommandTest,
    ::testing::Values(ValueCase{"add", {{"name", ""}, {"value", "1"}}, {}, nullptr},
                      ValueCase{"undefine", {}, {{"r", "1"}}, nullptr}));

TEST_F(ScriptValuesTest, ACommandWithoutNameComputesNothing)
{
    // Called directly, the command gets no name at all, and no variable appears.
    Run("add", {{"value", "1"}});
    EXPECT_TRUE(mAnimator.GetVariables().empty());
}

TEST_F(ScriptValuesTest, DefineSetsEveryArgumentInNameOrderWithSubstitution)
{
    // Arguments are set in the map's name order, so b reads 'a' after a has become 7. 'literal'
    // names no variable and is kept as written.
    Run("define", {{"a", "x"}, {"b", "a"}, {"c", "literal"}}, {{"x", "7"}});
    EXPECT_EQ(mAnimator.GetVariable("a"), "7");
    EXPECT_EQ(mAnimator.GetVariable("b"), "7");
    EXPECT_EQ(mAnimator.GetVariable("c"), "literal");
}

TEST_F(ScriptValuesTest, SysvalueReadsTheInstalledApplicationProperties)
{
    struct Properties : AppProperties {
        std::string GetAppProperty(const std::string& name) const override { return name == "debug" ? "0" : ""; }
    } properties;
    // With no properties installed, the lookup gives an empty string.
    Run("lookup", {{"name", "r"}, {"sysvalue", "debug"}});
    EXPECT_EQ(mAnimator.GetVariable("r"), "");
    // SetAppProperties returns the installed properties, so they can be put back afterwards.
    AppProperties* before = SetAppProperties(&properties);
    Run("lookup", {{"name", "r"}, {"sysvalue", "debug"}});
    SetAppProperties(before);
    EXPECT_EQ(mAnimator.GetVariable("r"), "0");
}

TEST_F(ScriptValuesTest, IntPtrReadsARegisteredIntegerByItsHandleOnly)
{
    auto count = std::make_unique<int>(42);
    // Registering the int gives it a handle whose text the script passes back through a variable.
    auto entry = std::make_unique<RegisteredObject<int>>(count.get());
    const std::string handle = entry->GetHandle().ToText();
    float other = 1.5f;
    RegisteredObject<float> otherEntry(&other);
    Run("lookup", {{"name", "r"}, {"int-ptr", "h"}}, {{"h", handle}});
    EXPECT_EQ(mAnimator.GetVariable("r"), "42");
    // A float's handle is no integer's, and a handle outlives nothing.
    Run("lookup", {{"name", "f"}, {"int-ptr", otherEntry.GetHandle().ToText()}});
    EXPECT_FALSE(mAnimator.HasVariable("f"));
    entry.reset();
    Run("lookup", {{"name", "r"}, {"int-ptr", handle}});
    // With the entry gone, the lookup fails and r keeps the 42 from before. Setting the int to 7
    // and reading into a fresh g shows that no value comes through.
    EXPECT_EQ(mAnimator.GetVariable("r"), "42");
    *count = 7;
    Run("lookup", {{"name", "g"}, {"int-ptr", handle}});
    EXPECT_FALSE(mAnimator.HasVariable("g"));
}

TEST_F(ScriptValuesTest, TruthOfVariablesAndLiterals)
{
    // Stored contents are judged by value: the empty string, 'false' and the zero forms shown are
    // false, while 'no', '-0' and ' 0' count as true.
    const std::vector<std::pair<std::string, bool>> values = {
        {"", false},    {"false", false}, {"0", false},  {"0.0", false}, {"00", false}, {"0.5", true},
        {"no", true},   {"-0", true},     {" 0", true},  {"0x", false},  {"true", true}};
    for (const auto& [value, truth] : values) {
        mAnimator.SetVariable("v", value);
        EXPECT_EQ(mAnimator.IsTrue("v"), truth) << '"' << value << '"';
    }
    mAnimator.RemoveVariable("v");
    // Once v is removed, a name is judged as a literal: only exactly 'true' or '1' is true, so
    // case matters and 'v' is false.
    for (const auto& [literal, truth] : std::vector<std::pair<std::string, bool>>{
             {"true", true}, {"1", true}, {"yes", false}, {"TRUE", false}, {"", false}, {"v", false}})
        EXPECT_EQ(mAnimator.IsTrue(literal), truth) << '"' << literal << '"';
}

// The readers, seen from a command that records what they give.
class ParamReaderTest : public ScriptValuesTest {
protected:
    // Takes the place of the command handler, so the readers are called while the probe command is
    // current.
    class Recorder : public TestAnimator {
    public:
        int HandleCommand(const AnimationCommand&) override
        {
            mInspect(*this);
            return 2;
        }
        std::function<void(Animator&)> mInspect;
    };

    void Inspect(const Arguments& arguments, std::function<void(Animator&)> inspect)
    {
        // v is set before the script starts, so the readers can substitute it.
        mRecorder.SetVariable("v", "12");
        mRecorder.mInspect = std::move(inspect);
        mRecorder.StartScript(Script("s", {Command("probe", arguments)}));
    }

    Recorder mRecorder;
};

TEST_F(ParamReaderTest, NumbersReadTheLeadingValue)
{
    Inspect({{"i", "3.9"}, {"j", "-4x"}, {"k", "abc"}, {"f", "1e2"}, {"g", "v"}, {"big", "99999999999"}},
            [](Animator& a) {
                // Integers read the leading number and stop there: 3.9 gives 3, '-4x' gives -4,
                // text gives 0, and 99999999999 clamps to INT_MAX. The default applies only when
                // the argument is absent.
                EXPECT_EQ(a.GetParamInt("i"), 3);
                EXPECT_EQ(a.GetParamInt("j"), -4);
                EXPECT_EQ(a.GetParamInt("k"), 0);
                EXPECT_EQ(a.GetParamInt("big"), INT_MAX);
                EXPECT_EQ(a.GetParamInt("absent", 9), 9);
                EXPECT_EQ(a.GetParamInt("i", 9), 3);
                EXPECT_FLOAT_EQ(a.GetParamFloat("f"), 100.0f);
                // g holds 'v', which is read through the variable as 12.
                EXPECT_FLOAT_EQ(a.GetParamFloat("g"), 12.0f);
                EXPECT_FLOAT_EQ(a.GetParamFloat("absent", 0.5f), 0.5f);
            });
}

TEST_F(ParamReaderTest, TextIsSubstitutedOneLevelDeep)
{
    Inspect({{"a", "v"}, {"b", "w"}, {"empty", ""}}, [](Animator& a) {
        a.SetVariable("w", "v");
        // Substitution goes one level only: b names w, which holds 'v', and 'v' is not read
        // further.
        EXPECT_EQ(a.GetParamString("a"), "12");
        EXPECT_EQ(a.GetParamString("b"), "v");
        // GetParam returns the argument without substitution.
        EXPECT_EQ(a.GetParam("a"), "v");
        EXPECT_TRUE(a.HasParam("empty"));
        EXPECT_EQ(a.GetParamString("absent"), "");
        EXPECT_EQ(a.GetParamStringOr("absent", "d"), "d");
        // An empty argument exists but is not true.
        EXPECT_FALSE(a.IsParamTrue("empty"));
        EXPECT_TRUE(a.GetParamBool("absent", true));
        EXPECT_TRUE(a.GetParamBool("a", false));
    });
}

TEST_F(ParamReaderTest, ListsSplitAtCommasAndTrimBlanks)
{
    using List = std::vector<std::string>;
    Inspect({{"a", "x,,y"}, {"b", " p , v ,"}, {"c", ""}, {"d", "a,"}}, [](Animator& a) {
        // Empty items between commas are kept, but a trailing one is dropped; each item is trimmed
        // of blanks.
        EXPECT_EQ(a.GetParamList("a", false), (List{"x", "", "y"}));
        // With false as the second argument, variables are substituted, turning v into 12; true
        // keeps the names.
        EXPECT_EQ(a.GetParamList("b", false), (List{"p", "12"}));
        EXPECT_EQ(a.GetParamList("b", true), (List{"p", "v"}));
        EXPECT_EQ(a.GetParamList("c", false), List{});
        EXPECT_EQ(a.GetParamList("d", false), List{"a"});
        EXPECT_EQ(a.GetParamList("absent", false), List{});
    });
}

TEST_F(ParamReaderTest, EasingCurvesReadTheirConstantsFromTheCommand)
{
    Inspect({{"accel", "3"}}, [](Animator& a) {
        auto back = a.ParseEasing("in-back");
        auto linear = a.ParseEasing("no-such-curve");
        // in-back dips below 0 early on, and an unknown curve name gives the linear curve.
        EXPECT_LT(back->Evaluate(0.2f), 0.0f);
        EXPECT_FLOAT_EQ(linear->Evaluate(0.25f), 0.25f);
    });
}

} // namespace
