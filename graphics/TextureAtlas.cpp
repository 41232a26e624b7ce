/*
 * Packs small tiles into shared square page textures. Allocate tries each page in order through
 * PlaceIn, which reuses a freed place of the same size or appends to the page's current shelf;
 * only when none fits is a new page made. Free counts tiles down and releases a page when its last
 * tile goes.
 */
#include "graphics/TextureAtlas.h"

#include <algorithm>

namespace {

// The ring of repeated edge texels around each tile.
constexpr int kRing = 1;

} // namespace

std::optional<std::pair<int, int>> TextureAtlas::PlaceIn(Page& page, int width, int height) const
{
    // Freed places are reused only by a tile of exactly the same size, last freed first.
    auto freed = page.freed.find({width, height});
    if (freed != page.freed.end() && !freed->second.empty()) {
        const std::pair<int, int> place = freed->second.back();
        freed->second.pop_back();
        return place;
    }
    const int outerWidth = width + 2 * kRing;
    const int outerHeight = height + 2 * kRing;
    if (outerWidth > page.size || outerHeight > page.size)
        return std::nullopt;
    // Shelves: tiles side by side, a new shelf below when the row is full.
    if (page.shelfRight + outerWidth > page.size) {
        page.shelfTop += page.shelfHeight;
        page.shelfRight = 0;
        page.shelfHeight = 0;
    }
    if (page.shelfTop + outerHeight > page.size)
        return std::nullopt;
    page.shelfHeight = std::max(page.shelfHeight, outerHeight);
    // E.g. a first 100x50 tile on an empty page takes outer 102x52, sits at (1,1), and moves
    // shelfRight to 102.
    const std::pair<int, int> place{page.shelfRight + kRing, page.shelfTop + kRing};
    page.shelfRight += outerWidth;
    return place;
}

// Doubles from kFirstPageSize once per existing page, then until the tile fits: with no pages yet,
// a 512-wide tile (outer 514) gets 1024.
int TextureAtlas::NewPageSize(int largestSize, int width, int height) const
{
    const int outerSize = std::max(width, height) + 2 * kRing;
    int size = kFirstPageSize;
    for (size_t page = 0; page < mPages.size() && size < largestSize; ++page)
        size *= 2;
    while (size < outerSize)
        size *= 2;
    return std::min(size, largestSize);
}

std::optional<TextureAtlas::Slot> TextureAtlas::Allocate(platform::RenderDevice& device, int width, int height)
{
    const platform::TextureLimits limits = device.GetTextureLimits();
    // Pages are capped by the device's texture limits as well as kPageSize.
    const int pageSize = std::min({kPageSize, limits.maxWidth, limits.maxHeight});
    if (width <= 0 || height <= 0 || width > kLargestTile || height > kLargestTile ||
        width + 2 * kRing > pageSize || height + 2 * kRing > pageSize)
        return std::nullopt;
    for (Page& page : mPages) {
        if (const std::optional<std::pair<int, int>> place = PlaceIn(page, width, height)) {
            ++page.tiles;
            return Slot{page.texture, place->first, place->second, width, height, page.size, page.size};
        }
    }
    Page page;
    page.size = NewPageSize(pageSize, width, height);
    page.texture = device.CreateTexture(page.size, page.size, false);
    if (page.texture == 0)
        return std::nullopt;
    // Cannot be empty: the check above keeps the outer size within pageSize, and NewPageSize never
    // returns less than that outer size.
    const std::pair<int, int> place = *PlaceIn(page, width, height);
    page.tiles = 1;
    mPages.push_back(std::move(page));
    const Page& made = mPages.back();
    return Slot{made.texture, place.first, place.second, width, height, made.size, made.size};
}

void TextureAtlas::Free(platform::RenderDevice& device, const Slot& slot)
{
    auto page = std::find_if(mPages.begin(), mPages.end(),
                             [&](const Page& each) { return each.texture == slot.texture; });
    if (page == mPages.end())
        return;
    if (--page->tiles > 0) {
        // The place is kept for reuse by a tile of this size; the shelf space it took is not given
        // back.
        page->freed[{slot.width, slot.height}].emplace_back(slot.x, slot.y);
        return;
    }
    device.ReleaseTexture(page->texture);
    mPages.erase(page);
}

void TextureAtlas::Clear(platform::RenderDevice* device)
{
    // Without a device the textures are only forgotten.
    if (device)
        for (const Page& page : mPages)
            device->ReleaseTexture(page.texture);
    mPages.clear();
}
