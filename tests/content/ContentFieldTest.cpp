// The first layout of the built content as the play field shows it: the
// background and the items the layout puts on it, drawn by the renderer on
// the headless OpenGL device and read back.
#include <gtest/gtest.h>

#include "game/data/GridStats.h"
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
#include "simulation/TrashCan.h"
#include "tests/content/DrawnField.h"

namespace {

class ContentFieldTest : public testing_support::DrawnFieldTest {
protected:
    void SetUp() override
    {
        DrawnFieldTest::SetUp();
        ASSERT_TRUE(LoadGridStats("properties/grids.xml"));
        gLevels.assign(gGrids.size(), LevelRecord{});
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
