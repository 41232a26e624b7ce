/*
 * Shows a looked-up image centred on its origin, keeps the image alive, and can loop it through
 * all its cels.
 */
#include "simulation/ItemIcon.h"

#include "graphics/Image.h"
#include "resources/ImageTable.h"

namespace {

int CelWidthOf(const Image* image)
{
    return image != nullptr ? image->GetCelWidth() : 0;
}

} // namespace

ItemIcon::ItemIcon(const std::string& imageName) : DynamicWidget(0, 0, nullptr, 1.0f)
{
    mPicture = LookupImage(imageName);
    SetImageCentered(mPicture.get());
}

void ItemIcon::Flicker(float rate)
{
    // With no image, one cel is counted, so the loop stays on frame 0.
    const int cels = mImage != nullptr ? mImage->GetRows() * mImage->GetColumns() : 1;
    PlayFrames(rate, 0, 1, 0, cels - 1, 0);
}

int ItemIcon::GetCelWidth() const
{
    return CelWidthOf(mImage);
}
