#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/DynamicWidget.h"
#include "app/ObjectRegistry.h"
#include "simulation/GridTransform.h"

class FoodStall;
class GridItem;

// The sign over a food stall's front showing the goods it makes, each with
// its live stock. It stands centred over the cells in front of the stall, one
// cell per good, on the wide sign when there are several.
class Signboard : public DynamicWidget {
public:
    // The names are the stall level's outputs when the sign is made.
    Signboard(FoodStall& stall, const std::vector<std::string>& outputNames);

    const std::vector<std::string>& GetOutputNames() const { return mOutputNames; }
    // The points the goods are drawn around, in the sign's own pixels.
    std::vector<ScreenPoint> GoodPoints() const;
    // The sign, each good's picture and the stall's stock of it; a sign with
    // no goods draws nothing.
    void Draw(Graphics* g) override;

private:
    void DrawIcon(Graphics* g, Image* icon, ScreenPoint at) const;

    Handle<GridItem> mStall;
    std::vector<std::string> mOutputNames;
    std::shared_ptr<Image> mPicture;
    std::vector<std::shared_ptr<Image>> mIcons;
};
