#pragma once

#include <string>

#include "animation/DynamicWidget.h"

class GoalTracker;

// The level's goal lines inside a toolbar panel, drawn by the level's goal
// tracker in columns of rows lines, dx and dy apart, each line with its
// reached or open mark.
class GoalList : public DynamicWidget {
public:
    // The tracker is not owned: it is the level's HUD, which outlives the
    // toolbar's panels.
    GoalList(GoalTracker& tracker, const std::string& fontName, const std::string& highlightFontName, int x, int y,
             int dx, int dy, int rows);

    void Draw(Graphics* g) override;

private:
    GoalTracker& mTracker;
    std::string mFontName;
    std::string mHighlightFontName;
    int mLineX;
    int mLineY;
    int mDx;
    int mDy;
    int mRows;
};
