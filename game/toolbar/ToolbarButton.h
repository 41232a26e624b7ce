#pragma once

#include <map>
#include <memory>
#include <string>

#include "widgets/ButtonWidget.h"

class Image;

// Grey copies of icons by the icon, made once per panel and shared by its
// buttons.
using GreyIcons = std::map<std::shared_ptr<Image>, std::shared_ptr<Image>>;

// A button that a toolbar or panel script makes, with an optional icon
// drawn centred over its face.
class ToolbarButton : public ButtonWidget {
public:
    // Shows the one image with the label as given.
    ToolbarButton(const std::string& label, int x, int y, std::shared_ptr<Image> image);
    // The four state images of the base name; with localize the label is a
    // text key.
    ToolbarButton(int x, int y, const std::string& imageBaseName, const std::string& label, bool localize);

    void Draw(Graphics* g) override;

    void SetIcon(std::shared_ptr<Image> icon) { mIcon = std::move(icon); }
    Image* GetIcon() const { return mIcon.get(); }
    // The greyed look of an unavailable button: the "DisabledItemButton"
    // images when it has no disabled-state image of its own, and the grey
    // copy of its icon. Enabling or disabling is left alone.
    void SetDisabledLook(GreyIcons& greyIcons);

private:
    std::shared_ptr<Image> mIcon;
};
