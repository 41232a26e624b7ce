/*
 * Gathers every family of drawings into one list and finds drawings in it by name. A name not in
 * the list that starts with "layout:" gets a drawer built on the spot. That drawer reads the grid
 * transform and the layouts from the inputs only when it is called.
 */
#include "tools/artgen/Artwork.h"

#include <cstdio>

#include "tools/artgen/ItemArt.h"
#include "tools/artgen/LayoutArt.h"
#include "tools/artgen/SceneArt.h"
#include "tools/artgen/StallArt.h"
#include "tools/artgen/UiArt.h"

Artwork PlainArtwork(const std::string& name, std::function<Svg()> draw)
{
    // The inputs are ignored, and every result is wrapped in a non-empty optional.
    return {name, [draw = std::move(draw)](const ArtInputs&) -> std::optional<Svg> { return draw(); }};
}

std::vector<Artwork> AllArtworks()
{
    std::vector<Artwork> all;
    // Families are appended in this order, so if two families share a name, FindArtwork returns
    // the earlier one.
    for (auto family : {FigureArtworks, StallArtworks, ItemArtworks, UiArtworks, SceneArtworks})
        for (Artwork& artwork : family())
            all.push_back(std::move(artwork));
    return all;
}

namespace {

std::optional<Svg> DrawLayout(const std::string& background, const ArtInputs& inputs)
{
    std::string error;
    const std::optional<GridTransform> transform = ReadGridTransform(inputs.constants, error);
    std::optional<LayoutMap> map;
    if (transform) {
        // Layouts are read only once the transform has parsed, because their grid size comes from
        // its cols and rows.
        const std::vector<LayoutMap> layouts = ReadLayouts(inputs.grids, transform->cols, transform->rows, error);
        if (error.empty())
            map = FindLayout(layouts, background, error);
    }
    // Any error from the transform, the layouts or the lookup fails the drawing, even when a map
    // was found.
    if (!map || !error.empty()) {
        std::fprintf(stderr, "artgen: layout %s: %s\n", background.c_str(), error.c_str());
        return std::nullopt;
    }
    return DrawLayoutBackground(*map, *transform);
}

} // namespace

std::optional<Artwork> FindArtwork(const std::vector<Artwork>& artworks, const std::string& name)
{
    for (const Artwork& artwork : artworks)
        if (artwork.name == name)
            return artwork;
    // A starts-with test that runs only after the list scan, so a listed name beginning with the
    // prefix is never replaced by a generated layout.
    if (name.rfind(kLayoutPrefix, 0) == 0) {
        const std::string background = name.substr(kLayoutPrefix.size());
        return Artwork{name, [background](const ArtInputs& inputs) { return DrawLayout(background, inputs); }};
    }
    return std::nullopt;
}
