#pragma once

#include <set>
#include <string>
#include <vector>

// The levels, as "grids.xml" (layouts) and "levels.xml" (rules) describe
// them. Level n is entry n of both tables: the files are matched by position.
// Filled on the loading thread, read-only afterwards except by the
// developers' reload codes on the main thread.

// The largest number of columns or rows a layout may have.
constexpr int kMaxMapSide = 256;

struct StallPlace {
    int x = 0;
    int y = 0;
    std::string name;
};

struct TrashCanPlace {
    int x = 0;
    int y = 0;
};

struct GridRecord {
    // Names the background image and the layout's own script and statistic.
    std::string background;
    // Cell codes (a map letter minus 'A'), column-major: cells[x][y], cols
    // columns of rows cells each; empty until the map text is read.
    std::vector<std::vector<int>> cells;
    std::vector<StallPlace> stallPlaces;
    std::vector<TrashCanPlace> trashCanPlaces;

    int Cols() const { return static_cast<int>(cells.size()); }
    int Rows() const { return cells.empty() ? 0 : static_cast<int>(cells.front().size()); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Cols() && y < Rows(); }
};

struct GoalRecord {
    std::string kind; // "sell", "cash", "buy", "own", "achieve" or "do"
    int amount = 0;
    int quantity = 0;
    std::string name;     // "any" is replaced by the category's own name
    std::string category; // the attribute that gave the name
    // Neither a non-zero amount nor a quantity: a goal counted one by one.
    bool plainCount = false;
    std::vector<int> requiredGoals; // goal numbers from 0
};

struct LevelRecord {
    int time = 0;   // centiseconds
    int expert = 0; // centiseconds
    int workers = 0;
    int cash = 0;
    float thirst = 0.0f;
    std::vector<GoalRecord> goals;
    std::set<std::string> disabledFeatures;
    std::string introIcon;
};

extern std::vector<GridRecord> gGrids;
extern std::vector<LevelRecord> gLevels;
