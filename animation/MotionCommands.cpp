/*
 * Registers the script commands that act on one DynamicWidget named by "id".
 * RegisterMotionCommands puts the "id" object argument at the front of every argument list and
 * wraps each handler with OnScriptObject in the Object dispatch group. Each handler reads the
 * current command's named parameters from the Animator and turns them into one or more widget
 * calls. Helpers convert text options, angle and amplitude pairs, anchors and bounded counts along
 * the way. Parameters that are absent take fixed defaults, or kLeaveUnchanged for coordinates to
 * be kept. A bounded integer that GetParamIntWithin rejects makes the handler return before
 * touching the widget.
 */
#include "animation/MotionCommands.h"

#include <climits>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/MotionRecords.h"
#include "animation/OscillatingCurve.h"
#include "animation/ScriptNumbers.h"
#include "animation/ScriptPlacement.h"
#include "app/MersenneRandom.h"
#include "app/ZanduAppBase.h"
#include "graphics/DrawState.h"
#include "graphics/ShaderEffect.h"

namespace {

// An oscillation's period given none, in update steps.
constexpr float kDefaultOscillationPeriod = 200;
// The rate of a propel's curve given none.
constexpr float kDefaultCurveSpeed = 0.01f;
// The most cells of a tessellated picture in either direction: a fine
// mesh already, and a bound on the vertices each draw makes.
constexpr int kMaxMeshCells = 256;
// Where a wave starts for "start": the top of its swing, the bottom, or
// the middle; "random" is -2.
int StartCode(const std::string& start)
{
    if (start == "top")
        return 1;
    if (start == "bottom")
        return -1;
    // Any other text, the empty string included, gives the middle, 0.
    return start == "random" ? -2 : 0;
}

float Number(const Animator& animator, const char* name, float fallback)
{
    return animator.GetParamFloat(name, fallback);
}

// An absent parameter yields the kLeaveUnchanged sentinel, which AnchoredPoint and
// TargetCoordinate pass through untouched.
float Kept(const Animator& animator, const char* name)
{
    return animator.GetParamFloat(name, kLeaveUnchanged);
}

// The point an object is sent to: "align" and "valign" make the given
// point its right or bottom edge or its centre. A coordinate not given
// stays where the object is.
FloatPoint AnchoredPoint(const Animator& animator, const DynamicWidget& object, float x, float y)
{
    // The anchor shift applies only to coordinates that are given, so the sentinel is never turned
    // into a real position. For example, x 100 with a shift of 40 becomes 60.
    if (x != kLeaveUnchanged)
        x -= float(HorizontalAnchorShift(animator.GetParamString("align"), object.mWidth));
    if (y != kLeaveUnchanged)
        y -= float(VerticalAnchorShift(animator.GetParamString("valign"), object.mHeight));
    return FloatPoint{x, y};
}

// "angle" (degrees) with "amplitude", as the pair (cos, sin) x amplitude.
FloatPoint AmplitudePair(const Animator& animator)
{
    // Converts degrees to radians: angle 90 with amplitude 10 gives about (0, 10).
    const double radians = animator.GetParamFloat("angle", 0.0f) * std::numbers::pi / 180.0;
    const float amplitude = animator.GetParamFloat("amplitude", 0.0f);
    return FloatPoint{float(std::cos(radians)) * amplitude, float(std::sin(radians)) * amplitude};
}

// The pair from "angle" and "amplitude" when "angle" is given, else
// "width" and "height".
FloatPoint PairOrSize(const Animator& animator)
{
    // When "angle" is present, "width" and "height" are ignored entirely.
    if (animator.HasParam("angle"))
        return AmplitudePair(animator);
    return FloatPoint{Number(animator, "width", 0), Number(animator, "height", 0)};
}

// --- motion ---

void Move(Animator& animator, DynamicWidget& object)
{
    // x, y and z default to kLeaveUnchanged. speed defaults to -1 and decay to 1, and both are
    // passed through as they are.
    const FloatPoint point = AnchoredPoint(animator, object, Kept(animator, "x"), Kept(animator, "y"));
    object.MoveTo(point.mX, point.mY, Kept(animator, "z"), Number(animator, "dx", 0), Number(animator, "dy", 0),
                  Number(animator, "dz", 0), false, Number(animator, "speed", -1), Number(animator, "accel", 0),
                  Number(animator, "decay", 1), animator.GetParamBool("queue", false));
}

void Arc(Animator& animator, DynamicWidget& object)
{
    // Unlike Move, a missing x or y defaults to the object's current mX or mY, and that value
    // still receives the align or valign shift.
    const FloatPoint point =
        AnchoredPoint(animator, object, Number(animator, "x", object.mX), Number(animator, "y", object.mY));
    // "init" gives offset 0 with the flag set; a numeric angle gives that offset with the flag
    // clear; no angle gives kLeaveUnchanged.
    const bool fromCurrentAngle = animator.GetParamString("angle") == "init";
    // Without an angle the object does not turn along its path.
    float angleOffset = kLeaveUnchanged;
    if (fromCurrentAngle)
        angleOffset = 0;
    else if (animator.HasParam("angle"))
        angleOffset = animator.GetParamFloat("angle");
    // The target is truncated to int after dx or dy is added: x 10.7 with dx 0.5 gives 11.
    object.ThrowArc(int(point.mX + Number(animator, "dx", 0)), int(point.mY + Number(animator, "dy", 0)),
                    animator.GetParamInt("max-dy", 0), animator.GetParamInt("time", 0), angleOffset, fromCurrentAngle,
                    animator.GetParamInt("min-dy", 0));
}

void Circle(Animator& animator, DynamicWidget& object)
{
    // The centre is read as integers, while angle and speed are floats.
    object.CircleAround(animator.GetParamInt("x", 0), animator.GetParamInt("y", 0), Number(animator, "angle", 0),
                        Number(animator, "speed", 0));
}

void SetVelocity(Animator& animator, DynamicWidget& object)
{
    // A missing "horiz" or "vert" keeps that velocity component as it is.
    object.mVelocityX = Number(animator, "horiz", object.mVelocityX);
    object.mVelocityY = Number(animator, "vert", object.mVelocityY);
}

// A coordinate of the target: given, or the object's own moved by the
// given offset, or as it was.
float TargetCoordinate(const Animator& animator, const char* name, const char* offset, float current)
{
    // An absolute value wins over an offset when both are given. dx 5 at mX 20 gives a target of
    // 25.
    if (animator.HasParam(name))
        return animator.GetParamFloat(name);
    if (animator.HasParam(offset))
        return current + animator.GetParamFloat(offset);
    return kLeaveUnchanged;
}

void SetTarget(Animator& animator, DynamicWidget& object)
{
    // z works the same way, with "dz" applied relative to mZ.
    object.SetTarget(TargetCoordinate(animator, "x", "dx", object.mX), TargetCoordinate(animator, "y", "dy", object.mY),
                     TargetCoordinate(animator, "z", "dz", object.mZ));
}

void Stop(Animator&, DynamicWidget& object)
{
    // Clears queued moves as well as stopping the current motion. The flow "stop" command passes
    // on commands that carry an "id", and they reach this one.
    object.ClearMoveQueue();
    object.StopMotion();
}

// --- turning, scale, pivot ---

void AxisIfGiven(const Animator& animator, DynamicWidget& object)
{
    // The axis changes only when at least one coordinate is given; the missing ones then become 0,
    // so z = 1 alone gives (0, 0, 1).
    if (animator.HasParam("x") || animator.HasParam("y") || animator.HasParam("z"))
        object.SetRotationAxis(Number(animator, "x", 0), Number(animator, "y", 0), Number(animator, "z", 0));
}

void Rotate(Animator& animator, DynamicWidget& object)
{
    AxisIfGiven(animator, object);
    object.Rotate(Number(animator, "angle", 0), Number(animator, "speed", -1), Number(animator, "accel", 0));
}

void Spin(Animator& animator, DynamicWidget& object)
{
    AxisIfGiven(animator, object);
    object.Spin(Number(animator, "velocity", 0), Number(animator, "accel", 0));
}

void Scale(Animator& animator, DynamicWidget& object)
{
    // "factor" sets both axes and overrides "horiz" and "vert". Without it, each missing axis
    // defaults to 1.
    if (animator.HasParam("factor")) {
        const float factor = animator.GetParamFloat("factor");
        object.ScaleBy(factor, factor);
    } else {
        object.ScaleBy(Number(animator, "horiz", 1), Number(animator, "vert", 1));
    }
}

// --- opacity ---

void OpacityRangeIfGiven(const Animator& animator, DynamicWidget& object)
{
    // The range changes only when "center" is given; "min" and "max" then default to the object's
    // current bounds.
    if (animator.HasParam("center"))
        object.SetOpacityRange(animator.GetParamFloat("center"), Number(animator, "min", object.mMinOpacity),
                               Number(animator, "max", object.mMaxOpacity));
}

void FadeInOut(Animator& animator, DynamicWidget& object)
{
    // The wave goes first, so that a wave refused leaves the range too.
    if (!object.AddOpacityWave(animator.GetParamInt("index", 0), Number(animator, "amplitude", 0),
                               Number(animator, "speed", 0), StartCode(animator.GetParamString("start")),
                               Kept(animator, "timer"))) {
        // Reached when AddOpacityWave refuses the index. The range and the opacity are then left
        // as they were.
        ReportOutOfRange(animator, "index");
        return;
    }
    OpacityRangeIfGiven(animator, object);
    // Called after both the wave and the range are set, so it sees both.
    object.UpdateOpacity();
}

void Flicker(Animator& animator, DynamicWidget& object)
{
    OpacityRangeIfGiven(animator, object);
    // Unlike FadeInOut, the range is applied before the noise and regardless of it.
    object.SetOpacityNoise(Number(animator, "amplitude", 0), Number(animator, "speed", 0));
}

int DrawModeOf(const std::string& mode)
{
    if (mode == "additive")
        return kDrawModeAdditive;
    if (mode == "multiply")
        return kDrawModeMultiply;
    if (mode == "overlay")
        return kDrawModeOverlay;
    if (mode == "subtractive")
        return kDrawModeSubtractive;
    // Only "none" gives opaque drawing; unknown or empty text gives kDrawModeNormal.
    return mode == "none" ? kDrawModeOpaque : kDrawModeNormal;
}

// --- shader ---

void Shader(Animator& animator, DynamicWidget& object)
{
    ZanduAppBase* application = object.GetApplication();
    // Either the application or its renderer may be absent, and both cases end in a null effect.
    D3DInterface* renderer = application ? application->mRenderer.get() : nullptr;
    // Without shaders there is no effect, and the object draws without one.
    ShaderEffect* effect = renderer ? LoadShaderEffect(*renderer, animator.GetParamString("name")) : nullptr;
    // The unique_ptr takes ownership of whatever LoadShaderEffect returned, null included, and
    // hands it to the object.
    object.SetOwnShader(std::unique_ptr<ShaderEffect>(effect));
}

void SetShaderConstant(Animator& animator, DynamicWidget& object)
{
    // The float is one that game code registered, named by its handle; a
    // handle that finds none binds nothing.
    const Handle<float> value = Handle<float>::FromText(animator.GetParamString("float-ptr"));
    // A handle that resolves to no float binds nothing, and the constant's name is not read.
    if (value.Get() != nullptr)
        object.BindShaderConstant(animator.GetParamString("name"), value);
}

// --- frames and blinking ---

int FrameMode(const std::string& direction)
{
    if (direction == "back")
        return -1;
    // "back" gives -1 and "both" gives 0; anything else, empty included, plays forward as 1.
    return direction == "both" ? 0 : 1;
}

// A count of cycles: 0 is endless, and a negative count would never run
// out, so it is refused.
std::optional<int> Cycles(const Animator& animator)
{
    // Defaults to 0, endless. Values outside 0..INT_MAX give no value, and every caller then
    // returns.
    return GetParamIntWithin(animator, "cycles", 0, 0, INT_MAX);
}

void Cycle(Animator& animator, DynamicWidget& object)
{
    const std::optional<int> cycles = Cycles(animator);
    if (!cycles)
        return;
    // The frame is set before PlayFrames, and only when "frame" is given. "max" defaults to -1 and
    // "min" to 0.
    if (animator.HasParam("frame"))
        object.SetFrame(animator.GetParamInt("frame"));
    object.PlayFrames(Number(animator, "rate", 0), *cycles, FrameMode(animator.GetParamString("dir")),
                      animator.GetParamInt("min", 0), animator.GetParamInt("max", -1), Number(animator, "timer", 0));
}

void CycleMask(Animator& animator, DynamicWidget& object)
{
    const std::optional<int> cycles = Cycles(animator);
    if (!cycles)
        return;
    if (animator.HasParam("frame"))
        object.SetMaskFrame(animator.GetParamInt("frame"));
    // Unlike Cycle, the mask playback takes no "timer".
    object.PlayMaskFrames(Number(animator, "rate", 0), *cycles, FrameMode(animator.GetParamString("dir")),
                          animator.GetParamInt("min", 0), animator.GetParamInt("max", -1));
}

// Shown and hidden for "interval" steps each: a bounded interval, so that
// the whole period is a count the widget can hold.
void Flash(Animator& animator, DynamicWidget& object)
{
    // Each bounded value is checked in turn, and a rejected one ends the command with blinking
    // unchanged. "timer-init" defaults to -20.
    const std::optional<int> interval = GetParamIntWithin(animator, "interval", 0, 0, kMaxScriptSteps);
    if (!interval)
        return;
    const std::optional<int> cycles = Cycles(animator);
    if (!cycles)
        return;
    const std::optional<int> start = GetParamIntWithin(animator, "timer-init", -20, -kMaxScriptSteps, kMaxScriptSteps);
    if (start)
        object.Blink(*interval, *cycles, *start);
}

void Tesselate(Animator& animator, DynamicWidget& object)
{
    // Both counts are validated before SetTesselation, so a rejected rows value such as 300 never
    // leaves a half-applied mesh.
    const std::optional<int> columns = GetParamIntWithin(animator, "cols", 1, 1, kMaxMeshCells);
    if (!columns)
        return;
    const std::optional<int> rows = GetParamIntWithin(animator, "rows", 1, 1, kMaxMeshCells);
    if (rows)
        object.SetTesselation(*columns, *rows);
}

void MaskRect(Animator& animator, DynamicWidget& object)
{
    // "enable" defaults to true. When it is disabled, the old mMaskRect stays stored but unused,
    // and the object is marked dirty either way.
    object.mUseMaskRect = animator.GetParamBool("enable", true);
    if (object.mUseMaskRect)
        object.mMaskRect = FloatRect(float(animator.GetParamInt("x", 0)), float(animator.GetParamInt("y", 0)),
                                     float(animator.GetParamInt("width", 0)), float(animator.GetParamInt("height", 0)));
    object.MarkDirty();
}

// --- displacements ---

void Bob(Animator& animator, DynamicWidget& object)
{
    const FloatPoint amplitude = PairOrSize(animator);
    // A given "timer" chooses mode 2 even when "rand" is also true; "rand" alone gives 1 and
    // neither gives 0.
    int mode = 0;
    if (animator.HasParam("timer"))
        mode = 2;
    else if (animator.IsParamTrue("rand"))
        mode = 1;
    // A refused index is reported, and the wave is not added.
    if (!object.AddBobWave(amplitude.mX, amplitude.mY, Number(animator, "speed", 0), mode,
                           Number(animator, "timer", 0), animator.IsParamTrue("same-pos"),
                           animator.GetParamInt("index", 0)))
        ReportOutOfRange(animator, "index");
}

void Drift(Animator& animator, DynamicWidget& object)
{
    const FloatPoint amplitude = PairOrSize(animator);
    object.Drift(amplitude.mX, amplitude.mY, Number(animator, "speed", 0), animator.IsParamTrue("rand"));
}

// --- propels and oscillations ---

// The properties the list names, each with its value: the amplitude pair
// when "angle" is given, else the numbers of the list argument. A name that
// is no property is skipped with its value; missing values are 0.
std::vector<PropertyTarget> DrivenProperties(const Animator& animator, DynamicWidget& object,
                                             const char* valueList, bool* transformChanged)
{
    std::vector<float> values;
    // With "angle" there are only two values, so only the first two named properties can get
    // non-zero values.
    if (animator.HasParam("angle")) {
        const FloatPoint pair = AmplitudePair(animator);
        values = {pair.mX, pair.mY};
    } else {
        values = GetParamNumberList(animator, valueList);
    }
    std::vector<PropertyTarget> targets;
    const std::vector<std::string> names = animator.GetParamList("property", true);
    for (std::size_t i = 0; i < names.size(); ++i) {
        bool transform = false;
        float* property = object.GetPropertyPtr(names[i], &transform);
        // A skipped name still uses up its index, keeping values paired by position: names "x
        // bogus y" with values "1 2 3" give x 1 and y 3.
        if (property == nullptr)
            continue;
        *transformChanged = *transformChanged || transform;
        targets.push_back(PropertyTarget{property, i < values.size() ? values[i] : 0.0f});
    }
    return targets;
}

void Propel(Animator& animator, DynamicWidget& object)
{
    bool transformChanged = false;
    std::vector<PropertyTarget> targets = DrivenProperties(animator, object, "velocity", &transformChanged);
    // curve-speed defaults to 0.01. The curve is built by the Animator from the "curve" name, and
    // the targets are moved into the record.
    object.AddPropel(std::make_unique<PropelRecord>(&object, Number(animator, "curve-speed", kDefaultCurveSpeed),
                                                    animator.ParseEasing(animator.GetParamString("curve")),
                                                    std::move(targets), transformChanged));
}

std::unique_ptr<OscillatingCurve> WaveOf(const std::string& curve)
{
    if (curve == "zig-zag")
        return std::make_unique<ZigZagWave>();
    if (curve == "noise")
        return std::make_unique<NoiseWave>();
    // Any other name, empty included, gives a sine wave.
    return std::make_unique<SineWave>();
}

double OscillationStart(const Animator& animator)
{
    // A given "timer" overrides "start". "top" gives 0.25 and "bottom" 0.75; "random" draws from
    // RandDouble(100), and anything else starts at 0.
    if (animator.HasParam("timer"))
        return animator.GetParamFloat("timer");
    const std::string start = animator.GetParamString("start");
    if (start == "top")
        return 0.25;
    if (start == "bottom")
        return 0.75;
    return start == "random" ? RandDouble(100) : 0.0;
}

void Oscillate(Animator& animator, DynamicWidget& object)
{
    bool transformChanged = false;
    std::vector<PropertyTarget> targets = DrivenProperties(animator, object, "amplitude", &transformChanged);
    // "rate" defaults to a period of 200 update steps, and "oscillation" names the record for
    // later lookup and removal.
    auto record = std::make_unique<OscillationRecord>(
        &object, animator.GetParamString("oscillation"), Number(animator, "rate", kDefaultOscillationPeriod),
        OscillationStart(animator), WaveOf(animator.GetParamString("curve")), transformChanged);
    // The targets are added one by one to the record and are not handed over as a vector.
    for (const PropertyTarget& target : targets)
        record->AddTarget(target.mProperty, target.mValue);
    object.SetOscillation(std::move(record));
}

void AnalyzeOscillation(Animator& animator, DynamicWidget& object)
{
    const OscillationRecord* oscillation = object.FindOscillation(animator.GetParamString("oscillation"));
    // Nothing is written when the named oscillation is not found or no "timer" variable is named.
    if (oscillation != nullptr && animator.HasParam("timer"))
        animator.SetVariable(animator.GetParam("timer"), oscillation->mTime);
}

} // namespace

void RegisterMotionCommands(AnimatorCommands& commands)
{
    const ArgumentSpec object{"id", ArgumentKind::Object};
    // Copies the argument list, puts "id" at its front and wraps the action so that it runs on the
    // resolved object.
    const auto add = [&commands, &object](const char* name, ObjectAction action, ArgumentList arguments) {
        arguments.insert(arguments.begin(), object);
        commands.Register(DispatchGroup::Object, name, OnScriptObject(action), std::move(arguments));
    };
    const ArgumentList xyz = {{"x"}, {"y"}, {"z"}};
    const ArgumentList opacityRange = {{"center"}, {"min"}, {"max"}};
    // A curve's own constants come with its name.
    const ArgumentList curve = {{"curve", ArgumentKind::Curve}, {"base"}, {"period"}, {"fraction"}, {"accel"}};
    const ArgumentSpec properties{"property", ArgumentKind::Properties};
    // Takes the first list by value and returns it with the second appended, leaving the shared
    // lists untouched.
    const auto with = [](ArgumentList list, const ArgumentList& more) {
        list.insert(list.end(), more.begin(), more.end());
        return list;
    };

    add("move", Move,
        with(xyz, {{"align"}, {"valign"}, {"dx"}, {"dy"}, {"dz"}, {"speed"}, {"accel"}, {"decay"}, {"queue"}}));
    add("arc", Arc,
        {{"x"}, {"y"}, {"align"}, {"valign"}, {"dx"}, {"dy"}, {"time"}, {"min-dy"}, {"max-dy"}, {"angle"}});
    add("circle", Circle, {{"x"}, {"y"}, {"angle"}, {"speed"}});
    // Drag rate defaults to 1.
    add("decay", [](Animator& a, DynamicWidget& o) { o.SetDrag(Number(a, "rate", 1)); }, {{"rate"}});
    // The third acceleration component is always 0 here.
    add("accelerate",
        [](Animator& a, DynamicWidget& o) { o.SetAcceleration(Number(a, "horiz", 0), Number(a, "vert", 0), 0); },
        {{"horiz"}, {"vert"}});
    add("set-velocity", SetVelocity, {{"horiz"}, {"vert"}});
    add("set-target", SetTarget, with(xyz, {{"dx"}, {"dy"}, {"dz"}}));
    add("stop", Stop, {});
    add("rotate", Rotate, with(xyz, {{"angle"}, {"speed"}, {"accel"}}));
    add("spin", Spin, with(xyz, {{"velocity"}, {"accel"}}));
    add("rotation-axis",
        [](Animator& a, DynamicWidget& o) { o.SetRotationAxis(Number(a, "x", 0), Number(a, "y", 0), Number(a, "z", 0)); },
        xyz);
    add("set-center", [](Animator& a, DynamicWidget& o) { o.SetCenter(Kept(a, "x"), Kept(a, "y"), Kept(a, "z")); },
        xyz);
    // Only "vertical" passes true; any other direction, empty included, passes false.
    add("flip", [](Animator& a, DynamicWidget& o) { o.Flip(a.GetParamString("dir") == "vertical"); }, {{"dir"}});
    add("scale", Scale, {{"factor"}, {"horiz"}, {"vert"}});
    add("expand",
        [](Animator& a, DynamicWidget& o) {
            // Speed defaults to 0.01 here, whereas "zoom" defaults to 0.
            o.ScaleTo(Number(a, "scale", 0), Number(a, "speed", 0.01f), a.GetParamBool("queue", false));
        },
        {{"scale"}, {"speed"}, {"queue"}});
    add("zoom", [](Animator& a, DynamicWidget& o) { o.ZoomTo(Number(a, "scale", 0), Number(a, "speed", 0)); },
        {{"scale"}, {"speed"}});
    add("scale-in-out",
        [](Animator& a, DynamicWidget& o) {
            const std::string start = a.GetParamString("start");
            // Here "random" maps to 0, the middle, instead of StartCode's -2.
            o.Pulse(Number(a, "center", 0), Number(a, "amplitude", 0), Number(a, "speed", 0),
                    start == "random" ? 0 : StartCode(start));
        },
        {{"center"}, {"amplitude"}, {"speed"}, {"start"}});
    // "fade" and "fade-out" differ only in the last flag passed to FadeTo.
    add("fade", [](Animator& a, DynamicWidget& o) { o.FadeTo(Number(a, "opacity", 0), Number(a, "speed", -1), false); },
        {{"opacity"}, {"speed"}});
    add("fade-out",
        [](Animator& a, DynamicWidget& o) { o.FadeTo(Number(a, "opacity", 0), Number(a, "speed", -1), true); },
        {{"opacity"}, {"speed"}});
    add("fade-in-out", FadeInOut, with(opacityRange, {{"index"}, {"amplitude"}, {"speed"}, {"start"}, {"timer"}}));
    add("flicker", Flicker, with(opacityRange, {{"amplitude"}, {"speed"}}));
    add("fade-alpha", [](Animator& a, DynamicWidget& o) { o.FadeAlpha(Number(a, "alpha", 0), Number(a, "speed", -1)); },
        {{"alpha"}, {"speed"}});
    add("blend", [](Animator& a, DynamicWidget& o) { o.mDrawMode = DrawModeOf(a.GetParamString("mode")); },
        {{"mode"}});
    add("cull", [](Animator& a, DynamicWidget& o) { o.mCull = a.GetParamBool("enable", true); }, {{"enable"}});
    add("tesselate", Tesselate, {{"cols"}, {"rows"}});
    add("shader", Shader, {{"name"}});
    add("set-shader-constant", SetShaderConstant, {{"name"}, {"float-ptr"}});
    add("flash", Flash, {{"interval"}, {"cycles"}, {"timer-init"}});
    // The shared frame arguments; only "cycle" adds "timer", matching the handlers.
    const ArgumentList frames = {{"frame"}, {"rate"}, {"cycles"}, {"dir"}, {"min"}, {"max"}};
    add("cycle", Cycle, with(frames, {{"timer"}}));
    add("cycle-mask", CycleMask, frames);
    add("set-frame", [](Animator& a, DynamicWidget& o) { o.SetFrame(a.GetParamInt("frame", 0)); }, {{"frame"}});
    add("set-mask-frame", [](Animator& a, DynamicWidget& o) { o.SetMaskFrame(a.GetParamInt("frame", 0)); },
        {{"frame"}});
    add("mask-rect", MaskRect, {{"enable"}, {"x"}, {"y"}, {"width"}, {"height"}});
    // "bob" and "drift" read angle or size through PairOrSize, while "sway" reads width and height
    // directly.
    const ArgumentList amplitude = {{"amplitude"}, {"angle"}, {"width"}, {"height"}, {"speed"}, {"rand"}};
    add("bob", Bob, with(amplitude, {{"index"}, {"timer"}, {"same-pos"}}));
    add("sway",
        [](Animator& a, DynamicWidget& o) {
            o.Sway(Number(a, "width", 0), Number(a, "height", 0), Number(a, "speed", 0), a.IsParamTrue("rand"),
                   a.IsParamTrue("same-pos"));
        },
        {{"width"}, {"height"}, {"speed"}, {"rand"}, {"same-pos"}});
    add("drift", Drift, amplitude);
    add("propel", Propel,
        with(curve, {properties, {"angle"}, {"amplitude"}, {"velocity", ArgumentKind::NumberList}, {"curve-speed"}}));
    // Here "curve" is a plain argument read by WaveOf, so it carries no easing constants.
    add("oscillate", Oscillate,
        {properties, {"angle"}, {"amplitude"}, {"curve"}, {"timer"}, {"start"}, {"rate"}, {"oscillation"}});
    add("stop-oscillation", [](Animator& a, DynamicWidget& o) { o.RemoveOscillation(a.GetParamString("oscillation")); },
        {{"oscillation"}});
    add("stop-oscillations", [](Animator&, DynamicWidget& o) { o.ClearOscillations(); }, {});
    // "timer" names the script variable that receives the oscillation's current time.
    add("analyze-oscillation", AnalyzeOscillation, {{"oscillation"}, {"timer", ArgumentKind::Variable}});
    add("recursive",
        [](Animator& a, DynamicWidget& o) {
            // Both recursive flags default to true when omitted.
            o.SetRecursiveTransform(a.GetParamBool("transform", true));
            o.SetRecursiveColor(a.GetParamBool("color", true));
        },
        {{"transform"}, {"color"}});
}
