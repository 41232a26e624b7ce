/*
 * Draws a button's optional icon centred over its face and gives unavailable buttons a greyed
 * look. One grey copy of each icon is shared through the panel's GreyIcons map.
 */
#include "game/toolbar/ToolbarButton.h"

#include "app/GameApp.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "graphics/ImageCopy.h"
#include "resources/ImageTable.h"

namespace {

const char* const kStateSuffixes[ButtonWidget::kStateCount] = {"Up", "Over", "Down", "Disabled"};

std::shared_ptr<Image> GreyCopyOf(const std::shared_ptr<Image>& icon, GreyIcons& greyIcons)
{
    // operator[] adds an empty entry the first time an icon is seen, so the grey copy is made only
    // once and later buttons with the same icon reuse it.
    std::shared_ptr<Image>& grey = greyIcons[icon];
    if (!grey) {
        grey = CopyImage(*icon);
        GameApp::MakeGrayscale(*grey);
    }
    return grey;
}

} // namespace

ToolbarButton::ToolbarButton(const std::string& label, int x, int y, std::shared_ptr<Image> image)
    : ButtonWidget(label, x, y, image.get(), nullptr, nullptr, nullptr)
{
    HoldImage(std::move(image));
}

ToolbarButton::ToolbarButton(int x, int y, const std::string& imageBaseName, const std::string& label, bool localize)
    : ButtonWidget(x, y, imageBaseName, label, localize)
{
}

void ToolbarButton::Draw(Graphics* g)
{
    ButtonWidget::Draw(g);
    if (mIcon)
        g->DrawImage(mIcon.get(), (mWidth - mIcon->GetWidth()) / 2, (mHeight - mIcon->GetHeight()) / 2);
}

void ToolbarButton::SetDisabledLook(GreyIcons& greyIcons)
{
    // Only a button without a disabled image of its own gets all four "DisabledItemButton" images,
    // replacing its other state images too.
    if (mDisabledImage == nullptr) {
        Image** states[kStateCount] = {&mUpImage, &mOverImage, &mDownImage, &mDisabledImage};
        for (int state = 0; state < kStateCount; ++state)
            *states[state] = HoldImage(LookupImage(std::string("DisabledItemButton") + kStateSuffixes[state]));
    }
    if (mIcon)
        mIcon = GreyCopyOf(mIcon, greyIcons);
}
