// "add" with "text" or "textbox": words as a picture of their own, or
// painted into an object's image.
#include <memory>

#include "animation/Animator.h"
#include "animation/CreationCommands.h"
#include "animation/DynamicWidget.h"
#include "animation/ScriptImages.h"
#include "animation/ScriptLookup.h"
#include "animation/ScriptPlacement.h"
#include "animation/ScriptProblems.h"
#include "animation/TextPicture.h"
#include "app/StringUtils.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"

namespace {

TextPicture::Spec SpecOf(const Animator& animator, std::string text, Font* font)
{
    TextPicture::Spec spec;
    spec.mText = std::move(text);
    spec.mFont = font;
    spec.mBoxName = animator.GetParamString("textbox");
    if (animator.HasParam("width"))
        spec.mWidth = animator.GetParamInt("width");
    spec.mHeight = animator.GetParamInt("height", 0);
    spec.mForceWidth = animator.GetParamBool("force-width", false);
    spec.mJustification = AlignmentCode(animator.GetParamString("justification"));
    spec.mAlign = AlignmentCode(animator.GetParamString("align"));
    spec.mValign = AlignmentCode(animator.GetParamString("valign"));
    spec.mX = animator.GetParamInt("x", 0);
    spec.mY = animator.GetParamInt("y", 0);
    spec.mTextDy = animator.GetParamInt("text-dy", 0);
    spec.mPaddingBottom = animator.GetParamInt("padding-bottom", 0);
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
    if (layer == nullptr)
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
    const TextPicture picture(SpecOf(animator, std::move(text), font.get()));
    const Color color = animator.GetParamColor(gColorWhite);
    if (animator.HasParam("to"))
        PaintInto(animator, picture, color);
    else
        AddPictureObject(animator, picture, color);
}
