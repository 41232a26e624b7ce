/*
 * Draws the level's goal lines by handing the stored fonts and layout to the tracker on each draw;
 * the widget keeps no goal state of its own.
 */
#include "game/GoalList.h"

#include "game/level/GoalTracker.h"

GoalList::GoalList(GoalTracker& tracker, const std::string& fontName, const std::string& highlightFontName, int x,
                   int y, int dx, int dy, int rows)
    : DynamicWidget(0, 0, nullptr, 1.0f),
      mTracker(tracker),
      mFontName(fontName),
      mHighlightFontName(highlightFontName),
      mLineX(x),
      mLineY(y),
      mDx(dx),
      mDy(dy),
      mRows(rows)
{
}

void GoalList::Draw(Graphics* g)
{
    // In the HUD's DrawGoals, passing false draws each complete line in the highlight font with
    // its complete mark.
    mTracker.DrawGoals(*g, mFontName, mHighlightFontName, false, mLineX, mLineY, mDx, mDy, mRows);
}
