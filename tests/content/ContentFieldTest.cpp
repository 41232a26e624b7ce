// The first layout of the built content as the play field shows it: the
// background and the items the layout puts on it, drawn by the renderer on
// the headless OpenGL device and read back.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/GameStats.h"
#include "game/data/GridStats.h"
#include "game/data/StallData.h"
#include "game/data/LevelData.h"
#include "graphics/Graphics.h"
#include "graphics/PngFile.h"
#include "resources/AssetCatalogue.h"
#include "resources/Assets.h"
#include "resources/ConstantTables.h"
#include "resources/Constants.h"
#include "resources/ImageTable.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"
#include "tests/content/DrawnField.h"
#include "widgets/WidgetManager.h"

namespace {

class ContentFieldTest : public testing_support::DrawnFieldTest {
protected:
    void SetUp() override
    {
        DrawnFieldTest::SetUp();
        ASSERT_TRUE(LoadGridStats("properties/grids.xml"));
        gLevels.assign(gGrids.size(), LevelRecord{});
    }
    void TearDown() override
    {
        ClearStallData();
        DrawnFieldTest::TearDown();
    }

    // Every stall level with a picture.
    static std::vector<std::string> StallLevels()
    {
        std::vector<std::string> levels;
        for (const StallKindRecord& kind : gStallKinds)
            for (const StallUpgradeRecord& upgrade : kind.upgrades)
                if (upgrade.image != nullptr)
                    levels.push_back(upgrade.name);
        return levels;
    }
    // Whether some point of the item's picture hits the item first.
    bool IsReachable(GridItem& item)
    {
        const DynamicWidget* picture = item.GetObjectSprite();
        const FloatPoint corner = picture->LocalToAbsolute(0, 0);
        for (int y = 0; y < picture->mHeight; y += 2)
            for (int x = 0; x < picture->mWidth; x += 2) {
                float localX = 0;
                float localY = 0;
                const Widget* hit = mHost->Manager().FindWidgetAt(corner.mX + x, corner.mY + y, &localX, &localY);
                if (hit != nullptr && hit->IsWithin(item))
                    return true;
            }
        return false;
    }
};

// Each item's picture covers its cell's point, which the bare background
// shows otherwise; the picture is kept in the shots to be looked at.
TEST_F(ContentFieldTest, TheFirstLayoutShowsItsItemsOnTheirCells)
{
    auto* grid = new Grid(nullptr, nullptr, 0);
    mHost->Add(grid);
    ASSERT_NE(grid->mImage, nullptr);
    ASSERT_NE(grid->GetOffice(), nullptr);
    const std::vector<uint32_t> field = Draw(*grid);
    ASSERT_EQ(field.size(), size_t(kWidth) * kHeight);
    EXPECT_TRUE(WritePNGImage(testing_support::ContentShotPath("field_village_green.png"), kWidth, kHeight,
                              field.data()));

    AnimationWidget bare("", 0, 0, false);
    bare.SetImageCentered(grid->mImage);
    const std::vector<uint32_t> background = Draw(bare);

    std::vector<const GridItem*> items(grid->GetItems().begin(), grid->GetItems().end());
    ASSERT_GE(items.size(), 4u);
    for (const GridItem* item : items) {
        if (item->GetObjectSprite()->mImage == nullptr)
            continue;
        // A point a little above the anchor, inside every picture.
        const ScreenPoint anchor = GridToScreen(item->GetCell());
        const size_t at = size_t(anchor.y - 4) * kWidth + size_t(anchor.x);
        EXPECT_NE(field[at], background[at]) << item->GetName() << " at (" << item->GetCell().x << ", "
                                              << item->GetCell().y << ")";
    }
}

} // namespace

namespace {

// A trash can is emptied by clicking it: with stalls of any one level on
// every plot of a layout, each can on its small plots still shows enough of
// itself to be clicked.
TEST_F(ContentFieldTest, EveryTrashCanCanBeClickedWhateverStallsStandInFront)
{
    ASSERT_TRUE(LoadGameStats());
    const std::vector<std::string> stallLevels = StallLevels();
    ASSERT_FALSE(stallLevels.empty());
    // Levels that reuse a map under a look of their own are checked once.
    std::set<std::vector<std::vector<int>>> maps;
    for (int level = 0; level < static_cast<int>(gGrids.size()); ++level) {
        const std::string& layout = gGrids[level].background;
        if (!maps.insert(gGrids[level].cells).second)
            continue;
        for (const std::string& stallLevel : stallLevels) {
            auto* grid = new Grid(nullptr, nullptr, level);
            mHost->Add(grid);
            std::vector<CellPoint> plots;
            for (const auto& [cell, plot] : grid->GetPlots())
                plots.push_back(cell);
            std::vector<CellPoint> smallPlots;
            for (const auto& [cell, smallPlot] : grid->GetSmallPlots())
                smallPlots.push_back(cell);
            for (const CellPoint cell : plots) {
                std::unique_ptr<Stall> stall = CreateStall(stallLevel);
                stall->SetCell(cell);
                grid->AddChild(stall.release());
            }
            for (const CellPoint cell : smallPlots)
                grid->AddChild(new TrashCan(cell.x, cell.y));
            mHost->Step();
            ASSERT_GE(grid->GetTrashCans().size(), smallPlots.size()) << layout;
            for (TrashCan* can : grid->GetTrashCans())
                EXPECT_TRUE(IsReachable(*can)) << layout << ": the can at (" << can->GetCell().x << ", "
                                               << can->GetCell().y << ") is hidden behind a " << stallLevel;
            grid->RemoveFromParent();
            mHost->Step();
        }
    }
}

} // namespace
