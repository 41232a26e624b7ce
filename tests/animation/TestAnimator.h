/*
 * Helpers for animator tests. `Command` and `Script` build script commands and shared definitions
 * in code, without markup. `TestAnimator` answers each of the animator's questions about the world
 * from a public field that the test sets, and it counts the finish and empty callbacks.
 */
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
    // "if" and "unless" become the command's guards and are then erased, so they never show up
    // among its ordinary arguments. When a key is absent, its guard stays empty.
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
    // The definition is made const and held by shared pointer, so every holder of the ref sees the
    // same script.
    return std::make_shared<const AnimationDefinition>(AnimationDefinition{std::move(name), std::move(body)});
}

// An Animator attached to nothing: what its waits ask about the world is a
// set of fields the test sets.
class TestAnimator : public Animator {
public:
    // Uses the built-in command set unless a test passes its own.
    explicit TestAnimator(const AnimatorCommands& commands = BuiltInCommands()) : Animator(commands) {}

    bool CanRunScript() override { return mCanRun; }
    // A fixed id, so tests can expect 7 wherever the owner's id shows up.
    int GetOwnerId() override { return 7; }
    // Only sets the base's flag; no widget is involved.
    void SetClickListening(bool listening) override { SetClickListeningFlag(listening); }
    // There is no root widget, so commands that look one up get null.
    Widget* GetRootWidget() override { return nullptr; }
    bool AnyObjectAnimating() override { return mObjectsAnimating; }
    bool IsWaitedObjectAnimating() override { return mWaitedObjectAnimating; }
    // Both waited-object questions read the same field, so setting it makes both waits hold.
    bool IsWaitedAnimationRunning() override { return mWaitedObjectAnimating; }
    bool HasPlayedChildren() override { return mHasPlayedChildren; }
    bool IsSoundPlaying(int soundId) override { return mPlayingSounds.count(soundId) != 0; }
    // Voices are looked up in the same set as sounds, so a test marks a voice as playing by
    // inserting its id into `mPlayingSounds`.
    bool IsVoicePlaying(int musicId) override { return mPlayingSounds.count(musicId) != 0; }
    void OnScriptFinished() override { ++mFinishedCount; }
    void OnScriptEmpty() override { ++mEmptyCount; }

    bool mCanRun = true;
    bool mObjectsAnimating = false;
    bool mWaitedObjectAnimating = false;
    bool mHasPlayedChildren = false;
    std::set<int> mPlayingSounds;
    int mFinishedCount = 0;
    int mEmptyCount = 0;
};
