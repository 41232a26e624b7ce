#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/artgen/Geometry.h"

// What a layout's background is drawn from: the grid-to-screen constants of
// "constants.xml" and a layout's cell map in "grids.xml", read as the game
// reads them.

struct GridTransform {
    double xx = 0, xy = 0, x = 0;
    double yx = 0, yy = 0, y = 0;
    int cols = 0;
    int rows = 0;

    // The screen point of a grid position (cells may be fractional: a
    // cell's corners are half a cell from its anchor).
    Point ToScreen(double gx, double gy) const { return {xx * gx + xy * gy + x, yx * gx + yy * gy + y}; }
};

// The cell codes of the map letters.
enum MapCell : int { kMapNothing = 0, kMapPath = 1, kMapPlot = 2, kMapEntry = 3, kMapOffice = 4, kMapSmallPlot = 5 };

// A cell of a map.
struct MapPlace {
    int x = 0;
    int y = 0;
    friend bool operator==(const MapPlace&, const MapPlace&) = default;
};

struct LayoutMap {
    std::string background;
    int cols = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;   // cells[x][y]
    // Where the level puts its starting stalls and trash cans.
    std::vector<MapPlace> stallPlaces;
    std::vector<MapPlace> trashCanPlaces;

    int At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < cols && y < rows ? cells[size_t(x)][size_t(y)] : kMapNothing;
    }
};

// The grid constants ("grid_xx" ... "grid_y", "cols", "rows"), from a file
// named as the system names it; nothing, with the reason, when the file
// cannot be read or one is missing.
std::optional<GridTransform> ReadGridTransform(const std::string& constantsPath, std::string& error);

// Every level's layout in "grids.xml", in file order, each map of cols by
// rows cells as the game fills it; the reason when the file cannot be read.
std::vector<LayoutMap> ReadLayouts(const std::string& gridsPath, int cols, int rows, std::string& error);

// The one map of a background: the first level drawn on it. Levels that
// share a background must share its map, or the picture would not fit them
// all: any difference is an error.
std::optional<LayoutMap> FindLayout(const std::vector<LayoutMap>& layouts, const std::string& background,
                                    std::string& error);
