// "analyze": what an object, a script button, an image or a laid-out text
// measures, written into the variables its arguments name. The names are
// the argument texts as written; which arguments are present decides what
// is measured.
#include <cmath>
#include <cstdlib>
#include <string>

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ObjectStateCommands.h"
#include "animation/ScriptLookup.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "text/Font.h"
#include "widgets/ButtonWidget.h"

namespace {

// Prefix of the arguments that ask for an opacity wave's phase; the digits after it pick the wave,
// so "opacity-timer-2" reads wave index 2.
constexpr char kOpacityTimer[] = "opacity-timer-";
// The wrap width of a measured text given none.
constexpr int kDefaultMaxWidth = 10000;

// Writes into the variable that the argument names, when it is present.
class Results {
public:
    // Reads the parameters of the command the animator is running, so it is only meaningful inside
    // a handler for that command.
    explicit Results(Animator& animator) : mAnimator(animator) {}

    // The variable written is the one whose name is the argument's value, not the argument name
    // itself: with x="px" the object's x goes into the variable "px". An argument the command does
    // not carry is skipped, so a script gets only the measures it names.
    template <typename Value>
    void Put(const char* argument, Value value) const
    {
        if (mAnimator.HasParam(argument))
            mAnimator.SetVariable(mAnimator.GetParam(argument), value);
    }
    // The typed wrappers fix the value type handed to SetVariable, so an int stays whole and a
    // float stays a float.
    void PutFloat(const char* argument, float value) const { Put(argument, value); }
    void PutWhole(const char* argument, int value) const { Put(argument, value); }
    void PutText(const char* argument, const std::string& value) const { Put(argument, value); }
    // Where a widget is: its corner, far edges, centre and size.
    void PutRectangle(const Widget& widget) const
    {
        PutFloat("x", widget.mX);
        PutFloat("y", widget.mY);
        // The far edges and centre come from the corner plus the size: x 10 and width 40 give
        // right 50 and center-x 30.
        PutFloat("right", widget.mX + float(widget.mWidth));
        PutFloat("bottom", widget.mY + float(widget.mHeight));
        PutFloat("center-x", widget.mX + float(widget.mWidth) * 0.5f);
        PutFloat("center-y", widget.mY + float(widget.mHeight) * 0.5f);
        PutWhole("width", widget.mWidth);
        PutWhole("height", widget.mHeight);
    }
    // The image's cel grid; all 0 without an image.
    void PutCelGrid(const Image* image) const
    {
        PutWhole("cols", image ? image->GetColumns() : 0);
        PutWhole("rows", image ? image->GetRows() : 0);
        // The frame count is the whole grid, so 4 columns by 3 rows gives 12.
        PutWhole("frames", image ? image->GetColumns() * image->GetRows() : 0);
    }

private:
    Animator& mAnimator;
};

void PutOpacityTimers(Animator& animator, const Results& results, const DynamicWidget& object)
{
    const AnimationCommand* command = animator.GetCurrentCommand();
    // In name order, as the arguments are kept.
    for (const auto& [argument, value] : command->mArguments) {
        // rfind with position 0 only matches at the start, so this keeps just the arguments that
        // begin with the prefix.
        if (argument.rfind(kOpacityTimer, 0) != 0)
            continue;
        // sizeof counts the prefix's terminating NUL, hence the minus one, so parsing starts at
        // the first character after the dash. strtoul reads leading digits only, so a suffix with
        // no digits parses as 0 and reads wave 0.
        const std::size_t index = std::strtoul(argument.c_str() + sizeof kOpacityTimer - 1, nullptr, 10);
        // A wave the object does not have has no phase to tell.
        if (index < object.mOpacityWaves.size())
            results.PutFloat(argument.c_str(), float(object.mOpacityWaves[index].mPhase));
    }
}

// Reached only through the Object group, so the target is the live object that "id" named. Any
// other kind of widget gives NotHandled, and dispatch then offers the command to the Widget group
// for the same target.
CommandOutcome AnalyzeObject(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* object = dynamic_cast<DynamicWidget*>(target);
    if (object == nullptr)
        return CommandOutcome::NotHandled;
    const Results results(animator);
    results.PutRectangle(*object);
    results.PutFloat("z", object->mZ);
    results.PutFloat("opacity", object->mOpacity);
    results.PutFloat("angle", object->mAngle);
    results.PutWhole("frame", object->mFrames.mFrame);
    results.PutFloat("frame-rate", object->mFrames.mRate);
    results.PutFloat("frame-timer", object->mFrames.mTimer);
    results.PutText("image", object->mImage ? object->mImage->GetName() : std::string());
    results.PutCelGrid(object->mImage);
    results.PutFloat("scale-x", object->mScaleX);
    results.PutFloat("scale-y", object->mScaleY);
    // A mirror factor of 1 means unflipped; any other value is reported as flipped (1).
    results.PutWhole("flip-x", object->mMirrorX != 1 ? 1 : 0);
    results.PutWhole("flip-y", object->mMirrorY != 1 ? 1 : 0);
    results.PutFloat("dx", object->mVelocityX);
    results.PutFloat("dy", object->mVelocityY);
    results.PutFloat("dz", object->mVelocityZ);
    // Speed is the length of the velocity vector: dx 3, dy 4, dz 0 gives 5.
    results.PutFloat("speed", std::sqrt(object->mVelocityX * object->mVelocityX +
                                        object->mVelocityY * object->mVelocityY +
                                        object->mVelocityZ * object->mVelocityZ));
    results.PutFloat("ddx", object->mAccelX);
    results.PutFloat("ddy", object->mAccelY);
    results.PutFloat("ddz", object->mAccelZ);
    results.PutWhole("changing", object->IsAnimating() ? 1 : 0);
    // The displacement is computed only when the command asks for either offset.
    if (animator.HasParam("offset-x") || animator.HasParam("offset-y")) {
        const FloatPoint offset = object->GetDisplacement();
        results.PutFloat("offset-x", offset.mX);
        results.PutFloat("offset-y", offset.mY);
    }
    PutOpacityTimers(animator, results, *object);
    return CommandOutcome::Done;
}

// Reached through the Button group, with the target that the "button" argument found among the
// bound buttons.
CommandOutcome AnalyzeButton(Animator& animator, const AnimationCommand&, Widget* target)
{
    auto* button = dynamic_cast<ButtonWidget*>(target);
    if (button == nullptr)
        return CommandOutcome::NotHandled;
    const Results results(animator);
    results.PutRectangle(*button);
    // A state the button has no picture for writes nothing.
    const auto putName = [&](const char* argument, const Image* image) {
        if (image != nullptr)
            results.PutText(argument, image->GetName());
    };
    putName("up-image", button->mUpImage);
    putName("down-image", button->mDownImage);
    putName("over-image", button->mOverImage);
    putName("disabled-image", button->mDisabledImage);
    return CommandOutcome::Done;
}

// An image or a text measured without a target; a name that finds nothing
// measures 0.
CommandOutcome AnalyzeAsset(Animator& animator, const AnimationCommand&, Widget*)
{
    // No target: this is the General group's handler. With both "image" and "font" present, only
    // the image is measured.
    const Results results(animator);
    if (animator.HasParam("image")) {
        // An image name that finds nothing gives a null pointer, and every measure below is then
        // 0.
        const std::shared_ptr<Image> image = FindImageToShow(animator, "image");
        results.PutWhole("width", image ? image->GetCelWidth() : 0);
        results.PutWhole("height", image ? image->GetCelHeight() : 0);
        results.PutCelGrid(image.get());
        return CommandOutcome::Done;
    }
    // Neither argument: NotHandled lets dispatch offer the command to the layer's Widget group.
    if (!animator.HasParam("font"))
        return CommandOutcome::NotHandled;
    const std::shared_ptr<Font> font = FindFontToUse(animator, "font");
    // The Graphics has no target and is used only for laying out text: its returned height and its
    // widest line are the measures.
    Graphics measuring(nullptr);
    measuring.SetFont(font.get());
    int widest = 0;
    // The rectangle's width is the wrap width: "maxwidth", or 10000 when it is absent. Height is
    // the return value, and the widest line comes back through the pointer.
    const int height = measuring.DrawTextWrapped(
        FindTextToShow(animator, "text"), IntRect{0, 0, animator.GetParamInt("maxwidth", kDefaultMaxWidth), 0}, -1, -1,
        &widest);
    results.PutWhole("width", widest);
    results.PutWhole("height", height);
    // Ascent is 0 when the font lookup finds nothing.
    results.PutWhole("ascent", font ? font->GetAscent() : 0);
    return CommandOutcome::Done;
}

} // namespace

// Registers "analyze" under three groups, so dispatch picks the form by what the command names: an
// object through "id", a button through "button", or an image or text with no target.
void RegisterAnalysisCommands(AnimatorCommands& commands)
{
    // An argument of kind Variable names a variable to be written, not a value to be read.
    const auto result = [](const char* name) { return ArgumentSpec{name, ArgumentKind::Variable}; };
    // The rectangle measures are shared by the object and button forms, and each form appends its
    // own target argument and extra results to a copy of them.
    const ArgumentList rectangle = {result("x"),        result("y"),        result("right"), result("bottom"),
                                    result("center-x"), result("center-y"), result("width"), result("height")};
    ArgumentList object = rectangle;
    object.insert(object.end(), {{"id", ArgumentKind::Object},
                                 result("z"),
                                 result("opacity"),
                                 result("angle"),
                                 result("frame"),
                                 result("frame-rate"),
                                 result("frame-timer"),
                                 result("image"),
                                 result("cols"),
                                 result("rows"),
                                 result("frames"),
                                 result("scale-x"),
                                 result("scale-y"),
                                 result("flip-x"),
                                 result("flip-y"),
                                 result("dx"),
                                 result("dy"),
                                 result("dz"),
                                 result("speed"),
                                 result("ddx"),
                                 result("ddy"),
                                 result("ddz"),
                                 result("changing"),
                                 result("offset-x"),
                                 result("offset-y"),
                                 result("opacity-timer-*")});
    commands.Register(DispatchGroup::Object, "analyze", AnalyzeObject, object);
    ArgumentList button = rectangle;
    button.insert(button.end(), {{"button", ArgumentKind::Button},
                                 result("up-image"),
                                 result("down-image"),
                                 result("over-image"),
                                 result("disabled-image")});
    commands.Register(DispatchGroup::Button, "analyze", AnalyzeButton, button);
    commands.Register(DispatchGroup::General, "analyze", AnalyzeAsset,
                      {result("width"),
                       result("height"),
                       result("cols"),
                       result("rows"),
                       result("frames"),
                       result("ascent"),
                       {"font"},
                       {"text"},
                       {"lookup"},
                       {"maxwidth"}});
}
