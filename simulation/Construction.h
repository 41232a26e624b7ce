#pragma once

#include "app/ObjectRegistry.h"
#include "simulation/WorkerAction.h"

// An order that sends one worker out to a job and, once the worker has
// arrived and started, runs its progress from 0 to 1 at its speed per update
// step (the construction sound looping meanwhile) before the work takes
// effect through the worker. It ends when its worker heads home.
class Construction : public WorkerAction {
public:
    explicit Construction(GridManager* owner);

    // The worker has reached the job.
    virtual void StartWork();
    bool IsWorking() const { return mWorking; }
    // The order's worker; none before it is sent and once either let go.
    Worker* GetWorker() const;
    void ForgetWorker() override { mWorker = {}; }
    float GetSpeed() const { return mSpeed; }

    // Only before the worker has arrived.
    bool CanCancel() override;
    // Does nothing once the order may no longer be cancelled.
    void Cancel() override;

    // Runs the progress while working.
    void UpdateFractionStep(float fraction) override;
    // The worker no longer works for the order; the sound stops.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    void SetSpeed(float speed) { mSpeed = speed; }
    void SetLoopSound(int soundId) { mLoopSound = soundId; }
    // Sends the worker out as the order's own (see WorkerAction::SendWorker).
    Worker* SendOrderWorker(std::unique_ptr<Worker> worker);
    // The progress has completed, just before the work takes effect.
    virtual void ReportPurchase() {}

private:
    void Complete();
    void StopLoopSound();

    int mLoopSound;
    float mSpeed;
    bool mWorking = false;
    Handle<Widget> mWorker;
};
