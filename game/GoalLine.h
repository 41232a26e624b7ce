#pragma once

#include <string>
#include <vector>

#include "game/data/LevelData.h"

// One goal of a level as the HUD tracks it, and as the result screens show it.
struct GoalLine {
    std::string text;        // the goal's short description
    std::string suffix;      // what is still missing, or empty
    std::string displayText; // text followed by suffix: what is drawn
    bool complete = false;
    // Shown as reached: a completed line waits for its reached animation.
    bool highlighted = false;
    int progress = 0;
    // Goals that require others are inactive until those are complete.
    bool active = false;
    GoalRecord goal;
};

using GoalLines = std::vector<GoalLine>;
