// The flow and timing commands run through the headless host: played
// children, waits on objects, input waits, signals and the bad-input paths.
#include <gtest/gtest.h>

#include <string>

#include "animation/AnimationWidget.h"
#include "tests/support/script/ScriptHost.h"
#include "widgets/ButtonWidget.h"

namespace {

// Fixture shared by the flow tests: each test loads scripts into its own ScriptHost and reads
// results back as root variables or as what the host records.
class FlowCommandsTest : public testing::Test {
protected:
    // The variable of the root's interpreter; "(none)" when it is not set.
    std::string Variable(const std::string& name)
    {
        // Root is null until a script has been started through the host, and Variable then answers
        // "(none)". An EXPECT on a variable can then fail plainly instead of dereferencing null.
        AnimationWidget* root = mHost.Root();
        if (root == nullptr || !root->HasVariable(name))
            return "(none)";
        return root->GetVariable(name);
    }

    // The host that each test drives: it loads scripts, starts roots, steps updates, feeds mouse
    // input and collects reported problems.
    ScriptHost mHost;
};

TEST_F(FlowCommandsTest, PlayedChildrenRunWithTheirVariablesAndResumeTheWaitWhenAllHaveCompleted)
{
    // fc-child's pause reads its length from a variable named time, so each play sets how long its
    // child lives: 5 steps for "slow" and 2 for the unnamed one.
    mHost.LoadScripts(R"(
        <animation name="fc-child"><pause time="time"/></animation>
        <animation name="fc-main">
            <play animation="fc-child" id="slow" time="5" x="10" y="20" depth="3"/>
            <play animation="fc-child" time="2"/>
            <wait-for-animations/>
            <define done="1"/>
        </animation>)");
    AnimationWidget& root = mHost.Start("fc-main");
    // The id attribute registers the child under "slow" among the root's script objects. The extra
    // play attributes land on the child: time as a variable, and x, y and depth as position and
    // z-order.
    auto* slow = dynamic_cast<AnimationWidget*>(root.FindScriptObject("slow"));
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->GetVariable("time"), "5");
    EXPECT_EQ(slow->mX, 10);
    EXPECT_EQ(slow->mY, 20);
    EXPECT_EQ(slow->mZOrder, 3);
    EXPECT_EQ(slow->mParent, &root);
    // A Handle rather than the raw pointer, so the test can still ask about the child after it has
    // been deleted.
    const Handle<Widget> slowHandle = slow->GetHandle();

    // After 4 steps the 2-step child is done but the 5-step one is not, so wait-for-animations
    // still holds and slow still exists.
    mHost.Step(4);
    EXPECT_EQ(Variable("done"), "(none)");
    EXPECT_NE(slowHandle.Get(), nullptr);
    // Two more steps make 6, past slow's 5. The wait resumes and done is defined.
    mHost.Step(2);
    EXPECT_EQ(Variable("done"), "1");
    // The child removed itself, left the script's names and was deleted.
    EXPECT_EQ(root.FindScriptObject("slow"), nullptr);
    EXPECT_EQ(slowHandle.Get(), nullptr);
    EXPECT_TRUE(root.mChildren.empty());
}

TEST_F(FlowCommandsTest, WaitForAnimationsWithNoChildStillWaitsForTheNextUpdate)
{
    // There is no child to wait for, yet the wait still yields once. done appears only after the
    // first Step, not during Start.
    mHost.LoadScripts(R"(<animation name="fc-none"><wait-for-animations/><define done="1"/></animation>)");
    mHost.Start("fc-none");
    EXPECT_EQ(Variable("done"), "(none)");
    mHost.Step();
    EXPECT_EQ(Variable("done"), "1");
}

TEST_F(FlowCommandsTest, PlayingAMissingOrEmptyScriptMakesNoChildAndReportsTheMissingOneOnce)
{
    // The loop plays the missing script twice but only one problem is expected for play. The
    // overlay of the same missing script counts as a separate problem because the command differs.
    // fc-empty has no commands, so it makes no child and "nobody" is never registered.
    mHost.LoadScripts(R"(
        <animation name="fc-empty"/>
        <animation name="fc-plays-nothing">
            <loop count="2"><play animation="fc-no-such-script"/></loop>
            <play animation="fc-empty" id="nobody"/>
            <overlay animation="fc-no-such-script"/>
            <wait-for-animations/>
            <define done="1"/>
        </animation>)");
    AnimationWidget& root = mHost.Start("fc-plays-nothing");
    // A single step passes the wait because no child was ever made.
    mHost.Step();
    EXPECT_EQ(Variable("done"), "1");
    EXPECT_TRUE(root.mChildren.empty());
    EXPECT_EQ(root.FindScriptObject("nobody"), nullptr);
    ASSERT_EQ(mHost.Problems().size(), 2u);
    EXPECT_EQ(mHost.Problems()[0],
              "Script \"fc-no-such-script\" not found (\"play\" in script \"fc-plays-nothing\")");
    EXPECT_EQ(mHost.Problems()[1],
              "Script \"fc-no-such-script\" not found (\"overlay\" in script \"fc-plays-nothing\")");
}

TEST_F(FlowCommandsTest, WaitForAnimationEndsWhenThatChildCompletesAndWaitForWhenTheObjectStops)
{
    // fc-long runs 50 steps while the script only waits on "short". This shows that
    // wait-for-animation waits on one named child, not on all of them.
    mHost.LoadScripts(R"(
        <animation name="fc-short"><pause time="2"/></animation>
        <animation name="fc-long"><pause time="50"/></animation>
        <animation name="fc-waits">
            <play animation="fc-long"/>
            <play animation="fc-short" id="short"/>
            <wait-for-animation id="short"/>
            <define seen-short="1"/>
            <change id="ball" property="x" end="100" time="3"/>
            <wait-for id="ball"/>
            <define stopped="1"/>
        </animation>)");
    // The root is built by hand instead of through Start so that "ball" can be registered before
    // mHost.Add starts the script.
    auto* root = new AnimationWidget("fc-waits", 0, 0, false);
    DynamicWidget& ball = mHost.AddScriptObject(*root, "ball", 4, 4);
    mHost.Add(root);
    // After three steps, short's two-step pause is over and seen-short is set. The three-step
    // change on ball, which began only after that wait, is still running.
    mHost.Step(3);
    EXPECT_EQ(root->GetVariable("seen-short"), "1");
    EXPECT_FALSE(root->HasVariable("stopped"));
    // Three more steps finish the change. x lands exactly on its end value of 100 and wait-for
    // resumes.
    mHost.Step(3);
    EXPECT_EQ(root->GetVariable("stopped"), "1");
    EXPECT_EQ(ball.mX, 100);
}

TEST_F(FlowCommandsTest, RemovingTheWaitedObjectResumesAndLaterCommandsOnItAreHarmless)
{
    // The 1000-step change keeps wait-for busy, so only the removal can end it. The commands after
    // it all name "ball" again.
    mHost.LoadScripts(R"(
        <animation name="fc-removed">
            <change id="ball" property="x" end="100" time="1000"/>
            <wait-for id="ball"/>
            <define resumed="1"/>
            <set id="ball" property="x" value="5"/>
            <wait-for id="ball"/>
            <wait-for-animation id="ball"/>
            <define end="1"/>
        </animation>)");
    auto* root = new AnimationWidget("fc-removed", 0, 0, false);
    DynamicWidget& ball = mHost.AddScriptObject(*root, "ball", 4, 4);
    const Handle<Widget> handle = ball.GetHandle();
    mHost.Add(root);
    mHost.Step(2);
    EXPECT_FALSE(root->HasVariable("resumed"));
    // Removal takes effect with no Step: the wait resumes inside RemoveFromParent. The remaining
    // set, wait-for and wait-for-animation on the vanished name don't stop the script, so end is
    // also defined.
    ball.RemoveFromParent();
    EXPECT_EQ(root->GetVariable("resumed"), "1");
    EXPECT_EQ(root->GetVariable("end"), "1");
    // The widget itself is deleted only on the next Step, so the handle goes null only after it.
    mHost.Step();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(root->FindScriptObject("ball"), nullptr);
}

// A script object whose removal takes another one out too, as a listener
// that stops other scripts would.
class TakesAnotherAlong : public DynamicWidget {
public:
    TakesAnotherAlong() : DynamicWidget(0, 0, nullptr, 1.0f) {}
    // Detaching one of these removes its mOther first, so removing the head of a chain detaches
    // the whole chain within one call.
    void DetachedFromContainer(WidgetContainer* container) override
    {
        if (Widget* other = mOther.Get())
            other->RemoveFromParent();
        DynamicWidget::DetachedFromContainer(container);
    }
    // Weak reference to the widget to take along. The test leaves it unset on the last widget of
    // the chain.
    Handle<Widget> mOther;
};

TEST_F(FlowCommandsTest, StoppingAScriptWhoseObjectsRemoveEachOtherLeavesNoneBehind)
{
    // No script of this name is loaded, yet Start still gives a root whose script objects can be
    // registered by hand.
    AnimationWidget& root = mHost.Start("fc-no-script");
    auto* first = new TakesAnotherAlong;
    auto* second = new TakesAnotherAlong;
    auto* third = new TakesAnotherAlong;
    first->mOther = second->GetHandle();
    second->mOther = third->GetHandle();
    root.RegisterScriptObject("a", first);
    root.RegisterScriptObject("b", second);
    root.RegisterScriptObject("c", third);
    // Stopping detaches "a", whose detach removes "b", whose detach removes "c", all while the
    // stop is still working through its objects. The checks show that no child or registered name
    // survives this.
    root.StopScript(true);
    EXPECT_TRUE(root.mChildren.empty());
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(root.FindScriptObject(name), nullptr) << name;
}

TEST_F(FlowCommandsTest, AClickWaitEndsOnAClickThatBeginsWhileItWaitsAndOnNothingElse)
{
    // The click attribute names the variable to set: "got" becomes 1 when the wait ends, and after
    // is defined right behind it.
    mHost.LoadScripts(R"(<animation name="fc-click"><click clicked="got"/><define after="1"/></animation>)");
    mHost.MoveMouse(5, 5);
    // Button 1 goes down before the script starts, so the wait begins in the middle of a press.
    mHost.Manager().OnMouseDown(5, 5, 1);
    mHost.Start("fc-click");
    // The press began before the wait: its release and the moves are no click.
    mHost.ReleaseAt(5, 5);
    mHost.MoveMouse(50, 50);
    // Ten steps with the mouse idle leave the wait in place; time alone never ends it.
    mHost.Step(10);
    EXPECT_EQ(Variable("after"), "(none)");
    EXPECT_TRUE(mHost.Root()->IsClickListening());
    // A full press and release that both happen during the wait counts, even at a new spot, and
    // ends the listening.
    mHost.ClickAt(50, 50);
    EXPECT_EQ(Variable("got"), "1");
    EXPECT_EQ(Variable("after"), "1");
    EXPECT_FALSE(mHost.Root()->IsClickListening());
}

// A root whose script makes buttons: the test binds them before the script
// starts, and the root writes down the actions it receives.
class ButtonsTest : public FlowCommandsTest {
protected:
    // Root that records each DoAction as "action(parameter,object)". With no parameter and no
    // object set, a tick reads as "tick(,0)".
    class ActingWidget : public AnimationWidget {
    public:
        using AnimationWidget::AnimationWidget;
        void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override
        {
            mActions.push_back(action + "(" + parameter + "," + object.ToText() + ")");
        }
        std::vector<std::string> mActions;
    };

    // Builds a binding and adds a 20 x 20 button at (x, 0) to mRoot. This dereferences mRoot, so
    // Begin must come first, and both must come before mHost.Add so the buttons exist when the
    // script starts.
    ButtonWidget& Bind(const std::string& name, BindingKind kind, const std::string& target, bool depress, int x)
    {
        ScriptBinding binding;
        binding.mName = name;
        binding.mKind = kind;
        binding.mTarget = target;
        binding.mDepress = depress;
        return mHost.AddScriptButton(*mRoot, binding, x, 0, 20, 20);
    }

    // Only constructs the root. Its script starts later, when the test hands it to mHost.Add.
    ActingWidget* Begin(const std::string& scriptName)
    {
        mRoot = new ActingWidget(scriptName, 0, 0, false);
        return mRoot;
    }

    // Null until Begin.
    ActingWidget* mRoot = nullptr;
};

TEST_F(ButtonsTest, APressWaitEndsOnlyOnItsButtonAndOtherButtonsStillAct)
{
    mHost.LoadScripts(R"(
        <animation name="fc-press"><press button="ok"/><define pressed="1"/><persist/></animation>
        <animation name="fc-ok"><define ok-ran="1"/></animation>)");
    Begin("fc-press");
    ButtonWidget& ok = Bind("ok", BindingKind::Call, "fc-ok", false, 0);
    ButtonWidget& other = Bind("other", BindingKind::Action, "tick", false, 40);
    mHost.Add(mRoot);
    // "other" is a non-depress Action binding, so it acts on the press. It is not the awaited
    // button, so the wait holds.
    mHost.Press(other.mId);
    mHost.Release(other.mId);
    EXPECT_EQ(mRoot->mActions, std::vector<std::string>{"tick(,0)"});
    EXPECT_FALSE(mRoot->HasVariable("pressed"));
    // Pressing the awaited button ends the wait and runs nothing else: the Call to fc-ok is
    // swallowed.
    mHost.Press(ok.mId);
    EXPECT_EQ(mRoot->GetVariable("pressed"), "1");
    // The press ended the wait instead of running the binding.
    EXPECT_FALSE(mRoot->HasVariable("ok-ran"));
    // With the wait over, the next press of ok runs its Call binding, and fc-ok defines ok-ran in
    // the root's variables.
    mHost.Release(ok.mId);
    mHost.Press(ok.mId);
    EXPECT_EQ(mRoot->GetVariable("ok-ran"), "1");
}

TEST_F(ButtonsTest, ADepressWaitEndsOnTheClickAndADepressBindingActsOnTheClickOnly)
{
    // With depress="true" both the wait and the bindings act on the release over the button, not
    // on the press.
    mHost.LoadScripts(R"(<animation name="fc-depress"><depress button="go"/><define clicked="1"/><persist/></animation>)");
    Begin("fc-depress");
    ButtonWidget& go = Bind("go", BindingKind::Action, "go", true, 0);
    ButtonWidget& later = Bind("later", BindingKind::Action, "later", true, 40);
    mHost.Add(mRoot);
    mHost.Press(go.mId);
    EXPECT_FALSE(mRoot->HasVariable("clicked"));
    // The release ends the wait. Go's own Action binding records nothing, because the wait
    // consumed the click.
    mHost.Release(go.mId);
    EXPECT_EQ(mRoot->GetVariable("clicked"), "1");
    EXPECT_TRUE(mRoot->mActions.empty());
    mHost.Press(later.mId);
    EXPECT_TRUE(mRoot->mActions.empty());
    // Released away from the button: no click.
    mHost.ReleaseAt(500, 500);
    EXPECT_TRUE(mRoot->mActions.empty());
    mHost.Click(later.mId);
    EXPECT_EQ(mRoot->mActions, std::vector<std::string>{"later(,0)"});
}

TEST_F(ButtonsTest, ACallBindingRunsAtOnceAndTheInterruptedPauseStartsAgain)
{
    // The pause needs 10 steps. Pressing a Call button at step 8 runs fc-called at once and
    // restarts the pause.
    mHost.LoadScripts(R"(
        <animation name="fc-paused"><pause time="10"/><define resumed="1"/></animation>
        <animation name="fc-called"><define called="1"/></animation>)");
    Begin("fc-paused");
    ButtonWidget& call = Bind("call", BindingKind::Call, "fc-called", false, 0);
    mHost.Add(mRoot);
    mHost.Step(8);
    // Worked numbers: 8 steps pass, then the press. resumed is still missing after 9 more steps
    // and appears on the 10th, so the 8 earlier steps were lost.
    mHost.Press(call.mId);
    EXPECT_EQ(mRoot->GetVariable("called"), "1");
    EXPECT_FALSE(mRoot->HasVariable("resumed"));
    mHost.Step(9);
    EXPECT_FALSE(mRoot->HasVariable("resumed"));
    mHost.Step(1);
    EXPECT_EQ(mRoot->GetVariable("resumed"), "1");
}

TEST_F(ButtonsTest, ALaunchBindingReplacesTheScriptAndAnActionCarriesItsObject)
{
    mHost.LoadScripts(R"(
        <animation name="fc-waiting"><persist/><define never="1"/></animation>
        <animation name="fc-launched"><define launched="1"/></animation>)");
    Begin("fc-waiting");
    ButtonWidget& launch = Bind("launch", BindingKind::Launch, "fc-launched", false, 0);
    ScriptBinding act;
    act.mName = "act";
    act.mKind = BindingKind::Action;
    act.mTarget = "sell";
    act.mParameter = "fries";
    // The action carries the launch button's handle id. DoAction gets it back as an object whose
    // text matches that handle's text.
    act.mObject = launch.GetHandle().Id();
    ButtonWidget& action = mHost.AddScriptButton(*mRoot, act, 40, 0, 20, 20);
    mHost.Add(mRoot);
    mHost.Click(action.mId);
    EXPECT_EQ(mRoot->mActions, std::vector<std::string>{"sell(fries," + launch.GetHandle().ToText() + ")"});
    // Launch drops the waiting script, so never is not defined, runs fc-launched in the root, and
    // leaves the script finished.
    mHost.Press(launch.mId);
    EXPECT_EQ(mRoot->GetVariable("launched"), "1");
    EXPECT_FALSE(mRoot->HasVariable("never"));
    EXPECT_TRUE(mRoot->IsScriptFinished());
}

TEST_F(ButtonsTest, HoveringPlaysTheHoverAndLeaveScriptsOnlyForAButtonWithAHoverScript)
{
    mHost.LoadScripts(R"(
        <animation name="fc-menu"><persist/></animation>
        <animation name="fc-hover"><append name="log" value1="log" value2="+hover:"/><append name="log" value1="log" value2="button-id"/></animation>
        <animation name="fc-leave"><append name="log" value1="log" value2="+leave"/></animation>)");
    Begin("fc-menu");
    mRoot->SetVariable("log", "");
    ScriptBinding hovered;
    hovered.mName = "play";
    hovered.mHoverScript = "fc-hover";
    hovered.mLeaveScript = "fc-leave";
    ButtonWidget& play = mHost.AddScriptButton(*mRoot, hovered, 0, 0, 20, 20);
    ScriptBinding leaveOnly;
    leaveOnly.mName = "quiet";
    leaveOnly.mLeaveScript = "fc-leave";
    ButtonWidget& quiet = mHost.AddScriptButton(*mRoot, leaveOnly, 40, 0, 20, 20);
    mHost.Add(mRoot);
    // Entering play appends "+leave" and then "+hover:play", so the leave script runs before the
    // hover one.
    mHost.Hover(play.mId);
    EXPECT_EQ(mRoot->GetVariable("log"), "+leave+hover:play");
    EXPECT_EQ(mRoot->FindHoveredBinding()->mName, "play");
    // quiet has only a leave script. Moving onto it adds one "+leave" and no hover, and button-id
    // keeps "play".
    mHost.Hover(quiet.mId);
    EXPECT_EQ(mRoot->GetVariable("log"), "+leave+hover:play+leave");
    EXPECT_EQ(mRoot->GetVariable("button-id"), "play");
    // Moving off every button adds another "+leave" and leaves no hovered binding.
    mHost.MoveMouse(500, 500);
    EXPECT_EQ(mRoot->GetVariable("log"), "+leave+hover:play+leave+leave");
    EXPECT_EQ(mRoot->FindHoveredBinding(), nullptr);
}

TEST_F(ButtonsTest, ARemovedButtonLeavesItsBindingAndItsNameFindsNothing)
{
    mHost.LoadScripts(R"(<animation name="fc-gone"><press button="ok"/><define pressed="1"/></animation>)");
    Begin("fc-gone");
    ButtonWidget& ok = Bind("ok", BindingKind::Action, "never", false, 0);
    const Handle<Widget> handle = ok.GetHandle();
    mHost.Add(mRoot);
    // The root forgets the binding and its name at once. The button itself is deleted on the next
    // Step.
    ok.RemoveFromParent();
    EXPECT_EQ(mRoot->FindBinding("ok"), nullptr);
    EXPECT_EQ(mRoot->FindBoundButton("ok"), nullptr);
    mHost.Step();
    EXPECT_EQ(handle.Get(), nullptr);
    // (10, 10) lies inside where ok was, but nothing is there now. The click runs no action, and
    // the press wait on "ok" has nothing left that can end it.
    mHost.ClickAt(10, 10);
    EXPECT_TRUE(mRoot->mActions.empty());
    // The wait goes on: nothing can end it but a restart.
    EXPECT_EQ(mRoot->GetWaitState(), WaitState::Press);
}

TEST_F(FlowCommandsTest, SignalsReachTheListenerAndAStoppingSignalHaltsTheScript)
{
    // Parent that records each signal as "id:message" and each persist report as "id:persisting".
    class Listener : public AnimationWidget {
    public:
        using AnimationWidget::AnimationWidget;
        void AnimationSignal(int id, const std::string& message) override
        {
            mHeard.push_back(std::to_string(id) + ":" + message);
        }
        void AnimationPersisting(int id) override { mHeard.push_back(std::to_string(id) + ":persisting"); }
        std::vector<std::string> mHeard;
    };
    mHost.LoadScripts(R"(
        <animation name="fc-parent"><persist/></animation>
        <animation name="fc-signals">
            <signal message="ready"/>
            <signal message="wait" stop="true"/>
            <define after="1"/>
            <persist/>
        </animation>)");
    auto* parent = new Listener("fc-parent", 0, 0, false);
    mHost.Add(parent);
    auto* child = new AnimationWidget("fc-signals", 0, 0, false);
    // Adding the child starts its script at once. Both signals, the stopping one included, reach
    // the parent before AddChild returns.
    parent->AddChild(child);
    const std::string id = std::to_string(child->mId);
    EXPECT_EQ(parent->mHeard, (std::vector<std::string>{id + ":ready", id + ":wait"}));
    // A hundred steps don't get past the stop: after stays undefined.
    mHost.Step(100);
    EXPECT_FALSE(child->HasVariable("after"));
    // Running the script again gets past the stop, defines after, and the persist then reaches the
    // parent as the last message heard.
    child->RunScript(true);
    EXPECT_EQ(child->GetVariable("after"), "1");
    EXPECT_EQ(parent->mHeard.back(), id + ":persisting");
}

TEST_F(FlowCommandsTest, UnknownCommandsAndUnresolvedObjectsAreReportedOnceAndSkipped)
{
    // Three passes of the loop hit each bad command three times. Each is expected once, in the
    // order first met, and none of them keeps done from being defined.
    mHost.LoadScripts(R"(
        <animation name="fc-bad">
            <loop count="3">
                <fly-away/>
                <set id="ghost" property="x" value="1"/>
                <press button="ghost-button"/>
            </loop>
            <define done="1"/>
        </animation>)");
    mHost.Start("fc-bad");
    EXPECT_EQ(Variable("done"), "1");
    EXPECT_EQ(mHost.Problems(), (std::vector<std::string>{
                                    "Unknown script command \"fly-away\" in script \"fc-bad\"",
                                    "Script command \"set\" in script \"fc-bad\": no object \"ghost\"",
                                    "Script command \"press\" in script \"fc-bad\": no object \"ghost-button\"",
                                }));
}

TEST_F(FlowCommandsTest, CallPassesItsArgumentsAsVariablesAndLoadAfterQueuesTheScript)
{
    // call passes greeting to fc-sub as a variable. Its nested define is never run. load-after
    // puts fc-next in line to run once fc-caller is done.
    mHost.LoadScripts(R"(
        <animation name="fc-sub"><append name="log" value1="log" value2="greeting"/></animation>
        <animation name="fc-next"><append name="log" value1="log" value2="+next"/></animation>
        <animation name="fc-caller">
            <define log=""/>
            <load-after animation="fc-next"/>
            <call animation="fc-sub" greeting="hello"><define never="1"/></call>
            <append name="log" value1="log" value2="+back"/>
            <call animation="fc-no-such-sub"/>
        </animation>)");
    mHost.Start("fc-caller");
    // Worked order: the call appends "hello", the script appends "+back", the missing call only
    // reports, and the queued fc-next then appends "+next".
    EXPECT_EQ(Variable("log"), "hello+back+next");
    // The argument is still readable in the root after the call returns.
    EXPECT_EQ(Variable("greeting"), "hello");
    EXPECT_EQ(Variable("never"), "(none)");
    EXPECT_EQ(mHost.Problems(),
              std::vector<std::string>{"Script \"fc-no-such-sub\" not found (\"call\" in script \"fc-caller\")"});
}

TEST_F(FlowCommandsTest, IfAndUnlessRunOrSkipTheirBlocks)
{
    // cond names a variable: yes holds "1" and runs the block, no holds "0" and skips it, and
    // unless reverses this. An if with no cond skips its block.
    mHost.LoadScripts(R"(
        <animation name="fc-cond">
            <define yes="1" no="0"/>
            <if cond="yes"><define a="1"/></if>
            <if cond="no"><define b="1"/></if>
            <unless cond="no"><define c="1"/></unless>
            <unless cond="yes"><define d="1"/></unless>
            <if><define e="1"/></if>
        </animation>)");
    mHost.Start("fc-cond");
    EXPECT_EQ(Variable("a"), "1");
    EXPECT_EQ(Variable("b"), "(none)");
    EXPECT_EQ(Variable("c"), "1");
    EXPECT_EQ(Variable("d"), "(none)");
    EXPECT_EQ(Variable("e"), "(none)");
}

} // namespace
