#pragma once

#include <string>

#include "animation/DynamicWidget.h"

class GoalTracker;

// The level's goal lines inside a toolbar panel, drawn by the goal tracker
// (the level's HUD) in columns of rows lines, dx and dy apart.
class GoalList : public DynamicWidget {
public:
    struct Layout {
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        int rows = 1;
    };

    GoalList(GoalTracker& tracker, const std::string& fontName, const std::string& highlightFontName,
             const Layout& layout);

    void Draw(Graphics* g) override;

private:
    GoalTracker& mTracker;
    std::string mFontName;
    std::string mHighlightFontName;
    Layout mLayout;
};
