#pragma once

#include <memory>
#include <string>

#include "simulation/GridItem.h"

class Image;

// An empty building site: a plot takes a stall, a small plot a trash can.
// The grid makes them for the layout's plot cells and puts them back
// whenever the stall or can on the cell goes. They are clicked where their
// base image ("plot_base", "smallplot_base") is opaque.
class BuildingSite : public GridItem {
public:
    // By the base image's alpha at the point, taken relative to the
    // picture's top-left corner; nothing is hit without a base image.
    bool Contains(float x, float y) override;
    using GridItem::Contains;
    bool CanBeDemolished() const override { return false; }

protected:
    BuildingSite(const std::string& name, const std::string& panelScriptName, bool small, const char* baseImageName,
                 int cellX, int cellY);
    // The picture named prefix + the level background's name when the image
    // table has one, else the plain fallback name: each background can have
    // its own plot picture.
    void MakePicture(const char* prefix, const char* fallbackName);
    // The self sprite on the cell's screen point, the approach cell that many
    // rows below, and the worker mark at the given offset constants.
    void PlaceOnField(int approachRows, const char* markXName, const char* markYName);

private:
    std::shared_ptr<Image> mBaseImage;
};

class Plot : public BuildingSite {
public:
    Plot(int cellX, int cellY);

    void AttachedToManager(WidgetManager* manager) override;
};

class SmallPlot : public BuildingSite {
public:
    SmallPlot(int cellX, int cellY);

    void AttachedToManager(WidgetManager* manager) override;
    void FillInfo(Animator& panel) override;
    int GetDepthKey() override;
};
