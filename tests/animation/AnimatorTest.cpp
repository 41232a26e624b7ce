/*
 * Drives the Animator script engine directly with a hand-built command set, checking how it runs
 * command blocks, waits, subroutines, loops, queued scripts and owner hooks. EngineCommands
 * registers a few commands per dispatch group and writes into a trace vector. AnimatorTest owns
 * that vector together with the HookedAnimator that runs scripts against the command table. Tests
 * build scripts with Script and Command, start them, advance time in steps of 1.0, and compare the
 * trace and the animator's counters. WaitStateTest repeats one scenario for each wait state, and
 * TakeoverTest uses a second animator whose commands start or end its own script.
 */
#include <gtest/gtest.h>

#include "animation/AnimationTable.h"
#include "animation/Animator.h"
#include "animation/DynamicWidget.h"
#include "animation/ValueCommands.h"
#include "tests/animation/TestAnimator.h"
#include "widgets/ButtonWidget.h"

namespace {

// Stand-ins for the command families, enough to drive the engine: "trace"
// records its substituted "text"; the others wait, call, loop and end the
// way those families use the engine.
class EngineCommands : public AnimatorCommands {
public:
    // The trace is captured by reference, so the vector must outlive every command registered
    // here; the fixture declares it before this table.
    explicit EngineCommands(std::vector<std::string>& trace)
    {
        mWaitedObject.mId = 5;
        RegisterValueCommands(*this);
        // The General version of trace runs for a command with no target, and also for one whose
        // id names nothing, as the routing test below shows.
        Register(DispatchGroup::General, "trace", [&trace](Animator& a, const AnimationCommand&, Widget*) {
            trace.push_back(a.GetParamString("text"));
            return CommandOutcome::Done;
        });
        // The Widget version runs when the command names a known object or button. It prefixes
        // widget: when a target is passed and layer: when the target is null.
        Register(DispatchGroup::Widget, "trace", [&trace](Animator& a, const AnimationCommand&, Widget* target) {
            trace.push_back((target ? "widget:" : "layer:") + a.GetParamString("text"));
            return CommandOutcome::Done;
        });
        // A time of zero or less finishes at once. Otherwise the command sets a timer and
        // suspends, so its children and the rest of the script wait until the timer ends.
        Register(DispatchGroup::Timing, "pause", [](Animator& a, const AnimationCommand&, Widget*) {
            const float time = a.GetParamFloat("time", 0.0f);
            if (time <= 0.0f)
                return CommandOutcome::Done;
            a.Wait(WaitState::Timer, time);
            return CommandOutcome::Suspend;
        });
        // This is a zero-length timer that suspends. The tests show that such a script stays
        // persisting through any number of updates until it is replaced or restarted.
        Register(DispatchGroup::Timing, "persist", [](Animator& a, const AnimationCommand&, Widget*) {
            a.Wait(WaitState::Timer, 0.0f);
            return CommandOutcome::Suspend;
        });
        // EndScript runs before Ended is reported, so neither the block under stop nor any later
        // command ever runs.
        Register(DispatchGroup::Timing, "stop", [](Animator& a, const AnimationCommand&, Widget*) {
            a.EndScript();
            return CommandOutcome::Ended;
        });
        // The state number is cast straight to a WaitState. Object and animation waits watch
        // mWaitedObject, sound and voice waits watch the sound id, and every other state is a
        // plain wait whose time defaults to 0.
        Register(DispatchGroup::Timing, "wait-state", [this](Animator& a, const AnimationCommand&, Widget*) {
            const auto state = static_cast<WaitState>(a.GetParamInt("state"));
            if (state == WaitState::Object || state == WaitState::Animation)
                a.WaitForObject(state, &mWaitedObject);
            else if (state == WaitState::Sound || state == WaitState::Voice)
                a.WaitForSound(state, a.GetParamInt("sound"));
            else
                a.Wait(state, a.GetParamFloat("time", 0.0f));
            return CommandOutcome::Suspend;
        });
        // Moved means the engine has jumped into the subroutine, so the call's own children are
        // not run. A refused entry, as at the call depth limit, reports Done and the script goes
        // on.
        Register(DispatchGroup::Scripts, "call", [this](Animator& a, const AnimationCommand&, Widget*) {
            if (!a.EnterSubroutine(mScripts.Lookup(a.GetParamString("animation"))))
                return CommandOutcome::Done;
            return CommandOutcome::Moved;
        });
        // A count given as 0 skips the block outright. A missing count reaches PushLoop as 0,
        // which the tests show loops without end. A refused push also skips the block.
        Register(DispatchGroup::General, "loop", [](Animator& a, const AnimationCommand&, Widget*) {
            if (a.HasParam("count") && a.GetParamInt("count") == 0)
                return CommandOutcome::SkipBlock;
            return a.PushLoop(a.GetParamInt("count", 0)) ? CommandOutcome::Done : CommandOutcome::SkipBlock;
        });
        // The two commands share one handler that differs only in leave: break leaves the loop and
        // continue ends the current pass. When ExitLoopPass returns false, Done lets the script go
        // on.
        for (const char* name : {"break", "continue"}) {
            const bool leave = std::string(name) == "break";
            Register(DispatchGroup::General, name, [leave](Animator& a, const AnimationCommand&, Widget*) {
                return a.ExitLoopPass(leave) ? CommandOutcome::Moved : CommandOutcome::Done;
            });
        }
    }

    AnimationTable mScripts;
    // This widget is the target of object and animation waits. The tests end those waits through
    // TestAnimator's mWaitedObjectAnimating flag, not through this widget.
    Widget mWaitedObject;
};

// An animator whose HandleCommand takes "hook" commands: "result" says what
// it answers.
class HookedAnimator : public TestAnimator {
public:
    using TestAnimator::TestAnimator;

    // Takes only hook and add; any other name returns 0 and goes to the registered commands. The
    // answer is the command's result argument. The tests show that 2 counts as handled and lets
    // the script go on, while 1 suspends the script until the owner calls RunScript(true).
    int HandleCommand(const AnimationCommand& command) override
    {
        if (command.mName != "hook" && command.mName != "add")
            return 0;
        ++mHookCalls;
        return GetParamInt("result");
    }

    // Counts every hook or add this override saw, whatever it answered.
    int mHookCalls = 0;
};

class AnimatorTest : public ::testing::Test {
protected:
    // text is written last, so any text entry already in more is overwritten.
    AnimationCommand Trace(const std::string& text, std::map<std::string, std::string> more = {},
                           std::vector<AnimationCommand> children = {})
    {
        more["text"] = text;
        return Command("trace", std::move(more), std::move(children));
    }

    // Each step advances the script by 1.0, so Update(3) ends a pause of time 3.
    void Update(int steps)
    {
        for (int i = 0; i < steps; ++i)
            mAnimator.UpdateScript(1.0f);
    }

    std::vector<std::string> mTrace;
    // mCommands binds to mTrace, and mAnimator is built from mCommands. Members are built in
    // declaration order, so these three declarations must keep this order.
    EngineCommands mCommands{mTrace};
    HookedAnimator mAnimator{mCommands};
};

using Lines = std::vector<std::string>;

TEST_F(AnimatorTest, BlocksRunAfterTheirCommandAndAFailedGuardStillRunsTheBlock)
{
    mAnimator.SetVariable("ready", "1");
    mAnimator.SetVariable("off", "0.0");
    // A failed guard skips only the command itself. skipped is missing from the trace while its
    // child appears, and not is dropped because ready is set.
    mAnimator.StartScript(Script("s", {Trace("a", {}, {Trace("a1"), Trace("a2")}),
                                       Trace("skipped", {{"if", "off"}}, {Trace("child of skipped")}),
                                       Trace("guarded", {{"if", "ready"}, {"unless", "yes"}}),
                                       Trace("not", {{"unless", "ready"}}), Trace("end")}));
    EXPECT_EQ(mTrace, (Lines{"a", "a1", "a2", "child of skipped", "guarded", "end"}));
    EXPECT_TRUE(mAnimator.IsScriptFinished());
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
}

TEST_F(AnimatorTest, APauseRunsItsChildrenWhenItEndsAndALastWaitFinishesTheScript)
{
    mAnimator.StartScript(Script("s", {Trace("before"), Command("pause", {{"time", "3"}}, {Trace("child")}),
                                       Trace("after"), Command("pause", {{"time", "1"}})}));
    EXPECT_EQ(mTrace, Lines{"before"});
    EXPECT_EQ(mAnimator.GetWaitState(), WaitState::Timer);
    // After 2 of the 3 units the pause still holds. The third unit ends it, which runs its child
    // and then after, and the script stops at the second pause.
    Update(2);
    EXPECT_EQ(mTrace, Lines{"before"});
    Update(1);
    EXPECT_EQ(mTrace, (Lines{"before", "child", "after"}));
    EXPECT_EQ(mAnimator.mFinishedCount, 0);
    // The last command is a wait, so the script finishes only when that 1-unit pause ends. Later
    // updates report no second finish.
    Update(1);
    EXPECT_TRUE(mAnimator.IsScriptFinished());
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
    Update(5);
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
}

TEST_F(AnimatorTest, APersistingScriptIsReplacedByPlayAndARunningOneQueuesIt)
{
    mAnimator.StartScript(Script("first", {Trace("first"), Command("persist"), Trace("never")}));
    Update(50);
    EXPECT_TRUE(mAnimator.IsPersisting());
    // Playing over a persisting script replaces it at once, and second runs up to its pause within
    // this call.
    mAnimator.PlayScript(Script("second", {Trace("second"), Command("pause", {{"time", "1"}}), Trace("second end")}));
    EXPECT_EQ(mTrace, (Lines{"first", "second"}));

    // Because second is still running, third is queued and nothing is traced yet. Both finish
    // within the Update that ends second's pause, and only one finish is counted.
    mAnimator.PlayScript(Script("third", {Trace("third")}));
    EXPECT_EQ(mTrace, (Lines{"first", "second"}));
    Update(1);
    EXPECT_EQ(mTrace, (Lines{"first", "second", "second end", "third"}));
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
}

TEST_F(AnimatorTest, CallScriptRunsAfterTheCurrentScriptOrAtOnceWhenFinished)
{
    mAnimator.StartScript(Script("s", {Trace("s"), Command("pause", {{"time", "1"}}), Trace("s end")}));
    // queued waits behind s and runs in the same Update that ends the pause in s.
    mAnimator.CallScript(Script("queued", {Trace("queued")}));
    EXPECT_EQ(mTrace, Lines{"s"});
    Update(1);
    EXPECT_EQ(mTrace, (Lines{"s", "s end", "queued"}));

    // With nothing running, CallScript runs the script at once. An empty script is counted in
    // mEmptyCount and leaves the animator finished.
    mAnimator.CallScript(Script("now", {Trace("now")}));
    EXPECT_EQ(mTrace.back(), "now");
    mAnimator.CallScript(Script("empty", {}));
    EXPECT_EQ(mAnimator.mEmptyCount, 1);
    EXPECT_TRUE(mAnimator.IsScriptFinished());
}

TEST_F(AnimatorTest, AnEmptyOrUnknownScriptReportsEmptyAndAScriptWaitsUntilItMayRun)
{
    // An unknown name counts as empty, not as finished.
    mAnimator.StartScriptByName("animator-test-no-such-script");
    EXPECT_EQ(mAnimator.mEmptyCount, 1);
    EXPECT_EQ(mAnimator.mFinishedCount, 0);

    // While mCanRun is false, StartScript only loads the script. RunScript runs it once running is
    // allowed again.
    mAnimator.mCanRun = false;
    mAnimator.StartScript(Script("s", {Trace("ran")}));
    EXPECT_TRUE(mTrace.empty());
    mAnimator.mCanRun = true;
    EXPECT_FALSE(mAnimator.RunScript(false));
    EXPECT_EQ(mTrace, Lines{"ran"});
}

TEST_F(AnimatorTest, ASubroutineReturnsToTheCommandAfterTheCall)
{
    mCommands.mScripts.Store({"sub", {Trace("sub", {}, {Trace("sub child")})}});
    // The call's own child is never traced because entering the subroutine moves past it. On
    // return, execution goes on at after.
    mAnimator.StartScript(Script("s", {Command("call", {{"animation", "sub"}}, {Trace("call child")}), Trace("after")}));
    EXPECT_EQ(mTrace, (Lines{"sub", "sub child", "after"}));
}

TEST_F(AnimatorTest, EndlessRecursionIsCutAtTheCallDepthLimit)
{
    mCommands.mScripts.Store({"again", {Trace("x"), Command("call", {{"animation", "again"}})}});
    // Each level traces x and then calls itself. The calls stop at kMaxCallDepth, which gives one
    // trace for the top level plus one for each nested level, and the refused call lets the script
    // finish.
    mAnimator.StartScript(mCommands.mScripts.Lookup("again"));
    EXPECT_EQ(mTrace.size(), static_cast<size_t>(Animator::kMaxCallDepth) + 1);
    EXPECT_TRUE(mAnimator.IsScriptFinished());
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
}

TEST_F(AnimatorTest, LoopsCountBreakAndContinue)
{
    mAnimator.SetVariable("n", "0");
    // The third loop has no count. On pass 1, n becomes 1, done is false and the guarded break is
    // skipped, so inner, same pass and end of pass are all traced. On pass 2, n becomes 2, done
    // holds and break leaves at once, so only inner is traced.
    mAnimator.StartScript(Script(
        "s", {Command("loop", {{"count", "3"}}, {Trace("pass")}),
              Command("loop", {{"count", "0"}}, {Trace("never")}),
              Command("loop", {}, {Command("add", {{"name", "n"}, {"value", "1"}}),
                                   Command("greater-than", {{"name", "done"}, {"value1", "n"}, {"value2", "1"}}),
                                   Trace("inner", {}, {Command("break", {{"if", "done"}}), Trace("same pass")}),
                                   Trace("end of pass")}),
              Command("loop", {{"count", "2"}}, {Trace("second"), Command("continue"), Trace("never")}),
              Command("loop", {{"count", "5"}}), Trace("end")}));
    // continue skips never in both passes of the count-2 loop, and the empty count-5 loop adds
    // nothing before end.
    EXPECT_EQ(mTrace, (Lines{"pass", "pass", "pass", "inner", "same pass", "end of pass", "inner", "second",
                             "second", "end"}));
    // add stores numbers with six decimals, so two increments read 2.000000.
    EXPECT_EQ(mAnimator.GetVariable("n"), "2.000000");
}

TEST_F(AnimatorTest, AnEndlessLoopWithoutAWaitYieldsAndGoesOnAtTheNextUpdate)
{
    mAnimator.StartScript(Script("spin", {Command("loop", {}, {Command("add", {{"name", "n"}, {"value", "1"}})})}));
    // An endless loop with no wait is cut during the first run and marked Yielded. By then n has
    // passed 1000, and the next Update goes on adding.
    EXPECT_EQ(mAnimator.GetWaitState(), WaitState::Yielded);
    const float first = std::stof(mAnimator.GetVariable("n"));
    EXPECT_GT(first, 1000.0f);
    Update(1);
    EXPECT_GT(std::stof(mAnimator.GetVariable("n")), first);
}

TEST_F(AnimatorTest, AHookOverridesBuiltInsAndAHookThatSuspendsWaitsForItsOwner)
{
    // The hook answers 2 for add, so the built-in add never sets n. It answers 1 for hook, which
    // suspends with no wait state. Updates therefore do not resume the script; only
    // RunScript(true) runs the child and after.
    mAnimator.StartScript(Script("s", {Command("add", {{"name", "n"}, {"value", "1"}, {"result", "2"}}),
                                       Command("hook", {{"result", "1"}}, {Trace("hook child")}), Trace("after")}));
    EXPECT_FALSE(mAnimator.HasVariable("n"));
    EXPECT_EQ(mAnimator.mHookCalls, 2);
    EXPECT_EQ(mAnimator.GetWaitState(), WaitState::None);
    Update(100);
    EXPECT_TRUE(mTrace.empty());
    EXPECT_FALSE(mAnimator.RunScript(true));
    EXPECT_EQ(mTrace, (Lines{"hook child", "after"}));
}

TEST_F(AnimatorTest, CommandsGoToTheirObjectButtonOrLayerAndUnknownOnesAreIgnored)
{
    DynamicWidget ball(0, 0, nullptr, 1.0f);
    ButtonWidget ok("", 0, 0, nullptr, nullptr, nullptr, nullptr);
    mAnimator.RegisterScriptObject("ball", &ball);
    ScriptBinding binding;
    binding.mButton = ok.GetHandle();
    binding.mName = "ok";
    mAnimator.AddBinding(binding);
    // Unknown commands are skipped, with or without a target. trace goes to the Widget handler
    // when it names a known id or button, and to the General one when the id is unknown. add with
    // a known id does not set n, while add with an unknown id falls back to arithmetic and sets m.
    mAnimator.StartScript(Script("s", {Command("no-such-command"), Command("no-such-command", {{"id", "ball"}}),
                                       Trace("obj", {{"id", "ball"}}), Trace("btn", {{"button", "ok"}}),
                                       Trace("general", {{"id", "nobody"}}),
                                       Command("add", {{"id", "ball"}, {"name", "n"}, {"value", "1"}}),
                                       Command("add", {{"id", "nobody"}, {"name", "m"}, {"value", "1"}}),
                                       Trace("end")}));
    EXPECT_EQ(mTrace, (Lines{"widget:obj", "widget:btn", "general", "end"}));
    EXPECT_FALSE(mAnimator.HasVariable("n"));
    EXPECT_EQ(mAnimator.GetVariable("m"), "1.000000");
}

TEST_F(AnimatorTest, AScriptReplacedInTheTableWhileSuspendedRunsOnWhole)
{
    AnimationTable table;
    table.Store({"intro", {Command("pause", {{"time", "1"}}, {Trace("old child")}), Trace("old end")}});
    // The animator keeps the script it started, so replacing intro in the table mid-pause changes
    // nothing. RestartScript reruns the old version, which stops at its pause again, and only a
    // fresh Lookup starts the new one.
    mAnimator.StartScript(table.Lookup("intro"));
    table.Store({"intro", {Trace("new")}});
    Update(1);
    EXPECT_EQ(mTrace, (Lines{"old child", "old end"}));

    mAnimator.RestartScript();
    EXPECT_EQ(mTrace.back(), "old end");
    mAnimator.StartScript(table.Lookup("intro"));
    EXPECT_EQ(mTrace.back(), "new");
}

TEST_F(AnimatorTest, EndScriptStopsAtOnceAndTellsTheOwnerOnce)
{
    mAnimator.StartScript(Script("s", {Trace("a"), Command("stop", {}, {Trace("never")}), Trace("never")}));
    EXPECT_EQ(mTrace, Lines{"a"});
    EXPECT_TRUE(mAnimator.IsScriptFinished());
    EXPECT_EQ(mAnimator.mFinishedCount, 1);
}

TEST_F(AnimatorTest, RestartIfRunningAndStopScript)
{
    DynamicWidget ball(0, 0, nullptr, 1.0f);
    mAnimator.StartScript(Script("menu", {Trace("menu"), Command("persist")}));
    mAnimator.RegisterScriptObject("ball", &ball);
    mAnimator.SetVariable("kept", "1");
    // A name that is not the running script changes nothing, not even the registered objects. The
    // running name restarts the script and clears script objects but keeps variables;
    // StopScript(true) then clears those too.
    EXPECT_FALSE(mAnimator.RestartIfRunning("other"));
    EXPECT_EQ(mAnimator.FindScriptObject("ball"), &ball);
    EXPECT_TRUE(mAnimator.RestartIfRunning("menu"));
    EXPECT_EQ(mTrace, (Lines{"menu", "menu"}));
    EXPECT_EQ(mAnimator.FindScriptObject("ball"), nullptr);
    EXPECT_TRUE(mAnimator.HasVariable("kept"));
    mAnimator.StopScript(true);
    EXPECT_FALSE(mAnimator.HasVariable("kept"));
}

// Each wait state: still waiting while its condition holds, resumed once the
// condition is gone.
struct WaitStateCase {
    const char* mName;
    std::map<std::string, std::string> mArguments;
    void (*mHold)(TestAnimator&);
    void (*mRelease)(TestAnimator&);
};

class WaitStateTest : public AnimatorTest, public ::testing::WithParamInterface<WaitStateCase> {};

TEST_P(WaitStateTest, ResumesOnlyWhenItsConditionEnds)
{
    const WaitStateCase& wait = GetParam();
    // Hold makes the condition true before the start. Three updates must not resume the script,
    // and after release one more update must. For the 4-unit timer cases, hold and release do
    // nothing: three updates leave one unit, and the fourth ends it.
    wait.mHold(mAnimator);
    auto arguments = wait.mArguments;
    // Every case is given a clicked variable name, so any wait that records a click result has
    // somewhere to write it.
    arguments["clicked"] = "clicked";
    mAnimator.StartScript(Script("s", {Command("wait-state", arguments), Trace("resumed")}));
    Update(3);
    EXPECT_TRUE(mTrace.empty());
    wait.mRelease(mAnimator);
    Update(1);
    EXPECT_EQ(mTrace, Lines{"resumed"});
}

// Used as both hold and release for waits that end on time alone.
void Nothing(TestAnimator&) {}

// Each case's name becomes the test suffix. Its state number is passed as text and cast to
// WaitState by the wait-state command.
INSTANTIATE_TEST_SUITE_P(
    States, WaitStateTest,
    ::testing::Values(
        WaitStateCase{"Timer", {{"state", "1"}, {"time", "4"}}, Nothing, Nothing},
        WaitStateCase{"ObjectsStill", {{"state", "2"}}, [](TestAnimator& a) { a.mObjectsAnimating = true; },
                 [](TestAnimator& a) { a.mObjectsAnimating = false; }},
        WaitStateCase{"Object", {{"state", "3"}}, [](TestAnimator& a) { a.mWaitedObjectAnimating = true; },
                 [](TestAnimator& a) { a.mWaitedObjectAnimating = false; }},
        WaitStateCase{"Animation", {{"state", "4"}}, [](TestAnimator& a) { a.mWaitedObjectAnimating = true; },
                 [](TestAnimator& a) { a.mWaitedObjectAnimating = false; }},
        WaitStateCase{"PlayedChildren", {{"state", "5"}}, [](TestAnimator& a) { a.mHasPlayedChildren = true; },
                 [](TestAnimator& a) { a.mHasPlayedChildren = false; }},
        WaitStateCase{"Sound", {{"state", "6"}, {"sound", "3"}}, [](TestAnimator& a) { a.mPlayingSounds = {3}; },
                 [](TestAnimator& a) { a.mPlayingSounds.clear(); }},
        WaitStateCase{"Voice", {{"state", "7"}, {"sound", "4"}}, [](TestAnimator& a) { a.mPlayingSounds = {4}; },
                 [](TestAnimator& a) { a.mPlayingSounds.clear(); }},
        WaitStateCase{"ClickTimer", {{"state", "8"}, {"time", "4"}}, Nothing, Nothing},
        WaitStateCase{"PressTimer", {{"state", "9"}, {"time", "4"}}, Nothing, Nothing},
        WaitStateCase{"DepressTimer", {{"state", "10"}, {"time", "4"}}, Nothing, Nothing}),
    [](const ::testing::TestParamInfo<WaitStateCase>& info) { return std::string(info.param.mName); });

TEST_F(AnimatorTest, EventWaitsAreNeverEndedByUpdatesAndEveryRunClearsTheWait)
{
    // These states end only through RunScript(true). States 8 and 9 get no time here, so a
    // thousand updates do not end them either.
    for (const char* state : {"11", "12", "8", "9"}) {
        mTrace.clear();
        mAnimator.StartScript(Script("s", {Command("wait-state", {{"state", state}}), Trace("resumed")}));
        Update(1000);
        EXPECT_TRUE(mTrace.empty()) << state;
        // The owner's run resumes the script and must leave the wait state at None.
        mAnimator.RunScript(true);
        EXPECT_EQ(mTrace, Lines{"resumed"}) << state;
        EXPECT_EQ(mAnimator.GetWaitState(), WaitState::None);
    }
}

TEST_F(AnimatorTest, ASoundOrClickWaitThatRunsOutMarksItUnclicked)
{
    // When the 2-unit wait in state 8 runs out with no click, got is set to 0 and click listening
    // is turned off.
    mAnimator.SetClickListening(true);
    mAnimator.StartScript(Script("s", {Command("wait-state", {{"state", "8"}, {"time", "2"}, {"clicked", "got"}})}));
    Update(2);
    EXPECT_EQ(mAnimator.GetVariable("got"), "0");
    EXPECT_FALSE(mAnimator.IsClickListening());
}

} // namespace

namespace {

// Starts or ends its own script from inside a command, as game code may.
class SelfRestartingAnimator : public HookedAnimator {
public:
    using HookedAnimator::HookedAnimator;

    // restart-with replaces the running script from inside its own command, and end-here ends it.
    // Both answer 2, so the engine treats them as handled.
    int HandleCommand(const AnimationCommand& command) override
    {
        if (command.mName == "restart-with") {
            StartScript(mNext);
            return 2;
        }
        if (command.mName == "end-here") {
            EndScript();
            return 2;
        }
        return HookedAnimator::HandleCommand(command);
    }

    // The script that restart-with starts; each test sets it before use.
    ScriptRef mNext;
};

class TakeoverTest : public AnimatorTest {
protected:
    SelfRestartingAnimator mSelf{mCommands};
};

TEST_F(TakeoverTest, AScriptStartedFromInsideACommandStopsAtItsFirstWait)
{
    mSelf.mNext = Script("next", {Command("pause", {{"time", "2"}}), Trace("after pause")});
    // first never is not traced because the new script takes over. It runs to its 2-unit pause and
    // stops there within the same call.
    mSelf.StartScript(Script("first", {Command("restart-with"), Trace("first never")}));
    EXPECT_TRUE(mTrace.empty());
    EXPECT_EQ(mSelf.GetWaitState(), WaitState::Timer);
    mSelf.UpdateScript(1.0f);
    EXPECT_TRUE(mTrace.empty());
    mSelf.UpdateScript(1.0f);
    EXPECT_EQ(mTrace, Lines{"after pause"});
}

TEST_F(TakeoverTest, AScriptEndedFromInsideACommandReportsItsEndOnce)
{
    // Ending the script from inside a command must count one finish, not a second one when the
    // engine sees the command return.
    mSelf.StartScript(Script("s", {Trace("a"), Command("end-here"), Trace("never")}));
    EXPECT_EQ(mTrace, Lines{"a"});
    EXPECT_TRUE(mSelf.IsScriptFinished());
    EXPECT_EQ(mSelf.mFinishedCount, 1);
}

TEST_F(AnimatorTest, ARunCutShortByTheCommandLimitRunsEveryCommandExactlyOnce)
{
    // About one and a half runs' worth of commands: one cut.
    const int passes = Animator::kMaxCommandsPerRun * 3 / 4;
    mAnimator.SetVariable("n", "0");
    mAnimator.StartScript(Script("long", {Command("loop", {{"count", std::to_string(passes)}},
                                                  {Command("add", {{"name", "n"}, {"value", "1"}})}),
                                          Trace("end")}));
    EXPECT_EQ(mAnimator.GetWaitState(), WaitState::Yielded);
    // A fresh run, as attaching the widget again starts one, goes on from
    // the cut as the next update would.
    EXPECT_FALSE(mAnimator.RunScript(false));
    // The first run stopped at the command limit with Yielded. n equal to passes shows that no add
    // was skipped or run twice across the cut.
    EXPECT_EQ(mAnimator.GetVariable("n"), std::to_string(passes) + ".000000");
    EXPECT_EQ(mTrace, Lines{"end"});
}

} // namespace
