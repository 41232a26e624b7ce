#pragma once

#include "platform/RenderDevice.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

// Textures shared by the tiles of many small images, so that draws of one
// image after another sample one texture and can reach the device as one
// call. Each tile lies in a page inside a ring of one texel that repeats its
// edge, as clamping repeats the edge of a texture of its own. The pages
// belong to one device; the owner empties the atlas before letting it go.
class TextureAtlas {
public:
    // Where a tile lies in its page.
    struct Slot {
        platform::TextureId texture = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int pageWidth = 0;
        int pageHeight = 0;
    };

    static constexpr int kPageSize = 2048;
    // The first page is small, and each page after it twice the size of the
    // one before, up to kPageSize: a page's memory is cleared when it is
    // made, and the first screens show few pictures.
    static constexpr int kFirstPageSize = 512;
    // Tiles larger than this in either direction keep a texture of their own.
    static constexpr int kLargestTile = 512;

    // A place for a tile of that size; none for a tile too large for the
    // pages or when the device makes no page.
    std::optional<Slot> Allocate(platform::RenderDevice& device, int width, int height);
    // The place comes back for a tile of the same size; a page without
    // tiles goes.
    void Free(platform::RenderDevice& device, const Slot& slot);
    // Lets every page go, with the device that made them.
    void Clear(platform::RenderDevice* device);
    size_t PageCount() const { return mPages.size(); }

private:
    struct Page {
        platform::TextureId texture = 0;
        int size = 0;
        int shelfTop = 0;      // the shelf being filled
        int shelfHeight = 0;
        int shelfRight = 0;    // where its next tile goes
        int tiles = 0;
        // Places given back, by the tile size they held.
        std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> freed;
    };

    std::optional<std::pair<int, int>> PlaceIn(Page& page, int width, int height) const;
    // The size of a new page for a tile of that size, at most largestSize.
    int NewPageSize(int largestSize, int width, int height) const;

    std::vector<Page> mPages;
};
