// "add" with "text" or "textbox": words as a picture of their own, or
// painted into an object's image.
#include <memory>
#include <optional>

#include "animation/Animator.h"
#include "animation/CreationCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptImages.h"
#include "animation/ScriptLookup.h"
#include "animation/ScriptNumbers.h"
#include "animation/ScriptPlacement.h"
#include "animation/ScriptProblems.h"
#include "animation/TextPicture.h"
#include "app/StringUtils.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace {

// A length of the picture's layout, within what a picture may measure, so
// the sums of the layout stay counts; none, reported, when it is not.
std::optional<int> LayoutLength(const Animator& animator, const char* argument)
{
    return GetParamIntWithin(animator, argument, 0, -kMaxScriptImageSide, kMaxScriptImageSide);
}

// None, reported, when a length of the layout is out of range.
std::optional<TextPicture::Spec> SpecOf(const Animator& animator, std::string text, Font* font)
{
    TextPicture::Spec spec;
    const std::optional<int> width = LayoutLength(animator, "width");
    const std::optional<int> height = width ? LayoutLength(animator, "height") : std::nullopt;
    const std::optional<int> textDy = height ? LayoutLength(animator, "text-dy") : std::nullopt;
    const std::optional<int> paddingBottom = textDy ? LayoutLength(animator, "padding-bottom") : std::nullopt;
    if (!paddingBottom)
        return std::nullopt;
    spec.mText = std::move(text);
    spec.mFont = font;
    spec.mBoxName = animator.GetParamString("textbox");
    if (animator.HasParam("width"))
        spec.mWidth = *width;
    spec.mHeight = *height;
    spec.mForceWidth = animator.GetParamBool("force-width", false);
    spec.mJustification = AlignmentCode(animator.GetParamString("justification"));
    spec.mAlign = AlignmentCode(animator.GetParamString("align"));
    spec.mValign = AlignmentCode(animator.GetParamString("valign"));
    spec.mX = animator.GetParamInt("x", 0);
    spec.mY = animator.GetParamInt("y", 0);
    spec.mTextDy = *textDy;
    spec.mPaddingBottom = *paddingBottom;
    return spec;
}

void ReportNoTarget(Animator& animator)
{
    const ScriptRef& script = animator.GetCurrentScript();
    ReportScriptProblem(StrFormat("Text in script \"%s\" painted into no object: \"%s\" is none with an image",
                                  script ? script->mName.c_str() : "", animator.GetParamString("to").c_str()));
}

// Paints the picture where the current layer's point lies on screen, into
// the target's own image; the alpha is scaled by "opacity".
void PaintInto(Animator& animator, const TextPicture& picture, Color color)
{
    DynamicWidget* target = animator.GetParamObject("to");
    Image* image = target ? OwnImageOf(*target) : nullptr;
    if (image == nullptr) {
        ReportNoTarget(animator);
        return;
    }
    target->MarkDirty();
    color.mAlpha = static_cast<int>(color.mAlpha * animator.GetParamFloat("opacity", 1.0f));
    const Widget* layer = animator.GetLayer();
    const FloatPoint layerCorner = layer ? layer->GetAbsolutePosition() : FloatPoint{};
    const FloatPoint targetCorner = target->GetAbsolutePosition();
    Graphics g(image);
    g.SetColor(color);
    g.Translate(float(picture.GetX()) + layerCorner.mX - targetCorner.mX,
                float(picture.GetY()) + layerCorner.mY - targetCorner.mY);
    picture.Draw(g);
}

void AddPictureObject(Animator& animator, const TextPicture& picture, const Color& color)
{
    Widget* layer = FindLayerToFill(animator, "add");
    if (layer == nullptr || !IsScriptImageSizeAllowed(animator, picture.GetWidth(), picture.GetHeight()))
        return;
    std::unique_ptr<Image> image = NewScriptImage(*layer, picture.GetWidth(), picture.GetHeight());
    if (image) {
        Graphics g(image.get());
        g.SetColor(color);
        picture.Draw(g);
    }
    auto object = std::make_unique<DynamicWidget>(picture.GetX(), picture.GetY(), image.get(),
                                                  animator.GetParamFloat("opacity", 1.0f));
    object->AdoptImage(std::move(image));
    object->mZOrder = animator.GetParamInt("depth", 0);
    object->mZ = animator.GetParamFloat("z", 0.0f);
    animator.RegisterScriptObject(animator.GetParamString("id"), object.release());
}

} // namespace

void RunTextCommand(Animator& animator)
{
    std::string text = FindTextToShow(animator, "text");
    std::shared_ptr<Font> font;
    // Words with no font to show them in make nothing.
    if (!text.empty() && !(font = FindFontToUse(animator, "font")))
        return;
    std::optional<TextPicture::Spec> spec = SpecOf(animator, std::move(text), font.get());
    if (!spec)
        return;
    const TextPicture picture(std::move(*spec));
    const Color color = animator.GetParamColor(gColorWhite);
    if (animator.HasParam("to"))
        PaintInto(animator, picture, color);
    else
        AddPictureObject(animator, picture, color);
}
