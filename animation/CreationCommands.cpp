/*
 * Builds the "add" and "add-rect" creation commands. Add picks a builder from the first kind
 * argument present and answers NotHandled when none is, leaving the command to a later group. Each
 * builder reads the current command's arguments through the animator, makes the widget and hands
 * it over: objects through RegisterScriptObject under "id", buttons through BindScriptButton and
 * AddBinding under "button", both of which put the widget into the current layer. The placement,
 * sound and binding helpers lie outside the anonymous namespace. RegisterCreationCommands enters
 * both commands, with their argument lists, into the Creation group that the dispatcher and the
 * checker read.
 */
#include "animation/CreationCommands.h"

#include <algorithm>
#include <memory>

#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptApplication.h"
#include "animation/ScriptImages.h"
#include "animation/ScriptLookup.h"
#include "animation/ScriptPlacement.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "menus/NumericalTextWidget.h"
#include "resources/Localization.h"
#include "resources/Parser.h"
#include "text/Font.h"
#include "widgets/ButtonWidget.h"

namespace {

// A label laid out with no wrap width wraps nowhere.
constexpr int kNoWrapping = 1073741824;
// A counter stands this far above its "y".
constexpr int kCounterRaise = 4;
constexpr int kFontLineSpacing = -1;

// --- buttons ---

std::unique_ptr<ButtonWidget> MakeButtonFromImages(Animator& animator, const std::string& label, int x, int y)
{
    // The constructor gets raw pointers only, so each shared image is also passed to HoldImage;
    // HoldImage's result for the disabled image becomes mDisabledImage.
    const std::shared_ptr<Image> up = FindImageToShow(animator, "image");
    const std::shared_ptr<Image> down = FindImageToShow(animator, "down-image");
    const std::shared_ptr<Image> over = FindImageToShow(animator, "over-image");
    auto button = std::make_unique<ButtonWidget>(label, x, y, up.get(), down.get(), over.get(), nullptr);
    for (const auto& image : {up, down, over})
        button->HoldImage(image);
    button->mDisabledImage = button->HoldImage(FindImageToShow(animator, "disabled-image"));
    return button;
}

// The label is the localised "text", or with "lookup" false the text
// itself. Null when the application makes no button of the "menu" type.
std::unique_ptr<ButtonWidget> MakeButton(Animator& animator, const std::string& type, int x, int y)
{
    const std::string text = animator.GetParamString("text");
    // Lookup applies only to non-empty text, so empty text is never localised. A "menu" button
    // comes from the application, and gets the raw text as its label when lookup is off.
    const bool lookup = animator.GetParamBool("lookup", true) && !text.empty();
    if (animator.HasParam("image"))
        return MakeButtonFromImages(animator, lookup ? LookupString(text) : text, x, y);
    if (type != "menu")
        return std::make_unique<ButtonWidget>(x, y, type, text, lookup);
    std::unique_ptr<ButtonWidget> button = CreateApplicationButton(x, y, text);
    if (button && !lookup)
        button->mLabel = text;
    return button;
}

// Each state given a font of its own shows it; a font that is not there
// leaves the state as it was.
void ApplyStateFonts(Animator& animator, ButtonWidget& button)
{
    const char* const kStateFonts[] = {"font", "font-over", "font-down", "font-disabled"};
    // The state index selects its font argument; an absent argument skips the state without a
    // lookup.
    for (int state = 0; state < ButtonWidget::kStateCount; ++state) {
        if (!animator.HasParam(kStateFonts[state]))
            continue;
        if (const std::shared_ptr<Font> font = FindFontToUse(animator, kStateFonts[state]))
            button.SetStateFont(state, font.get());
    }
}

// A button without a picture to size it by is as large as its label.
void SizeToLabel(ButtonWidget& button, int x)
{
    // Used only to measure: DrawTextWrapped returns the height and fills widest. The button is
    // then centred on x while keeping mY: x 100 and widest 60 give left 70.
    Graphics measuring(nullptr);
    measuring.SetFont(button.GetFont());
    int widest = 0;
    const int wrap = button.mWrapWidth > 0 ? button.mWrapWidth : kNoWrapping;
    const int height = measuring.DrawTextWrapped(button.mLabel, IntRect{0, 0, wrap, 0}, kFontLineSpacing, -1,
                                                 &widest);
    button.ResizeWidget(float(x - widest / 2), button.mY, widest, height);
}

void ApplyButtonOptions(Animator& animator, ButtonWidget& button)
{
    // Present arguments change these options; absent ones leave the button's current values, which
    // serve as defaults.
    if (animator.HasParam("check-pixels"))
        button.mAlphaHitTest = animator.GetParamBool("check-pixels", false);
    button.mLabelOffsetX = animator.GetParamInt("text-offset-x", button.mLabelOffsetX);
    button.mLabelOffsetY = animator.GetParamInt("text-offset-y", button.mLabelOffsetY);
    button.mWantsHandCursor = animator.GetParamBool("do-finger", button.mWantsHandCursor);
    ApplyButtonSounds(animator, button);
}

// Without a layer to fill, the command completes and creates nothing. A variable named after the
// type plus "-margin" overrides "width": for type "wide" with wide-margin 10 and a button 200
// wide, the wrap width is 180. Sizing to the label happens before placement and only when the
// button has neither an up nor an over image, so the alignment uses the label's size.
CommandOutcome AddButton(Animator& animator)
{
    if (FindLayerToFill(animator, "add") == nullptr)
        return CommandOutcome::Done;
    const std::string type = animator.GetParamString("type");
    const int x = animator.GetParamInt("x", 0);
    const int y = animator.GetParamInt("y", 0);
    std::unique_ptr<ButtonWidget> button = MakeButton(animator, type, x, y);
    if (!button)
        return CommandOutcome::Done;
    ApplyStateFonts(animator, *button);
    button->mWrapWidth = animator.GetParamInt("width", button->mWrapWidth);
    const std::string margin = type + "-margin";
    if (!type.empty() && animator.HasVariable(margin))
        button->mWrapWidth = button->mWidth - 2 * ParseIntText(animator.GetVariable(margin));
    if (button->mUpImage == nullptr && button->mOverImage == nullptr)
        SizeToLabel(*button, x);
    PlaceScriptButton(animator, *button, x, y);
    button->mZOrder = animator.GetParamInt("depth", button->mZOrder);
    ApplyButtonOptions(animator, *button);
    BindScriptButton(animator, std::move(button));
    return CommandOutcome::Done;
}

// --- image objects, rectangles and counters ---

// Puts the object at once where "align" and "valign" anchor it at the point.
void PlaceAnchored(Animator& animator, DynamicWidget& object, int x, int y)
{
    // The anchor shifts are subtracted from the point to give the top-left corner.
    const int left = x - HorizontalAnchorShift(animator.GetParamString("align"), object.mWidth);
    const int top = y - VerticalAnchorShift(animator.GetParamString("valign"), object.mHeight);
    object.MoveTo(float(left), float(top), kLeaveUnchanged, 0, 0, 0, false, 0, 0);
}

CommandOutcome AddImage(Animator& animator)
{
    if (FindLayerToFill(animator, "add") == nullptr)
        return CommandOutcome::Done;
    const int x = animator.GetParamInt("x", 0);
    const int y = animator.GetParamInt("y", 0);
    std::shared_ptr<Image> image = FindImageToShow(animator, "image");
    auto object = std::make_unique<DynamicWidget>(x, y, image.get(), animator.GetParamFloat("opacity", 1.0f));
    // The object receives a raw pointer, so it also keeps the shared image.
    object->KeepImage(std::move(image));
    object->mZOrder = animator.GetParamInt("depth", 0);
    object->mZ = animator.GetParamFloat("z", 0.0f);
    if (animator.HasParam("align") || animator.HasParam("valign"))
        PlaceAnchored(animator, *object, x, y);
    // The raw pointer goes to registration, which puts the object into the current layer.
    animator.RegisterScriptObject(animator.GetParamString("id"), object.release());
    return CommandOutcome::Done;
}

// Every pixel of the image the colour, exactly.
void Fill(Image& image, const Color& color)
{
    // A fill needs a pixel buffer; without one nothing is drawn. The pixel count is multiplied in
    // size_t so a large image does not overflow int.
    uint32_t* bits = image.GetBits();
    if (bits == nullptr)
        return;
    std::fill_n(bits, size_t(image.GetWidth()) * image.GetHeight(), Color::ToD3DColor(color));
    image.BitsChanged();
}

// Negative sizes become 0 before the size check, and a refused size ends the command with nothing
// added. When no image is made, the object is still added without one. Channels start from black,
// and the anchor shifts use the requested size.
CommandOutcome AddRect(Animator& animator, const AnimationCommand&, Widget*)
{
    Widget* layer = FindLayerToFill(animator, "add-rect");
    if (layer == nullptr)
        return CommandOutcome::Done;
    // A negative size is no rectangle at all.
    const int width = std::max(0, animator.GetParamInt("width", 0));
    const int height = std::max(0, animator.GetParamInt("height", 0));
    if (!IsScriptImageSizeAllowed(animator, width, height))
        return CommandOutcome::Done;
    std::unique_ptr<Image> image = NewScriptImage(*layer, width, height);
    if (image)
        Fill(*image, animator.GetParamColor(gColorBlack));
    const int x = animator.GetParamInt("x", 0) - HorizontalAnchorShift(animator.GetParamString("align"), width);
    const int y = animator.GetParamInt("y", 0) - VerticalAnchorShift(animator.GetParamString("valign"), height);
    auto object = std::make_unique<DynamicWidget>(x, y, image.get(), animator.GetParamFloat("opacity", 1.0f));
    object->AdoptImage(std::move(image));
    object->mZOrder = animator.GetParamInt("depth", 0);
    animator.RegisterScriptObject(animator.GetParamString("id"), object.release());
    return CommandOutcome::Done;
}

// "right" gives 1, "center" 0, and any other text -1.
int CounterJustification(const std::string& align)
{
    if (align == "right")
        return 1;
    return align == "center" ? 0 : -1;
}

CommandOutcome AddCounter(Animator& animator)
{
    if (FindLayerToFill(animator, "add") == nullptr)
        return CommandOutcome::Done;
    // An empty template is never looked up, and "lookup" false keeps the template as written.
    std::string format = animator.GetParamString("template");
    if (!format.empty() && animator.GetParamBool("lookup", true))
        format = LookupString(format);
    // The number is a value that game code registered, named by its handle.
    auto counter = std::make_unique<NumericalTextWidget>(
        animator.GetParamInt("x", 0), animator.GetParamInt("y", 0) - kCounterRaise,
        CounterJustification(animator.GetParamString("align")), animator.GetParamString("font"), format,
        Handle<int>::FromText(animator.GetParamString("integer")), animator.GetParamInt("speed", 1));
    counter->mZOrder = animator.GetParamInt("depth", 0);
    // The reference stays usable after release, since the widget lives on in the layer; "valign"
    // is applied after registration and lifts the counter by the shift for its height.
    NumericalTextWidget& placed = *counter;
    animator.RegisterScriptObject(animator.GetParamString("id"), counter.release());
    if (animator.HasParam("valign")) {
        const int up = VerticalAnchorShift(animator.GetParamString("valign"), placed.mHeight);
        placed.MoveTo(placed.mX, placed.mY - float(up), kLeaveUnchanged, 0, 0, 0, false, 0, 0);
    }
    return CommandOutcome::Done;
}

// One name, five kinds: the first kind argument present decides. Without
// any it is the arithmetic "add".
CommandOutcome Add(Animator& animator, const AnimationCommand&, Widget*)
{
    // The order decides: a command with both "button" and "image" makes an image button.
    if (animator.HasParam("button"))
        return AddButton(animator);
    if (animator.HasParam("image"))
        return AddImage(animator);
    if (animator.HasParam("text") || animator.HasParam("textbox")) {
        RunTextCommand(animator);
        return CommandOutcome::Done;
    }
    if (animator.HasParam("template"))
        return AddCounter(animator);
    // No kind argument is present, so a later group gets the command, such as the arithmetic
    // "add".
    return CommandOutcome::NotHandled;
}

} // namespace

// Without "align", or with "left", the left edge goes to x; with "right" the right edge does. Any
// other value keeps the current mX, which for a button sized to its label is centred on x.
void PlaceScriptButton(Animator& animator, ButtonWidget& button, int x, int y)
{
    const std::string align = animator.GetParamString("align");
    float left = button.mX;
    if (!animator.HasParam("align") || align == "left")
        left = float(x);
    else if (align == "right")
        left = float(x - button.mWidth);
    const int up = VerticalAnchorShift(animator.GetParamString("valign"), button.mHeight);
    button.MoveWidget(left, float(y - up));
}

void ApplyButtonSounds(Animator& animator, ButtonWidget& button)
{
    // An absent "sound" keeps the button's flag; the press and hover sounds change only when their
    // arguments are given.
    button.mSoundsOn = animator.GetParamBool("sound", button.mSoundsOn);
    if (animator.HasParam("sound-down"))
        button.mPressSound = FindSoundToPlay(animator, "sound-down");
    if (animator.HasParam("sound-over"))
        button.mHoverSound = FindSoundToPlay(animator, "sound-over");
}

ScriptBinding ReadButtonBinding(Animator& animator, ButtonWidget& button)
{
    ScriptBinding binding;
    binding.mButton = button.GetHandle();
    binding.mName = animator.GetParamString("button");
    binding.mHoverScript = animator.GetParamString("hover");
    binding.mLeaveScript = animator.GetParamString("leave");
    struct Kind {
        const char* mArgument;
        BindingKind mKind;
    };
    // Only the first non-empty argument of launch, call and action, in that order, sets the kind
    // and target; with none, both stay as ScriptBinding sets them.
    for (const Kind kind : {Kind{"launch", BindingKind::Launch}, Kind{"call", BindingKind::Call},
                            Kind{"action", BindingKind::Action}}) {
        const std::string target = animator.GetParamString(kind.mArgument);
        if (!target.empty()) {
            binding.mKind = kind.mKind;
            binding.mTarget = target;
            break;
        }
    }
    binding.mParameter = animator.GetParamString("parameter");
    binding.mObject = ObjectHandle::FromText(animator.GetParamString("object"));
    return binding;
}

ButtonWidget* BindScriptButton(Animator& animator, std::unique_ptr<ButtonWidget> button)
{
    ScriptBinding binding = ReadButtonBinding(animator, *button);
    // With a down image the label shifts 1 pixel when pressed, and depress defaults to true, so
    // the binding runs on the click. Without one there is no shift, the up image serves as the
    // down image, and depress defaults to false, so it runs on the press.
    const bool pressedImage = button->mDownImage != nullptr;
    button->mLabelDownShiftX = button->mLabelDownShiftY = pressedImage ? 1 : 0;
    button->mImageDownShift = animator.GetParamInt("down-button-offset", 1);
    binding.mDepress = animator.GetParamBool("depress", pressedImage);
    if (!pressedImage)
        button->mDownImage = button->mUpImage;
    // The binding puts the button in the layer, which owns it from then on.
    animator.AddBinding(binding);
    return button.release();
}

// The binding and sound arguments a script button reads, appended to the "add" list.
ArgumentList ScriptButtonArguments()
{
    return {{"button", ArgumentKind::NewObject},
            {"sound"},
            {"sound-down"},
            {"sound-over"},
            {"hover", ArgumentKind::Script},
            {"leave", ArgumentKind::Script},
            {"launch", ArgumentKind::Script},
            {"call", ArgumentKind::Script},
            {"action"},
            {"parameter"},
            {"object"}};
}

// "add" takes the placement, button, object, text, counter and binding arguments; "add-rect" takes
// the placement, size, colour, opacity and "id".
void RegisterCreationCommands(AnimatorCommands& commands)
{
    const ArgumentSpec newObject{"id", ArgumentKind::NewObject};
    const ArgumentList placement = {{"x"}, {"y"}, {"align"}, {"valign"}, {"depth"}};
    ArgumentList add = placement;
    add.insert(add.end(),
               {// buttons
                {"type"},
                {"image"},
                {"over-image"},
                {"down-image"},
                {"disabled-image"},
                {"text"},
                {"font"},
                {"font-over"},
                {"font-down"},
                {"font-disabled"},
                {"lookup"},
                {"width"},
                {"check-pixels"},
                {"text-offset-x"},
                {"text-offset-y"},
                {"do-finger"},
                {"down-button-offset"},
                {"depress"},
                // images, texts and counters
                newObject,
                {"opacity"},
                {"z"},
                {"textbox"},
                {"height"},
                {"force-width"},
                {"justification"},
                {"text-dy"},
                {"padding-bottom"},
                {"red"},
                {"green"},
                {"blue"},
                {"alpha"},
                {"to", ArgumentKind::Object},
                {"template"},
                {"integer"},
                {"speed"}});
    const ArgumentList button = ScriptButtonArguments();
    add.insert(add.end(), button.begin(), button.end());
    commands.Register(DispatchGroup::Creation, "add", Add, add);
    ArgumentList rect = placement;
    rect.insert(rect.end(),
                {{"width"}, {"height"}, {"red"}, {"green"}, {"blue"}, {"alpha"}, {"opacity"}, newObject});
    commands.Register(DispatchGroup::Creation, "add-rect", AddRect, rect);
}
