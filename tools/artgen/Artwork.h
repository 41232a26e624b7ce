#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Svg.h"

// Files some drawings are made from: the game's data files, read with the
// program's own readers.
struct ArtInputs {
    std::string grids;       // "grids.xml": layouts by background name
    std::string constants;   // "constants.xml": the grid-to-screen constants
};

// One drawing the generator can make, by the name of the image it becomes.
// The drawer returns nothing, having said why on stderr, when its inputs
// do not let it draw.
struct Artwork {
    std::string name;
    std::function<std::optional<Svg>(const ArtInputs&)> draw;
};

// A drawing that reads no inputs.
Artwork PlainArtwork(const std::string& name, std::function<Svg()> draw);

// The game's screen, which backgrounds fill.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// Every family of drawings.
std::vector<Artwork> FigureArtworks();
std::vector<Artwork> AllArtworks();

// A layout's background is drawn by the name "layout:" + the background's
// name, from the inputs.
inline const std::string kLayoutPrefix = "layout:";

// The drawing of that name, or nothing.
std::optional<Artwork> FindArtwork(const std::vector<Artwork>& artworks, const std::string& name);
