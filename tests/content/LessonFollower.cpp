/*
 * Drives a tutorial's lesson one prompt at a time through the bot, recording each action in
 * mPrompts. FollowUntil checks the condition before each prompt and passes the lesson to
 * FollowPrompt. FollowPrompt chooses by what the lesson waits for: it clicks a popup, clicks a
 * plot or clicks a named button, and otherwise steps the game once. Any failed prompt ends the
 * follow with that failure.
 */
#include "tests/content/LessonFollower.h"

#include "game/PlayLevelMenu.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/Plot.h"
#include "simulation/TutorialGrid.h"
#include "tests/content/GameBot.h"

namespace testing_support {
namespace {

// Where a popup is clicked: inside its panel, below its top left corner.
constexpr int kPopupClickInset = 40;

} // namespace

testing::AssertionResult LessonFollower::FollowToTheEnd(int maxSteps)
{
    // The lesson is null once it has ended, so this waits for exactly that.
    return FollowUntil([](const Tutorial* lesson) { return lesson == nullptr; }, "the lesson's end", maxSteps);
}

testing::AssertionResult LessonFollower::FollowUntil(const std::function<bool(const Tutorial*)>& reached,
                                                     const std::string& what, int maxSteps)
{
    // maxSteps counts passes of this loop, and each pass answers at most one prompt.
    for (int step = 0; step < maxSteps; ++step) {
        Tutorial* lesson = CurrentTutorial();
        if (reached(lesson))
            return testing::AssertionSuccess();
        // This is checked after reached, so a condition that accepts null still succeeds when the
        // lesson ends.
        if (lesson == nullptr)
            return testing::AssertionFailure() << "the lesson ended before " << what;
        if (testing::AssertionResult followed = FollowPrompt(*lesson); !followed)
            return followed;
    }
    return testing::AssertionFailure() << "no " << what << " after " << maxSteps
                                       << " steps; prompts followed: " << testing::PrintToString(mPrompts);
}

testing::AssertionResult LessonFollower::FollowPrompt(Tutorial& lesson)
{
    // Popup first, then toolbar, then button. When the lesson waits for several, only the first in
    // this order is answered.
    if (lesson.IsWaitingFor(Tutorial::kWaitPopupOk))
        return DismissPopup(lesson);
    if (lesson.IsWaitingFor(Tutorial::kWaitToolbar))
        return ClickAPlot();
    if (lesson.IsWaitingFor(Tutorial::kWaitButtonClick)) {
        const std::string button = lesson.GetParamString("id");
        mPrompts.push_back(button);
        return mBot.ClickButton(button);
    }
    // Waiting for none of these, so one update is let pass.
    mBot.Step();
    return testing::AssertionSuccess();
}

testing::AssertionResult LessonFollower::DismissPopup(Tutorial& lesson)
{
    const Widget* popup = lesson.GetPopup();
    if (popup == nullptr)
        return testing::AssertionFailure() << "the lesson waits for a click on a popup it does not show";
    const FloatPoint corner = popup->GetAbsolutePosition();
    // Clicks 40 pixels right of and below the popup's top left corner.
    mBot.ClickAt(static_cast<int>(corner.mX) + kPopupClickInset, static_cast<int>(corner.mY) + kPopupClickInset);
    mPrompts.push_back("ok");
    return testing::AssertionSuccess();
}

testing::AssertionResult LessonFollower::ClickAPlot()
{
    auto* grid = dynamic_cast<TutorialGrid*>(mLevel.GetLevelGrid());
    if (grid == nullptr || grid->GetPlotList().empty())
        return testing::AssertionFailure() << "the lesson points at plots the level does not have";
    // Only the first plot in the grid's list is clicked. The middle of its sprite is aimed at when
    // it has one, otherwise the plot's own middle.
    Plot* plot = grid->GetPlotList().front();
    const Widget* picture = plot->GetSelfSprite();
    int x = 0;
    int y = 0;
    GameBot::MiddleOf(picture != nullptr ? *picture : *plot, x, y);
    if (!mBot.IsReachableAt(*plot, x, y))
        return testing::AssertionFailure() << "the plot the lesson points at cannot be clicked at (" << x << ", " << y
                                           << ")";
    mBot.ClickAt(x, y);
    mPrompts.push_back("plot");
    return testing::AssertionSuccess();
}

} // namespace testing_support
