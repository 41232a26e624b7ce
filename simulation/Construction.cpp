/*
 * Runs an order's worker job. The worker is sent and kept as a widget handle, StartWork turns on
 * the progress and the loop sound, and UpdateFractionStep advances the progress. Complete then
 * reports the purchase and lets the worker finish.
 */
#include "simulation/Construction.h"

#include "animation/ScriptAudio.h"
#include "resources/ConstantTables.h"
#include "resources/SoundTables.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Worker.h"

namespace {

constexpr const char* kLoopSoundName = "Construction";

int LoopSoundId()
{
    // Checked first because looking up an unloaded name would add it with id 0 and loop the first
    // sound; -1 means no sound.
    return SoundTable().IsDefined(kLoopSoundName) ? LookupSound(kLoopSoundName) : -1;
}

void RestartToolbar()
{
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}

} // namespace

Construction::Construction(GridManager* owner)
    : WorkerAction(owner), mLoopSound(LoopSoundId()), mSpeed(LookupFloatConstant("action_speed"))
{
}

Worker* Construction::GetWorker() const
{
    return dynamic_cast<Worker*>(mWorker.Get());
}

Worker* Construction::SendOrderWorker(std::unique_ptr<Worker> worker)
{
    Worker* sent = SendWorker(std::move(worker));
    if (sent != nullptr)
        mWorker = sent->GetHandle();
    return sent;
}

void Construction::StartWork()
{
    mWorking = true;
    if (mLoopSound != -1)
        GetScriptAudio().StartLoopedSound(mLoopSound);
}

bool Construction::CanCancel()
{
    // Once the worker has arrived the work goes on to its end: the worker
    // would otherwise stand at the job for good.
    return !mWorking && mProgress == 0;
}

void Construction::Cancel()
{
    if (CanCancel())
        Action::Cancel();
}

void Construction::UpdateFractionStep(float fraction)
{
    WorkerAction::UpdateFractionStep(fraction);
    if (!mWorking)
        return;
    const float previous = mProgress;
    // At speed 0.01 and fraction 1, completion takes 100 steps.
    AdvanceProgress(mSpeed, fraction);
    // The panels now show a running bar and no longer offer cancelling.
    if (previous == 0)
        RestartToolbar();
    if (mProgress >= 1)
        Complete();
}

void Construction::Complete()
{
    mProgress = 1;
    // Stopped before mWorking is cleared, since StopLoopSound only stops a sound while working.
    StopLoopSound();
    mWorking = false;
    ReportPurchase();
    if (Worker* worker = GetWorker())
        worker->FinishWork();
}

void Construction::StopLoopSound()
{
    if (mWorking && mLoopSound != -1)
        GetScriptAudio().StopLoopedSound(mLoopSound);
}

void Construction::DetachedFromManager(WidgetManager* manager)
{
    Worker* worker = GetWorker();
    // Cleared first so that GetWorker finds nothing while the worker lets go of the order, or
    // afterwards.
    mWorker = {};
    if (worker != nullptr)
        worker->LoseOrder();
    StopLoopSound();
    WorkerAction::DetachedFromManager(manager);
}
