/*
 * Draws nothing itself: it passes the fonts and layout fixed at construction to the goal tracker
 * each frame.
 */
#include "game/hud/GoalList.h"

#include "game/level/GoalTracker.h"

GoalList::GoalList(GoalTracker& tracker, const std::string& fontName, const std::string& highlightFontName,
                   const Layout& layout)
    : DynamicWidget(0, 0, nullptr, 1.0f), mTracker(tracker), mFontName(fontName),
      mHighlightFontName(highlightFontName), mLayout(layout)
{
}

void GoalList::Draw(Graphics* g)
{
    // The false is the reachedMode argument, and the layout values pass through unchanged.
    mTracker.DrawGoals(*g, mFontName, mHighlightFontName, false, mLayout.x, mLayout.y, mLayout.dx, mLayout.dy,
                       mLayout.rows);
}
