#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationDefinition.h"
#include "animation/AnimationTable.h"
#include "animation/AnimatorCommands.h"
#include "animation/AnimatorDispatch.h"
#include "animation/EasingCurve.h"
#include "animation/ScriptBinding.h"
#include "app/ObjectRegistry.h"

class AnimationListener;
class ButtonWidget;
struct Color;
class DynamicWidget;
class Font;
class Image;
class Widget;

// Why a script is suspended; the numbers are the ones game code knows.
enum class WaitState {
    None = 0,            // running, idle or halted: nothing resumes it
    Timer = 1,           // until the wait timer runs out; a timer of 0 never does
    ObjectsStill = 2,    // until no script object is animating
    Object = 3,          // until the waited object stops animating or goes
    Animation = 4,       // until the waited widget's script finishes or it goes
    PlayedChildren = 5,  // until every played child widget has gone
    Sound = 6,           // until the waited sound stops
    Voice = 7,           // until the waited voice clip stops
    Click = 8,           // until a click, or the timer (when above 0) runs out
    Press = 9,           // until the named button is pressed, or the timer runs out
    Depress = 10,        // until the named button is clicked, or the timer runs out
    NoticeMenu = 11,     // until the notice menu closes
    GameEvent = 12,      // until game code resumes it
    Yielded = 13,        // a run that went on too long without waiting: goes on next update
};

// The interpreter of one widget's scripts. It walks the current script's
// commands, descends into each command's block, keeps a call stack and loop
// frames, suspends on waits and is resumed from the widget's update, input
// events and game code. Game classes add commands through HandleCommand and
// receive actions through DoAction; the widget side supplies the abstract
// operations. Scripts are held shared, so a script replaced in the table
// while it runs stays whole until this interpreter lets it go.
class Animator : public EasingArguments {
public:
    // A run that executes this many commands without suspending is cut short
    // and goes on at the next update, so an endless loop without a wait
    // cannot freeze the game.
    static constexpr int kMaxCommandsPerRun = 100000;
    // Script calls nested (or queued) deeper than this are refused.
    static constexpr int kMaxCallDepth = 256;

    // Dispatches through the given commands; the built-in ones by default.
    explicit Animator(const AnimatorCommands& commands = BuiltInCommands());
    // Leaves its listener's set and stops the sound loops it still counts.
    virtual ~Animator();
    Animator(const Animator&) = delete;
    Animator& operator=(const Animator&) = delete;

    // Starting, queueing and replacing scripts. A null script runs as an
    // empty one.
    virtual void StartScript(ScriptRef script);
    virtual void StartScriptByName(const std::string& name);
    // Queues the script to run after everything now running has completed;
    // runs it at once when the current script has finished.
    virtual void CallScript(ScriptRef script);
    virtual void CallScriptByName(const std::string& name);
    // Replaces a finished or persisting script at once; queues behind a
    // running one.
    virtual void PlayScript(ScriptRef script);
    virtual void PlayScriptByName(const std::string& name);
    virtual bool RestartIfRunning(const std::string& name);
    virtual void RestartScript();
    // Takes every script object and bound button out of its parent; with
    // clearVariables the variables go too.
    virtual void StopScript(bool clearVariables);
    virtual void EndScript();
    virtual void ResetScript();

    // Runs until the script suspends (true) or finishes (false). With advance
    // the command at the current position counts as done: resuming a wait
    // passes true, starting a script false.
    bool RunScript(bool advance);
    // Once per update step: resumes the script when its wait has ended.
    void UpdateScript(float fraction);
    bool IsScriptFinished() const;
    bool IsPersisting() const { return mWaitState == WaitState::Timer && mWaitTimer == 0.0f; }
    const ScriptRef& GetCurrentScript() const { return mCurrentScript; }

    // Game classes' own commands: called with every command whose guards
    // pass, before any built-in one. kNotHandled; kWait: handled, the script
    // suspends on it (the owner resumes it with RunScript(true)); kGoOn:
    // handled, the script goes on.
    static constexpr int kNotHandled = 0;
    static constexpr int kWait = 1;
    static constexpr int kGoOn = 2;
    virtual int HandleCommand(const AnimationCommand& command);
    virtual void OnScriptFinished() {}
    virtual void OnScriptEmpty() {}
    // Button actions and "do" commands; the object is whatever the binding
    // or command named, as a checked handle (null for none).
    virtual void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object);
    // Called once a script button's binding is stored.
    virtual void OnButtonAdded(const ScriptBinding& binding);
    // Launches, calls or acts, by the binding's kind.
    virtual void RunBinding(const ScriptBinding& binding);

    // The widget side.
    virtual bool CanRunScript() = 0;
    virtual int GetOwnerId() = 0;
    virtual void SetClickListening(bool listening) = 0;
    virtual Widget* GetRootWidget() = 0;
    bool IsClickListening() const { return mClickListening; }

    // Whether any named script object is animating.
    virtual bool AnyObjectAnimating();

    // --- script objects (by name, reached through checked handles) ---
    // Names the widget, watches it for removal and adds it to the layer.
    void RegisterScriptObject(const std::string& name, DynamicWidget* widget);
    // Names the widget without watching it or adding it anywhere ("self",
    // an overlay given an "id").
    void SetNamedObject(const std::string& name, DynamicWidget* widget);
    // The live object under the name; null for an unknown name or an object
    // that is gone.
    DynamicWidget* FindScriptObject(const std::string& name) const;
    // The object named by the argument (substituted); null when none.
    DynamicWidget* GetParamObject(const std::string& argument) const;
    // Gives this interpreter the other one's names ("play" on the same layer).
    void CopyNamedObjectsFrom(const Animator& other);
    // Moves the object into the container without deleting it and
    // registers it there again under the name. False, moving nothing, when
    // the container is the object itself or lies inside it.
    bool MoveScriptObject(const std::string& name, DynamicWidget& object, Widget& container);
    // Every name and the object it names, in name order.
    const std::map<std::string, Handle<Widget>>& GetNamedObjects() const { return mNamedObjects; }

    // --- script buttons ---
    // Stores the binding under its name and its button's id, makes the
    // button report to this interpreter, watches it, adds it to the layer
    // and calls OnButtonAdded. A binding without a live button is refused.
    void AddBinding(const ScriptBinding& binding);
    const ScriptBinding* FindBinding(const std::string& name) const;
    const ScriptBinding* FindBindingById(int buttonId) const;
    // Every binding kept, by its button's id.
    const std::map<int, ScriptBinding>& GetBindings() const { return mBindingsById; }
    // The live button of the named binding; null when none.
    ButtonWidget* FindBoundButton(const std::string& name) const;
    // Moves the bound button into the container without deleting it,
    // keeping its binding. False, moving nothing, when the container is the
    // button itself or lies inside it.
    bool MoveBoundButton(ButtonWidget& button, Widget& container);
    // The binding of the last button hovered, pressed or clicked, while that
    // button is still under the mouse or held down.
    const ScriptBinding* FindHoveredBinding() const;
    // Stops keeping the button's binding and leaves the button where it is,
    // so that a restart of the script does not remove it.
    void SetAsideBinding(int buttonId) { ForgetBinding(buttonId); }
    // Keeps the binding again, under its name and its button's id, for a
    // button that is still in the layer.
    void RestoreBinding(const ScriptBinding& binding);

    // --- widgets started by "play" and "overlay" ---
    void AddPlayedChild(Widget* child);
    void RemovePlayedChild(int widgetId) { mPlayedChildren.erase(widgetId); }

    // --- the notice of "notice-menu" ---
    // Remembers the notice shown (watched for removal by the caller). When
    // it goes while the script waits on it, whenClosed runs and the script
    // goes on.
    void SetNoticeMenu(Widget* notice, std::function<void()> whenClosed);
    // The notice while it is still in the tree; null otherwise.
    Widget* GetNoticeMenu() const;

    // --- looping sounds this script started and has not stopped ---
    void StartSoundLoop(int soundId);
    // False, stopping nothing, when this script holds no start of the loop.
    bool StopSoundLoop(int soundId);
    // Every start still held is stopped once; the counts drop to zero.
    void StopSoundLoops();

    // --- events from the dispatch ---
    AnimatorDispatch& GetDispatch() { return mDispatch; }
    void OnObjectRemoved(int widgetId);
    void OnClick();
    void OnButtonPress(int buttonId);
    void OnButtonClick(int buttonId);
    void OnButtonHoverBegin(int buttonId);
    void OnButtonHoverEnd(int buttonId);

    // The listener told of completion, persistence and signals; null when none.
    AnimationListener* GetListener() const { return mListener; }

    // Waiting, for the commands that wait and for game classes.
    WaitState GetWaitState() const { return mWaitState; }
    float GetWaitTimer() const { return mWaitTimer; }
    void Wait(WaitState state, float timer = 0.0f);
    // Waits on the object until it stops animating (Object) or its script
    // finishes (Animation), or until it goes.
    void WaitForObject(WaitState state, Widget* object);
    void WaitForSound(WaitState state, int soundId);
    int GetWaitedObjectId() const { return mWaitedObjectId; }
    // Ends a click wait: the variable named by the waiting command's
    // "clicked" argument takes the value and click listening goes off.
    void EndClickWait(const char* clickedValue);

    // Positions, for the flow commands. Enters a script's body as a
    // subroutine that returns to the command after the current one; false
    // when calls are nested too deep.
    bool EnterSubroutine(ScriptRef script);
    // Enters a script's body as a subroutine that returns to the current
    // command itself, which then runs again; false when calls are nested too
    // deep.
    bool InterruptWith(ScriptRef script);
    // A loop over the current command's block: count 0 or below is endless.
    // False, with no loop begun, when the block is empty: such a loop would
    // never come back to its end.
    bool PushLoop(int count);
    // Leaves the current pass of the innermost loop: the position moves to
    // the end of the loop's block; with leaveLoop the loop then ends. False
    // when there is no loop.
    bool ExitLoopPass(bool leaveLoop);

    // Where script-created widgets go and what widget commands without a
    // target act on. A layer that is gone, or that was taken out of the tree
    // for good, gives way to the home layer; null when that is gone too.
    Widget* GetLayer() const;
    void SetLayer(Widget* layer);
    // The script's own widget: the first layer, and the one a layer that has
    // gone falls back to.
    void SetHomeLayer(Widget* layer);
    // "push-layer" and "pop-layer": a pop on an empty stack changes nothing.
    void PushLayer();
    void PopLayer();

    // Variables.
    void SetVariable(const std::string& name, const std::string& value);
    void SetVariable(const std::string& name, int value);
    void SetVariable(const std::string& name, float value);
    void SetVariable(const std::string& name, double value);
    bool HasVariable(const std::string& name) const { return mVariables.count(name) != 0; }
    // The value; a missing variable is created empty.
    const std::string& GetVariable(const std::string& name);
    void RemoveVariable(const std::string& name) { mVariables.erase(name); }
    const std::map<std::string, std::string>& GetVariables() const { return mVariables; }
    // Truth of a text: a variable's name stands for its value (false when
    // empty, "false" or a zero beginning with 0); any other text is true only
    // as "true" or "1".
    bool IsTrue(const std::string& text) const;
    // The text, or the variable's value when the text names one.
    std::string Substitute(const std::string& text) const;

    // The current command's arguments.
    const AnimationCommand* GetCurrentCommand() const;
    bool HasParam(const std::string& name) const;
    std::string GetParam(const std::string& name) const;
    std::string GetParamString(const std::string& name) const;
    std::string GetParamStringOr(const std::string& name, const std::string& defaultValue) const;
    int GetParamInt(const std::string& name) const;
    int GetParamInt(const std::string& name, int defaultValue) const;
    float GetParamFloat(const std::string& name) const;
    float GetParamFloat(const std::string& name, float defaultValue) const;
    bool IsParamTrue(const std::string& name) const;
    bool GetParamBool(const std::string& name, bool defaultValue) const;
    std::vector<std::string> GetParamList(const std::string& name, bool raw) const;
    // Every argument of the current command but those named becomes a
    // variable of the target (which may be this interpreter), with its
    // substituted value.
    void PassArguments(Animator& target, std::initializer_list<const char*> except) const;
    std::shared_ptr<Image> GetParamImage(const std::string& name) const;
    int GetParamSound(const std::string& name) const;
    int GetParamMusic(const std::string& name) const;
    int GetParamVoice(const std::string& name) const;
    std::shared_ptr<Font> GetParamFont(const std::string& name) const;
    // The colour with each of "red", "green", "blue" and "alpha" that is
    // present (0 to 1) put in its channel.
    Color GetParamColor(Color start) const;

    // The curve a script names, its constants read from the current command.
    std::unique_ptr<EasingCurve> ParseEasing(const std::string& curveName) const;
    float GetFloat(const std::string& name, float defaultValue) const override;
    int GetInt(const std::string& name, int defaultValue) const override;

protected:
    // What the waits ask of the world. A waited object that is gone counts
    // as stopped, so such a wait ends.
    virtual bool IsWaitedObjectAnimating();
    virtual bool IsWaitedAnimationRunning();
    virtual bool HasPlayedChildren();
    virtual bool IsSoundPlaying(int soundId);
    virtual bool IsVoicePlaying(int musicId);

    // The click-listening flag, for the widget side's SetClickListening.
    void SetClickListeningFlag(bool listening) { mClickListening = listening; }

    WaitState mWaitState = WaitState::None;
    float mWaitTimer = 0.0f;

private:
    // A place in a script: a command list of a script this position keeps
    // alive, and an index into it.
    struct Position {
        ScriptRef mScript;
        const std::vector<AnimationCommand>* mBlock = nullptr;
        int mIndex = 0;
    };
    struct LoopFrame {
        Position mLoopCommand;
        int mCount;      // passes left; 0 or below: endless
        int mCallDepth;  // call stack length when the loop began
    };

    friend class AnimationListener;

    struct ScriptObject {
        Handle<Widget> mWidget;
        std::string mName;
    };

    void RegisterScriptObjectIn(const std::string& name, DynamicWidget& widget, Widget* container);
    bool AtEndOfBlock() const;
    bool EnterScriptReturningTo(ScriptRef script, int returnIndex);
    void StepForward();
    bool UnwindFinishedBlocks();
    bool GuardsPass(const AnimationCommand& command) const;
    CommandOutcome DispatchBuiltIn(const AnimationCommand& command);
    CommandOutcome TryGroup(DispatchGroup group, const AnimationCommand& command, Widget* target);
    void ReportUnhandled(const AnimationCommand& command);
    bool CountDownWaitTimer(float fraction);
    void YieldRun(bool advance);
    void RemoveScriptObjects();
    // False when the id was no registered object (it may still have been
    // named).
    bool ForgetScriptObject(int widgetId);
    void ForgetBinding(int buttonId);
    // True when the widget was the notice of "notice-menu": the script
    // waiting on it goes on.
    bool OnNoticeMenuRemoved(int widgetId);
    // Bound buttons that still report here report to nobody from now on.
    void ReleaseBoundButtons();
    // Runs the binding unless the script waits on exactly this button in the
    // given state: then the wait ends instead.
    void OnButtonEvent(int buttonId, WaitState waitedState, bool runsBindingWhenDepress);

    const AnimatorCommands& mCommands;
    AnimationListener* mListener = nullptr;
    Handle<Widget> mLayer;
    Handle<Widget> mHomeLayer;
    std::vector<Handle<Widget>> mLayerStack;
    std::map<std::string, Handle<Widget>> mNamedObjects;
    std::map<int, ScriptObject> mObjectsById;
    std::map<std::string, ScriptBinding> mBindingsByName;
    std::map<int, ScriptBinding> mBindingsById;
    int mHoveredButtonId = -1;
    std::map<int, Handle<Widget>> mPlayedChildren;
    std::map<int, int> mSoundLoops;
    Handle<Widget> mNoticeMenu;
    int mNoticeMenuId = -1;
    std::function<void()> mNoticeClosed;
    AnimatorDispatch mDispatch{*this};
    bool mClickListening = false;
    Handle<Widget> mWaitedObject;
    ScriptRef mCurrentScript;
    Position mPosition;
    std::vector<Position> mCallStack;
    std::vector<LoopFrame> mLoopFrames;
    int mWaitedObjectId = -1;
    int mWaitedSound = -1;
    bool mReportedRunaway = false;
    // Counts the runs, starts and resets: a command that finds it changed
    // after it ran knows that something it called took the script over.
    unsigned mRunSerial = 0;
    std::map<std::string, std::string> mVariables;
};
