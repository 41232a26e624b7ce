/*
 * Implements "set" and "change" on a DynamicWidget's float properties. Both first resolve the
 * named properties to pointers into the object. Each pointer is then paired, by position, with a
 * number from the value, offset, start or end list through NumberAt. "set" writes at once and
 * flags the object for redraw and, when needed, transform rebuilding. "change" collects each
 * property's start and end into a TweenRecord and hands it to the object with AddTween.
 */
#include "animation/PropertyCommands.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/MotionRecords.h"
#include "animation/ScriptNumbers.h"

namespace {

// The duration of a "change" without "time", in update steps.
constexpr float kDefaultChangeTime = 50.0f;

// The properties a command names, in its order; a name that is no property
// keeps its place (so its numbers are paired and dropped) as null.
struct NamedProperties {
    // Pointers into the object itself, usable only while that object exists.
    std::vector<float*> mFields;
    // Set when any named property feeds the object's transform, so that the transform and its
    // inverse are rebuilt.
    bool mTransformChanged = false;
};

NamedProperties ResolveProperties(const Animator& animator, DynamicWidget& object)
{
    NamedProperties properties;
    for (const std::string& name : animator.GetParamList("property", true)) {
        bool transform = false;
        properties.mFields.push_back(object.GetPropertyPtr(name, &transform));
        properties.mTransformChanged = properties.mTransformChanged || transform;
    }
    return properties;
}

// The number paired with the property at the index: a list shorter than the
// properties lends its last number to the rest; an empty list gives none.
float NumberAt(const std::vector<float>& numbers, std::size_t index, float none)
{
    // Example with numbers {1, 2}: index 0 gives 1, index 1 gives 2, and index 4 gives 2. An empty
    // list gives the fallback passed in.
    if (numbers.empty())
        return none;
    return numbers[std::min(index, numbers.size() - 1)];
}

CommandOutcome Set(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    // A target that is not a DynamicWidget is reported as NotHandled rather than Done.
    if (object == nullptr)
        return CommandOutcome::NotHandled;
    const NamedProperties properties = ResolveProperties(animator, *object);
    const std::vector<float> values = GetParamNumberList(animator, "value");
    const std::vector<float> offsets = GetParamNumberList(animator, "offset");
    for (std::size_t i = 0; i < properties.mFields.size(); ++i) {
        float* field = properties.mFields[i];
        if (field == nullptr)
            continue;
        *field = values.empty() ? *field + NumberAt(offsets, i, 0.0f) : NumberAt(values, i, 0.0f);
    }
    // The object is marked dirty even when no named property resolved.
    object->MarkDirty();
    if (properties.mTransformChanged)
        object->mTransformDirty = object->mInverseDirty = true;
    return CommandOutcome::Done;
}

CommandOutcome Change(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    if (object == nullptr)
        return CommandOutcome::NotHandled;
    const NamedProperties properties = ResolveProperties(animator, *object);
    const std::vector<float> starts = GetParamNumberList(animator, "start");
    const std::vector<float> ends = GetParamNumberList(animator, "end");
    const std::vector<float> offsets = GetParamNumberList(animator, "offset");
    std::vector<PropertyRange> ranges;
    for (std::size_t i = 0; i < properties.mFields.size(); ++i) {
        float* field = properties.mFields[i];
        if (field == nullptr)
            continue;
        // A start jumps the property there at once.
        if (!starts.empty())
            *field = NumberAt(starts, i, 0.0f);
        // With neither an end nor an offset, the end equals the current value, so that property
        // holds still through the tween.
        const float end = ends.empty() ? *field + NumberAt(offsets, i, 0.0f) : NumberAt(ends, i, 0.0f);
        // The range starts from the property's value after any jump made by "start".
        ranges.push_back(PropertyRange{field, *field, end});
    }
    // The tween is added even when no property resolved. Its length defaults to kDefaultChangeTime
    // when "time" is absent.
    object->AddTween(std::make_unique<TweenRecord>(animator.ParseEasing(animator.GetParamString("curve")), object,
                                                   animator.GetParamFloat("time", kDefaultChangeTime),
                                                   std::move(ranges), properties.mTransformChanged));
    return CommandOutcome::Done;
}

} // namespace

void RegisterPropertyCommands(AnimatorCommands& commands)
{
    const ArgumentSpec object{"id", ArgumentKind::Object};
    const ArgumentSpec properties{"property", ArgumentKind::Properties};
    commands.Register(DispatchGroup::Object, "set", Set,
                      {object, properties, {"value", ArgumentKind::NumberList}, {"offset", ArgumentKind::NumberList}});
    commands.Register(DispatchGroup::Object, "change", Change,
                      {object,
                       properties,
                       {"start", ArgumentKind::NumberList},
                       {"end", ArgumentKind::NumberList},
                       {"offset", ArgumentKind::NumberList},
                       {"curve", ArgumentKind::Curve},
                       {"time"},
                       // The curve's own constants.
                       {"base"},
                       {"period"},
                       {"fraction"},
                       {"accel"}});
}
