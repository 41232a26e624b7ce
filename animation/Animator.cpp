/*
 * Runs a script as a walk over nested command blocks. The position names a block and an index;
 * entering a command's block, entering a subroutine or queuing a call pushes a return position
 * onto the call stack. Loop frames record the stack depth of their body, so finishing that body
 * can jump back to the loop command. RunScript executes commands until one waits, suspends or
 * ends, offering each to the HandleCommand hook and then to the registered groups, and
 * UpdateScript resumes a wait once its condition holds. A run serial, bumped by every start, reset
 * and run, lets a run notice that a nested call has taken the script over.
 */
#include "animation/Animator.h"

#include <algorithm>
#include <utility>

#include "animation/AnimationListener.h"
#include "animation/ScriptNumbers.h"
#include "animation/ScriptProblems.h"
#include "app/Log.h"
#include "app/StringUtils.h"
#include "animation/DynamicWidget.h"
#include "widgets/ButtonWidget.h"

namespace {

// A null script walks as an empty body, so its position is at the end at once. The static vector
// keeps the block pointer valid for the whole program.
const std::vector<AnimationCommand>& BodyOf(const ScriptRef& script)
{
    static const std::vector<AnimationCommand> empty;
    return script ? script->mBody : empty;
}

int BlockLength(const std::vector<AnimationCommand>* block)
{
    return block ? static_cast<int>(block->size()) : 0;
}

// An empty string for a null script keeps the log and problem formats supplied with a valid
// pointer.
const char* ScriptName(const ScriptRef& script)
{
    return script ? script->mName.c_str() : "";
}

} // namespace

Animator::Animator(const AnimatorCommands& commands) : mCommands(commands) {}

Animator::~Animator()
{
    ReleaseBoundButtons();
    StopSoundLoops();
    if (mListener != nullptr)
        mListener->mAnimators.erase(this);
}

Widget* Animator::GetLayer() const
{
    Widget* home = mHomeLayer.Get();
    Widget* layer = mLayer.Get();
    // A layer out of the tree is on its way to deletion (or waits for a
    // container the script never gives it): what is added now would go with it.
    if (layer != nullptr && (layer == home || layer->mParent != nullptr || home == nullptr))
        return layer;
    return home;
}

void Animator::SetLayer(Widget* layer)
{
    mLayer = layer ? layer->GetHandle() : Handle<Widget>();
}

void Animator::SetHomeLayer(Widget* layer)
{
    mHomeLayer = layer ? layer->GetHandle() : Handle<Widget>();
    mLayer = mHomeLayer;
}

// PushLayer saves the current layer; PopLayer on an empty stack leaves the current layer as it is.
void Animator::PushLayer()
{
    mLayerStack.push_back(mLayer);
}

void Animator::PopLayer()
{
    if (mLayerStack.empty())
        return;
    mLayer = mLayerStack.back();
    mLayerStack.pop_back();
}

void Animator::StartScript(ScriptRef script)
{
    // The serial bump makes any run still on the stack see itself taken over and stop walking.
    ++mRunSerial;
    mWaitState = WaitState::None;
    mCallStack.clear();
    mLoopFrames.clear();
    mCurrentScript = std::move(script);
    mPosition = {mCurrentScript, &BodyOf(mCurrentScript), 0};
    // An empty body is reported at once. An interpreter that cannot run yet keeps position 0 for a
    // later RunScript.
    if (AtEndOfBlock())
        OnScriptEmpty();
    else if (CanRunScript())
        RunScript(false);
}

void Animator::StartScriptByName(const std::string& name)
{
    StartScript(LookupAnimation(name));
}

void Animator::CallScript(ScriptRef script)
{
    // Measured before the push, because afterwards the call stack is never empty.
    const bool wasFinished = IsScriptFinished();
    if (static_cast<int>(mCallStack.size()) >= kMaxCallDepth) {
        LogMessage(StrFormat("Script call to %s refused: %d scripts already waiting", ScriptName(script), kMaxCallDepth),
                   true);
        return;
    }
    const std::vector<AnimationCommand>* body = &BodyOf(script);
    // Inserted at the bottom of the stack, so the called script starts only after the current
    // script and every pending return have ended. Every loop frame's depth counts from the bottom,
    // so each one moves up by one.
    mCallStack.insert(mCallStack.begin(), Position{std::move(script), body, 0});
    for (LoopFrame& loop : mLoopFrames)
        ++loop.mCallDepth;
    // While a script is running, the call only waits its turn.
    if (!wasFinished)
        return;
    mWaitState = WaitState::None;
    // An empty body is popped straight back off, and the loop depths are restored before
    // OnScriptEmpty.
    if (body->empty()) {
        mCallStack.erase(mCallStack.begin());
        for (LoopFrame& loop : mLoopFrames)
            --loop.mCallDepth;
        OnScriptEmpty();
    } else if (CanRunScript()) {
        RunScript(false);
    }
}

void Animator::CallScriptByName(const std::string& name)
{
    CallScript(LookupAnimation(name));
}

void Animator::PlayScript(ScriptRef script)
{
    // A finished or persisting script is reset first, so the call starts a fresh run instead of
    // queuing behind it.
    if (IsScriptFinished() || IsPersisting())
        ResetScript();
    CallScript(std::move(script));
}

void Animator::PlayScriptByName(const std::string& name)
{
    PlayScript(LookupAnimation(name));
}

bool Animator::RestartIfRunning(const std::string& name)
{
    if (!mCurrentScript || mCurrentScript->mName != name)
        return false;
    RestartScript();
    return true;
}

void Animator::RestartScript()
{
    // Removes the script's objects but keeps its variables for the restarted run.
    StopScript(false);
    StartScript(mCurrentScript);
}

void Animator::StopScript(bool clearVariables)
{
    RemoveScriptObjects();
    if (clearVariables)
        mVariables.clear();
}

void Animator::EndScript()
{
    ResetScript();
    OnScriptFinished();
}

void Animator::ResetScript()
{
    ++mRunSerial;
    mWaitState = WaitState::None;
    const std::vector<AnimationCommand>* body = &BodyOf(mCurrentScript);
    // The index is put at the end of the body, so the script counts as finished without running
    // anything; StartScript uses 0 instead.
    mPosition = {mCurrentScript, body, BlockLength(body)};
    mCallStack.clear();
    mLoopFrames.clear();
}

int Animator::HandleCommand(const AnimationCommand&)
{
    // By default no command is hooked, so every command reaches the built-in groups.
    return kNotHandled;
}

void Animator::DoAction(const std::string&, const std::string&, ObjectHandle)
{
}

void Animator::OnButtonAdded(const ScriptBinding&)
{
}

bool Animator::IsScriptFinished() const
{
    return AtEndOfBlock() && mCallStack.empty();
}

bool Animator::AtEndOfBlock() const
{
    return mPosition.mIndex >= BlockLength(mPosition.mBlock);
}

const AnimationCommand* Animator::GetCurrentCommand() const
{
    if (!mPosition.mBlock || mPosition.mIndex < 0 || AtEndOfBlock())
        return nullptr;
    return &(*mPosition.mBlock)[mPosition.mIndex];
}

// Past the current command: into its block when it has one.
void Animator::StepForward()
{
    const AnimationCommand* command = GetCurrentCommand();
    if (!command)
        return;
    if (command->mChildren.empty()) {
        ++mPosition.mIndex;
        return;
    }
    // The return position is the command after this one, and the walk continues at the first
    // child.
    Position next = mPosition;
    ++next.mIndex;
    mCallStack.push_back(std::move(next));
    mPosition.mBlock = &command->mChildren;
    mPosition.mIndex = 0;
}

// Returns from every finished block. True when a loop's block ended and the
// loop goes on: the position is then the "loop" command, to be entered again.
bool Animator::UnwindFinishedBlocks()
{
    while (!mCallStack.empty() && AtEndOfBlock()) {
        mPosition = std::move(mCallStack.back());
        mCallStack.pop_back();
        // Only the innermost loop frame, when its recorded depth equals the stack size after the
        // pop, owns the block just left. With a count of 3, the first two ends go back to the loop
        // command; the third brings the count to 0, drops the frame and goes on past the loop.
        if (mLoopFrames.empty() || mLoopFrames.back().mCallDepth != static_cast<int>(mCallStack.size()))
            continue;
        LoopFrame& loop = mLoopFrames.back();
        // A count at or below 0 is endless and is never counted down, so it
        // cannot wrap around.
        if (loop.mCount > 0 && --loop.mCount == 0) {
            mLoopFrames.pop_back();
            continue;
        }
        // The caller then steps forward from the loop command, which enters its children again
        // without rerunning the loop command itself.
        mPosition = loop.mLoopCommand;
        return true;
    }
    return false;
}

bool Animator::GuardsPass(const AnimationCommand& command) const
{
    if (!command.mIfGuard.empty() && !IsTrue(command.mIfGuard))
        return false;
    return command.mUnlessGuard.empty() || !IsTrue(command.mUnlessGuard);
}

bool Animator::RunScript(bool advance)
{
    // A stamp for this run; any start, reset or nested run bumps the serial, and takenOver
    // compares against it.
    const unsigned run = ++mRunSerial;
    // Whether something a command or hook called (a start, a reset, another
    // run) took the script over: that run has already taken it as far as it
    // goes, so this one must not walk on from a position it no longer owns.
    const auto takenOver = [this, run] { return run != mRunSerial; };
    mWaitState = WaitState::None;
    for (int executed = 0;; ++executed) {
        // Past the cap the run yields and reports the script still running, so an endless loop
        // cannot stall the frame.
        if (executed == kMaxCommandsPerRun) {
            YieldRun(advance);
            return true;
        }
        if (advance)
            StepForward();
        if (UnwindFinishedBlocks()) {
            advance = true;
            continue;
        }
        advance = true;
        // OnScriptFinished may start another script. The result is true only when such a takeover
        // left a script unfinished.
        if (IsScriptFinished()) {
            mWaitState = WaitState::None;
            OnScriptFinished();
            return takenOver() && !IsScriptFinished();
        }
        const AnimationCommand& command = *GetCurrentCommand();
        // A command whose guards fail is not offered to any handler.
        if (!GuardsPass(command))
            continue;
        // The hook goes first: kWait stops the run here, kGoOn counts as done, and any other value
        // falls through to the built-in groups.
        const int hooked = HandleCommand(command);
        if (takenOver())
            return !IsScriptFinished();
        if (hooked == kWait)
            return true;
        if (hooked == kGoOn)
            continue;
        const CommandOutcome outcome = DispatchBuiltIn(command);
        if (takenOver())
            return !IsScriptFinished();
        switch (outcome) {
        case CommandOutcome::NotHandled:
            ReportUnhandled(command);
            break;
        case CommandOutcome::Done:
            break;
        // The index moves past the command and no step follows, so its children are not entered.
        case CommandOutcome::SkipBlock:
            ++mPosition.mIndex;
            advance = false;
            break;
        // The handler has already set the position (for example into a subroutine), so the loop
        // must not step again.
        case CommandOutcome::Moved:
            advance = false;
            break;
        case CommandOutcome::Suspend:
            return true;
        case CommandOutcome::Ended:
            return false;
        }
    }
}

void Animator::YieldRun(bool advance)
{
    // The runaway report is logged once per interpreter, however many runs hit the cap.
    if (!mReportedRunaway) {
        mReportedRunaway = true;
        LogMessage(StrFormat("Script %s ran %d commands without waiting; it goes on at the next update",
                             ScriptName(mCurrentScript), kMaxCommandsPerRun),
                   true);
    }
    // Step past what already ran now, so the position names the next
    // command to run: whatever resumes the script (the next update, or a
    // fresh run when the widget is attached again) starts there and runs
    // nothing twice.
    if (advance)
        StepForward();
    // A loop that jumps back while unwinding is entered straight away, so the position rests on a
    // command still to run.
    while (UnwindFinishedBlocks())
        StepForward();
    // Yielded makes the next UpdateScript call RunScript(false), which starts at that position.
    mWaitState = WaitState::Yielded;
}

CommandOutcome Animator::TryGroup(DispatchGroup group, const AnimationCommand& command, Widget* target)
{
    const CommandHandler* handler = mCommands.Find(group, command.mName);
    return handler ? (*handler)(*this, command, target) : CommandOutcome::NotHandled;
}

CommandOutcome Animator::DispatchBuiltIn(const AnimationCommand& command)
{
    // The untargeted groups are tried first, in this order; the first one that handles the command
    // wins.
    for (DispatchGroup group : {DispatchGroup::Timing, DispatchGroup::Creation, DispatchGroup::Scripts}) {
        CommandOutcome outcome = TryGroup(group, command, nullptr);
        if (outcome != CommandOutcome::NotHandled)
            return outcome;
    }
    // A command aimed at an object or a button goes to that target only.
    Widget* target = nullptr;
    DispatchGroup targetGroup = DispatchGroup::Object;
    // "id" is tried before "button", and a button is looked for only when "id" found nothing. The
    // target's group is then tried, with the Widget group after it.
    if (HasParam("id"))
        target = FindScriptObject(GetParamString("id"));
    if (!target && HasParam("button")) {
        target = FindBoundButton(GetParamString("button"));
        targetGroup = DispatchGroup::Button;
    }
    if (target) {
        CommandOutcome outcome = TryGroup(targetGroup, command, target);
        return outcome != CommandOutcome::NotHandled ? outcome : TryGroup(DispatchGroup::Widget, command, target);
    }
    CommandOutcome outcome = TryGroup(DispatchGroup::General, command, nullptr);
    if (outcome != CommandOutcome::NotHandled)
        return outcome;
    Widget* layer = GetLayer();
    // A command that names a target which was not found never falls through to the layer, so it
    // cannot act on a widget it did not name.
    if (HasParam("id") || HasParam("button") || !layer)
        return CommandOutcome::NotHandled;
    return TryGroup(DispatchGroup::Widget, command, layer);
}

// A command that no group took: a name the engine does not know, or a
// command whose object or button names nothing live.
void Animator::ReportUnhandled(const AnimationCommand& command)
{
    const char* script = ScriptName(mCurrentScript);
    if (!mCommands.IsKnown(command.mName)) {
        ReportScriptProblem(StrFormat("Unknown script command \"%s\" in script \"%s\"", command.mName.c_str(), script));
        return;
    }
    // A live target ends the reporting after its single message. A missing one reports and goes
    // on, so a dead "id" with a live "button" gives two messages.
    for (const std::string argument : {"id", "button"}) {
        if (!HasParam(argument))
            continue;
        const std::string name = GetParamString(argument);
        const bool found = argument == "id" ? FindScriptObject(name) != nullptr : FindBoundButton(name) != nullptr;
        // A live target that the command has nothing for is a fault of the
        // script too, of another kind.
        ReportScriptProblem(found ? StrFormat("Script command \"%s\" in script \"%s\" does nothing to \"%s\"",
                                              command.mName.c_str(), script, name.c_str())
                                  : StrFormat("Script command \"%s\" in script \"%s\": no object \"%s\"",
                                              command.mName.c_str(), script, name.c_str()));
        if (found)
            return;
    }
}

void Animator::Wait(WaitState state, float timer)
{
    mWaitState = state;
    // Past a float's whole numbers, taking a step off leaves the timer as it
    // was, and the wait would never end.
    mWaitTimer = std::min(timer, float(kMaxScriptSteps));
}

void Animator::WaitForObject(WaitState state, Widget* object)
{
    mWaitState = state;
    mWaitedObject = object ? object->GetHandle() : Handle<Widget>();
    // An id of -1 stands for no object.
    mWaitedObjectId = object ? object->mId : -1;
}

void Animator::WaitForSound(WaitState state, int soundId)
{
    mWaitState = state;
    mWaitedSound = soundId;
}

void Animator::EndClickWait(const char* clickedValue)
{
    // A wait that ends without a click writes the text "0" into the variable that "clicked" names.
    if (HasParam("clicked"))
        SetVariable(GetParam("clicked"), std::string(clickedValue));
    SetClickListening(false);
}

// True when a timer that was running has just run out; a timer of 0 or
// below at the start never runs out.
bool Animator::CountDownWaitTimer(float fraction)
{
    if (mWaitTimer <= 0.0f)
        return false;
    // A timer of 1.0 counted down by 0.4 per update stands at 0.6, then 0.2, then -0.2, and the
    // third call returns true.
    mWaitTimer -= fraction;
    return mWaitTimer <= 0.0f;
}

void Animator::UpdateScript(float fraction)
{
    bool resume = false;
    switch (mWaitState) {
    // These states are not resumed by the update.
    case WaitState::None:
    case WaitState::NoticeMenu:
    case WaitState::GameEvent:
        return;
    case WaitState::Timer:
    case WaitState::Press:
    case WaitState::Depress:
        resume = CountDownWaitTimer(fraction);
        break;
    case WaitState::ObjectsStill:
        resume = !AnyObjectAnimating();
        break;
    case WaitState::Object:
        resume = !IsWaitedObjectAnimating();
        break;
    case WaitState::Animation:
        resume = !IsWaitedAnimationRunning();
        break;
    case WaitState::PlayedChildren:
        resume = !HasPlayedChildren();
        break;
    case WaitState::Sound:
    case WaitState::Voice:
        resume = mWaitState == WaitState::Sound ? !IsSoundPlaying(mWaitedSound) : !IsVoicePlaying(mWaitedSound);
        if (resume)
            EndClickWait("0");
        break;
    case WaitState::Click:
        resume = CountDownWaitTimer(fraction);
        if (resume)
            EndClickWait("0");
        break;
    // YieldRun already stepped past what ran, so this run starts without advancing.
    case WaitState::Yielded:
        RunScript(false);
        return;
    }
    // Advancing steps past the command that set up the wait.
    if (resume)
        RunScript(true);
}

bool Animator::EnterSubroutine(ScriptRef script)
{
    // A subroutine returns to the command after this one.
    return EnterScriptReturningTo(std::move(script), mPosition.mIndex + 1);
}

bool Animator::InterruptWith(ScriptRef script)
{
    // An interruption returns to this same command, which then runs again.
    return EnterScriptReturningTo(std::move(script), mPosition.mIndex);
}

bool Animator::EnterScriptReturningTo(ScriptRef script, int returnIndex)
{
    // A refused call returns false and leaves both the position and the stack as they were.
    if (static_cast<int>(mCallStack.size()) >= kMaxCallDepth) {
        LogMessage(StrFormat("Script call to %s refused: calls nested %d deep", ScriptName(script), kMaxCallDepth),
                   true);
        return false;
    }
    Position back = mPosition;
    back.mIndex = returnIndex;
    mCallStack.push_back(std::move(back));
    const std::vector<AnimationCommand>* body = &BodyOf(script);
    mPosition = {std::move(script), body, 0};
    return true;
}

bool Animator::PushLoop(int count)
{
    const AnimationCommand* command = GetCurrentCommand();
    if (!command || command->mChildren.empty())
        return false;
    // The frame keeps the loop command's position and the stack size before its block is entered,
    // which is the size UnwindFinishedBlocks sees after popping back out of the body.
    mLoopFrames.push_back({mPosition, count, static_cast<int>(mCallStack.size())});
    return true;
}

bool Animator::ExitLoopPass(bool leaveLoop)
{
    if (mLoopFrames.empty())
        return false;
    LoopFrame& loop = mLoopFrames.back();
    // Pops nested returns until only the return from the loop body remains, then puts the index at
    // the end of the body, so the next unwind ends this pass.
    while (static_cast<int>(mCallStack.size()) > loop.mCallDepth + 1) {
        mPosition = std::move(mCallStack.back());
        mCallStack.pop_back();
    }
    mPosition.mIndex = BlockLength(mPosition.mBlock);
    // A count of 1 makes the unwind's countdown reach 0, which drops the frame and leaves the
    // loop.
    if (leaveLoop)
        loop.mCount = 1;
    return true;
}
