#pragma once

#include <memory>
#include <string>

#include "animation/DynamicWidget.h"

// A picture an item hangs on its front: a warning sign, a ribbon. It holds
// its image, so the catalogue cannot free it while it shows.
class ItemIcon : public DynamicWidget {
public:
    // Sized to one cel of the image; the owner places it.
    explicit ItemIcon(const std::string& imageName);

    // Loops over every frame of the image, rate update steps per frame.
    void Flicker(float rate);
    int GetCelWidth() const;

private:
    std::shared_ptr<Image> mPicture;
};
