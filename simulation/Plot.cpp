/*
 * Makes the two kinds of empty building site. A shared base puts the item on its cell and sets its
 * z order. It picks a picture for the level's background and hit-tests clicks against the alpha of
 * the base image. Plot and SmallPlot differ only in their names, the number of approach rows and
 * the worker-mark constants. On attach, each one makes its picture, then lets GridItem attach,
 * then places itself on the field. The small plot also adds a trash-can flag to its panel and uses
 * its own depth key.
 */
#include "simulation/Plot.h"

#include <cmath>

#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/TrashCan.h"
#include "simulation/WorkerIndicator.h"

BuildingSite::BuildingSite(const std::string& name, const std::string& panelScriptName, bool small,
                           const char* baseImageName, int cellX, int cellY)
    : GridItem(name, panelScriptName, small), mBaseImage(LookupImage(baseImageName))
{
    SetCell({cellX, cellY});
    // The z order sits just past the key of the cell one row up: a site at (5, 8) takes the key of
    // (5, 7) plus one.
    mZOrder = GetCellKey(cellX, cellY - 1, true) + 1;
}

bool BuildingSite::Contains(float x, float y)
{
    Image* base = mBaseImage.get();
    // With no base image or no pixel data, no point hits the site.
    const uint32_t* bits = base != nullptr ? base->GetBits() : nullptr;
    if (bits == nullptr)
        return false;
    const DynamicWidget* self = GetSelfSprite();
    const DynamicWidget* object = GetObjectSprite();
    // The picture's corner is the self sprite's offset plus the object sprite's offset, each taken
    // as 0 when that sprite is absent.
    float left = self != nullptr ? self->mX : 0;
    float top = self != nullptr ? self->mY : 0;
    if (object != nullptr) {
        left += object->mX;
        top += object->mY;
    }
    // Rounded down, so a point just left of or above the picture misses it.
    const int px = static_cast<int>(std::floor(x - left));
    const int py = static_cast<int>(std::floor(y - top));
    // With a 40x30 base image, px 40 or py 30 already falls outside.
    if (px < 0 || py < 0 || px >= base->GetWidth() || py >= base->GetHeight())
        return false;
    // Pixels are read row by row as 32-bit values, and any nonzero top byte counts as a hit; with
    // the corner at (0, 0), the point (10.7, 3.2) reads bits[3 * width + 10].
    return (bits[py * base->GetWidth() + px] >> 24) != 0;
}

void BuildingSite::MakePicture(const char* prefix, const char* fallbackName)
{
    // Once an object sprite exists the picture is left alone, so attaching again keeps the first
    // picture.
    if (GetObjectSprite() != nullptr)
        return;
    std::shared_ptr<Image> picture;
    if (const Grid* grid = GetGrid()) {
        // Looked for without being asked for: a background may have none.
        if (auto own = ImageTable().Find(prefix + grid->GetGridRecord().background))
            picture = *own;
    }
    // The fallback is used when there is no grid or the table has no picture for this background.
    SetPicture(picture ? picture : LookupImage(fallbackName));
}

void BuildingSite::PlaceOnField(int approachRows, const char* markXName, const char* markYName)
{
    // The approach cell lies straight below the site: a plot at (4, 6) with 2 rows is approached
    // from (4, 8).
    SetApproachCell({GetCell().x, GetCell().y + approachRows});
    PlaceSelfOnCell();
    // The worker indicator is added only when an object sprite exists to hold it.
    if (DynamicWidget* object = GetObjectSprite())
        object->AddChild(new WorkerIndicator(*this, GetCell().x, GetCell().y, LookupIntConstant(markXName),
                                             LookupIntConstant(markYName)));
}

Plot::Plot(int cellX, int cellY) : BuildingSite("plot", "plot_toolbar", false, "plot_base", cellX, cellY) {}

void Plot::AttachedToManager(WidgetManager* manager)
{
    MakePicture("buildable_plot_", "buildable_plot");
    GridItem::AttachedToManager(manager);
    PlaceOnField(2, "plot_worker_mark_x", "plot_worker_mark_y");
}

SmallPlot::SmallPlot(int cellX, int cellY)
    : BuildingSite("smallplot", "smallplot_toolbar", true, "smallplot_base", cellX, cellY)
{
}

void SmallPlot::AttachedToManager(WidgetManager* manager)
{
    MakePicture("smallplot_", "smallplot");
    GridItem::AttachedToManager(manager);
    PlaceOnField(1, "smallplot_worker_mark_x", "smallplot_worker_mark_y");
}

void SmallPlot::FillInfo(Animator& panel)
{
    GridItem::FillInfo(panel);
    // The flag is "1" when building a trash can has any problem, else "0".
    panel.SetVariable("cannot-buy-trashcan", GetTrashCanBuildProblems().empty() ? "0" : "1");
}

int SmallPlot::GetDepthKey()
{
    // Uses the key of its own cell, unlike the constructor's z order, which starts from the cell
    // above.
    return GetCellKey(GetCell().x, GetCell().y, true);
}
