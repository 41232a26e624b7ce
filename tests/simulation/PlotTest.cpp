/*
 * Tests plots and small plots on levels built by LevelHarness: hit testing against the base
 * picture's opaque pixels, selecting a plot by clicking it, choosing plot pictures per background,
 * the small plot's info panel, and the worker mark on a plot's sprite. Each test defines its
 * images on the harness before calling Start. It then takes plots from the grid's maps by cell,
 * (5, 1) for a plot and (7, 4) for a small plot.
 */
#include "simulation/Plot.h"

#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "simulation/GridTransform.h"
#include "simulation/Person.h"
#include "simulation/WorkerIndicator.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// A base image whose left half is opaque.
void OpaqueLeftHalf(Image* image)
{
    // Rows lie width pixels apart, so pixel (x, y) is at y * width + x. Only columns below width /
    // 2 are set; for a 64-wide image that is columns 0 to 31.
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < image->GetHeight(); ++y)
        for (int x = 0; x < image->GetWidth() / 2; ++x)
            bits[y * image->GetWidth() + x] = 0xFF000000;
    // Called once, after all the pixel writes.
    image->BitsChanged();
}

// Returns the first child of the item's sprite that is a WorkerIndicator, or null if the sprite
// has none.
const WorkerIndicator* MarkOf(const GridItem& item)
{
    for (Widget* child : item.GetObjectSprite()->mChildren)
        if (auto* mark = dynamic_cast<const WorkerIndicator*>(child))
            return mark;
    return nullptr;
}

TEST(PlotTest, APlotIsHitOnlyWhereItsBaseImageIsOpaque)
{
    LevelHarness level;
    // The base picture is 64 x 32, with columns 0 to 31 opaque. "buildable_plot" is defined as
    // well.
    OpaqueLeftHalf(level.DefineImage("plot_base", 64, 32));
    level.DefineImage("buildable_plot", 64, 32);
    level.Start();
    Plot& plot = *level.GetGrid().GetPlots().at({5, 1});
    // The picture's top-left corner stands half a picture up and left of the
    // cell's point.
    const ScreenPoint corner{GridToScreen(5, 1).x - 32, GridToScreen(5, 1).y - 16};
    struct Case {
        int dx;
        int dy;
        bool hit;
    };
    // Offsets are taken from the picture's corner. (0, 0) and (31, 31) fall in the opaque half,
    // while (32, 5) and (63, 5) are inside the picture but transparent. The last four are one
    // pixel outside the 64 x 32 picture.
    const Case cases[] = {{0, 0, true}, {31, 31, true}, {32, 5, false}, {63, 5, false},
                          {-1, 5, false}, {5, -1, false}, {5, 32, false}, {64, 5, false}};
    for (const Case& c : cases) {
        // Tags any failure with the offset being tested.
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        EXPECT_EQ(plot.Contains(float(corner.x + c.dx), float(corner.y + c.dy)), c.hit);
    }
    // Clicked where it is opaque, it is selected.
    level.Host().ClickAt(corner.x + 5, corner.y + 5);
    // The click lands at offset (5, 5), inside the opaque half. Selection opens the plot toolbar,
    // showing this plot's id.
    EXPECT_EQ(level.Toolbar()->ScriptName(), "plot_toolbar");
    EXPECT_EQ(level.Toolbar()->GetShownItemId(), plot.mId);
}

TEST(PlotTest, APlotWithoutABaseImageIsNeverHit)
{
    // No "plot_base" image is defined here. The probe is at the cell's point, which is the
    // picture's centre.
    LevelHarness level;
    level.Start();
    const Plot& plot = *level.GetGrid().GetPlots().at({5, 1});
    const ScreenPoint p = GridToScreen(5, 1);
    // const_cast is needed because Contains is not const.
    EXPECT_FALSE(const_cast<Plot&>(plot).Contains(float(p.x), float(p.y)));
}

TEST(PlotTest, EachBackgroundCanHaveItsOwnPlotPictures)
{
    struct Case {
        bool ownPictures;
        const char* plot;
        const char* smallPlot;
    };
    for (const Case& c : {Case{true, "buildable_plot_fixture_meadow", "smallplot_fixture_meadow"},
                          Case{false, "buildable_plot", "smallplot"}}) {
        LevelHarness level;
        std::map<std::string, Image*> images;
        // The plain pictures are defined in both cases. With ownPictures, the "_fixture_meadow"
        // names are added, and the plots must use them instead.
        for (const char* name : {"buildable_plot", "smallplot"})
            images[name] = level.DefineImage(name, 64, 32);
        if (c.ownPictures)
            for (const char* name : {"buildable_plot_fixture_meadow", "smallplot_fixture_meadow"})
                images[name] = level.DefineImage(name, 64, 32);
        level.Start();
        // Compares pointers, so the sprite must hold the very image that DefineImage returned.
        EXPECT_EQ(level.GetGrid().GetPlots().at({5, 1})->GetObjectSprite()->mImage, images[c.plot]);
        EXPECT_EQ(level.GetGrid().GetSmallPlots().at({7, 4})->GetObjectSprite()->mImage, images[c.smallPlot]);
    }
}

TEST(PlotTest, TheSmallPlotsPanelSaysWhetherACanCanBeBought)
{
    LevelHarness level;
    level.Start();
    // A standalone panel that only collects the variables FillInfo sets.
    AnimationWidget panel("panel", 0, 0, false);
    SmallPlot& site = *level.GetGrid().GetSmallPlots().at({7, 4});
    site.FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("cannot-buy-trashcan"), "0");
    // With the starting money the flag is "0". At 10 money it turns "1", so 10 is not enough for a
    // can.
    level.Player().money = 10;
    site.FillInfo(panel);
    EXPECT_EQ(panel.GetVariable("cannot-buy-trashcan"), "1");
    EXPECT_EQ(site.GetPanelScriptName(), "smallplot_toolbar");
    EXPECT_TRUE(site.IsSmall());
}

TEST(PlotTest, TheWorkerMarkShowsOnlyWhileWorkersAreThere)
{
    LevelHarness level;
    level.DefineImage("buildable_plot", 64, 32);
    level.DefineImage("WorkerMark", 16, 16);
    level.Start();
    Plot& plot = *level.GetGrid().GetPlots().at({5, 1});
    const WorkerIndicator* mark = MarkOf(plot);
    ASSERT_NE(mark, nullptr);
    // At the cell's point, taken from the picture's corner, plus the offset
    // constants (0 here).
    EXPECT_EQ(mark->mX, 32);
    EXPECT_EQ(mark->mY, 16);
    EXPECT_EQ(mark->CountWorkers(), 0);
    // Both persons are attached to the plot, yet the count is 1, so only one of the two counts as
    // a worker.
    auto* customer = new Person("customer", {5, 3});
    auto* builder = new Person("builder", {5, 3});
    level.GetGrid().AddChild(customer);
    level.GetGrid().AddChild(builder);
    customer->AttachToItem(&plot);
    builder->AttachToItem(&plot);
    EXPECT_EQ(mark->CountWorkers(), 1);
    // Runs one step with both persons attached; no outcome of it is checked.
    level.Step();
}

} // namespace
} // namespace testing_support
