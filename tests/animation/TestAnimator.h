#pragma once

#include <set>
#include <string>
#include <vector>

#include "animation/AnimationDefinition.h"
#include "animation/Animator.h"
#include "animation/AnimatorCommands.h"

// Builds script commands in code.
inline AnimationCommand Command(std::string name, std::map<std::string, std::string> arguments = {},
                                std::vector<AnimationCommand> children = {})
{
    AnimationCommand command;
    command.mName = std::move(name);
    command.mIfGuard = arguments.count("if") ? arguments["if"] : "";
    command.mUnlessGuard = arguments.count("unless") ? arguments["unless"] : "";
    arguments.erase("if");
    arguments.erase("unless");
    command.mArguments = std::move(arguments);
    command.mChildren = std::move(children);
    return command;
}

inline ScriptRef Script(std::string name, std::vector<AnimationCommand> body)
{
    return std::make_shared<const AnimationDefinition>(AnimationDefinition{std::move(name), std::move(body)});
}

// An Animator attached to nothing: the world it asks about is a set of
// fields the test sets.
class TestAnimator : public Animator {
public:
    explicit TestAnimator(const AnimatorCommands& commands = BuiltInCommands()) : Animator(commands) {}

    bool CanRunScript() override { return mCanRun; }
    int GetOwnerId() override { return 7; }
    void SetClickListening(bool listening) override { mClickListening = listening; }
    Widget* GetRootWidget() override { return nullptr; }
    bool AnyObjectAnimating() override { return mObjectsAnimating; }
    bool IsObjectAnimating(int widgetId) override { return mAnimatingIds.count(widgetId) != 0; }
    bool IsAnimationRunning(int widgetId) override { return mAnimatingIds.count(widgetId) != 0; }
    bool HasPlayedChildren() override { return mHasPlayedChildren; }
    bool IsSoundPlaying(int soundId) override { return mPlayingSounds.count(soundId) != 0; }
    bool IsVoicePlaying(int musicId) override { return mPlayingSounds.count(musicId) != 0; }
    Widget* FindScriptObject(const std::string& name) override { return mObjects.count(name) ? mObjectWidget : nullptr; }
    Widget* FindBoundButton(const std::string& name) override { return mButtons.count(name) ? mButtonWidget : nullptr; }
    void RemoveScriptObjects() override { ++mObjectRemovals; }
    void OnScriptFinished() override { ++mFinishedCount; }
    void OnScriptEmpty() override { ++mEmptyCount; }

    bool mCanRun = true;
    bool mClickListening = false;
    bool mObjectsAnimating = false;
    bool mHasPlayedChildren = false;
    std::set<int> mAnimatingIds;
    std::set<int> mPlayingSounds;
    std::set<std::string> mObjects;
    std::set<std::string> mButtons;
    Widget* mObjectWidget = nullptr;
    Widget* mButtonWidget = nullptr;
    int mObjectRemovals = 0;
    int mFinishedCount = 0;
    int mEmptyCount = 0;
};
