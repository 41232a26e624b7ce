/*
 * Gives script commands their pictures. The size check reports and refuses a side past the bound.
 * A new image comes from the renderer of the widget's application. An object that shows a shared
 * image gets a copy before anything paints into it.
 */
#include "animation/ScriptImages.h"

#include "animation/DynamicWidget.h"
#include "animation/ScriptProblems.h"
#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "graphics/Image.h"
#include "graphics/ImageCopy.h"

bool IsScriptImageSizeAllowed(const Animator& animator, int width, int height)
{
    // Sides of zero or less pass this check; NewScriptImage then gives null for them.
    if (width <= kMaxScriptImageSide && height <= kMaxScriptImageSide)
        return true;
    ReportScriptProblem(StrFormat("Picture of %d x %d pixels is too large, command skipped ", width, height) +
                        DescribeScriptPlace(animator));
    return false;
}

std::unique_ptr<Image> NewScriptImage(const Widget& where, int width, int height)
{
    ZanduAppBase* application = where.GetApplication();
    if (application == nullptr || application->mRenderer == nullptr || width <= 0 || height <= 0)
        return nullptr;
    auto image = std::make_unique<Image>(*application->mRenderer);
    image->Create(width, height);
    return image;
}

Image* OwnImageOf(DynamicWidget& object)
{
    if (object.mImage == nullptr)
        return nullptr;
    if (!object.mOwnsImage)
        object.AdoptImage(CopyImage(*object.mImage));
    return object.mImage;
}
