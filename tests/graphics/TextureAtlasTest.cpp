// How large the atlas makes its pages, on the recording device.

#include "graphics/TextureAtlas.h"
#include "platform/RecordingRenderDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A tile two texels smaller than the first page fills that page once its ring is added: 510 plus 2
// makes 512.
constexpr int kFillsSmallestPage = TextureAtlas::kFirstPageSize - 2;  // with its ring

// The page size given to each tile of the sizes in order.
std::vector<int> PageSizesFor(TextureAtlas& atlas, platform::RenderDevice& device, const std::vector<int>& tileSizes)
{
    std::vector<int> pageSizes;
    for (int size : tileSizes) {
        const std::optional<TextureAtlas::Slot> slot = atlas.Allocate(device, size, size);
        pageSizes.push_back(slot ? slot->pageWidth : 0);
    }
    return pageSizes;
}

TEST(TextureAtlasTest, PagesStartSmallAndDoubleUpToTheLargest)
{
    platform::RecordingRenderDevice device;
    TextureAtlas atlas;
    // One tile fills the first page, four the second, sixteen each after.
    const std::vector<int> tiles(1 + 4 + 16 + 1, kFillsSmallestPage);
    std::vector<int> expected(1, 512);
    expected.insert(expected.end(), 4, 1024);
    expected.insert(expected.end(), 16 + 1, 2048);
    EXPECT_EQ(PageSizesFor(atlas, device, tiles), expected);
    EXPECT_EQ(atlas.PageCount(), 4u);
    // Clearing against the device releases every page texture it created.
    atlas.Clear(&device);
    EXPECT_EQ(device.LiveTextureCount(), 0);
}

TEST(TextureAtlasTest, ATileTooWideForAPageLeavesItAsItWas)
{
    platform::RecordingRenderDevice device;
    TextureAtlas atlas;
    const std::optional<TextureAtlas::Slot> small = atlas.Allocate(device, 10, 10);
    const std::optional<TextureAtlas::Slot> wide = atlas.Allocate(device, TextureAtlas::kLargestTile, 4);
    const std::optional<TextureAtlas::Slot> next = atlas.Allocate(device, 10, 10);
    ASSERT_TRUE(small && wide && next);
    EXPECT_NE(wide->texture, small->texture);
    // The wide tile, too large with its ring for a 512 page, gets a new page of 1024 of its own.
    EXPECT_EQ(wide->pageWidth, 1024);
    EXPECT_EQ(next->texture, small->texture) << "the small page's shelf is still open";
    // The next tile lands beside the first on the same shelf, 12 texels on: 10 for the tile plus 2
    // for its ring.
    EXPECT_EQ(std::pair(next->x, next->y), std::pair(small->x + 12, small->y));
    atlas.Clear(&device);
}

TEST(TextureAtlasTest, ANewPageFitsItsTileAndTheDevicesLimits)
{
    struct Case {
        int maxTextureSize;
        int tileSize;
        int pageSize;
    } const cases[] = {
        {4096, TextureAtlas::kLargestTile, 1024},  // too large with its ring for the first size
        {4096, 1, 512},
        {256, 100, 256},
        {256, 300, 0},
    };
    for (const Case& c : cases) {
        platform::RecordingRenderDevice device;
        // The device limits are given by the second and third fields, set to the case's maximum
        // texture size.
        const platform::TextureLimits limits{false, c.maxTextureSize, c.maxTextureSize, 0};
        device.SetTextureLimitsForTesting(&limits);
        TextureAtlas atlas;
        // With a 256 maximum a 100 tile gets a page capped at 256, while a 300 tile fits no page
        // at all, so no slot is returned.
        EXPECT_EQ(PageSizesFor(atlas, device, {c.tileSize}), std::vector<int>{c.pageSize})
            << c.maxTextureSize << ", tile " << c.tileSize;
        atlas.Clear(&device);
    }
}

} // namespace
