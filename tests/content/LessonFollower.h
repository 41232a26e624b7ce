#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class PlayLevelMenu;
class Tutorial;

namespace testing_support {

class GameBot;

// Follows the lesson of a tutorial level on the running level screen as a
// player reads it: a popup that asks for a click is clicked, a plot the
// lesson points at is clicked where it is drawn, the one toolbar button it
// releases is clicked, and otherwise the fair runs on. Everything goes
// through the bot's clicks.
class LessonFollower {
public:
    LessonFollower(GameBot& bot, PlayLevelMenu& level) : mBot(bot), mLevel(level) {}

    // Follows prompts until the lesson has ended, at most maxSteps steps.
    testing::AssertionResult FollowToTheEnd(int maxSteps);
    // Follows prompts until the condition holds of the lesson (null once it
    // has ended), at most maxSteps steps; the prompt in front when it holds
    // is left alone. What is waited for is named in the failure.
    testing::AssertionResult FollowUntil(const std::function<bool(const Tutorial*)>& reached,
                                         const std::string& what, int maxSteps);

    // What was done, in order: "ok" for a popup, "plot", or the button's name.
    const std::vector<std::string>& Prompts() const { return mPrompts; }

private:
    testing::AssertionResult FollowPrompt(Tutorial& lesson);
    testing::AssertionResult DismissPopup(Tutorial& lesson);
    testing::AssertionResult ClickAPlot();

    GameBot& mBot;
    PlayLevelMenu& mLevel;
    std::vector<std::string> mPrompts;
};

} // namespace testing_support
