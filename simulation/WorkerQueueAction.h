#pragma once

#include <memory>
#include <vector>

#include "animation/AnimationWidget.h"
#include "simulation/ItemQueueAction.h"
#include "simulation/TutorialHooks.h"
#include "simulation/Worker.h"

// A picking order whose picks all go to one worker of kind W: the first
// pick makes the worker and sends it out, later picks join its list, so the
// order never has two workers at a time. The tutorial can hold the order:
// picks then wait (the tutorial counts them) and presses elsewhere do not
// end it; released, it sends every waiting pick at once. The worker keeps on
// through its list when the order ends first.
template <typename T, typename W>
class WorkerQueueAction : public ItemQueueAction<T> {
public:
    bool IsHeld() const { return mHeld; }
    void SetHeld(bool held)
    {
        mHeld = held;
        this->ListenToClicks(!held);
        if (AnimationWidget* hint = this->GetHint())
            hint->mWidgetFlagsMod.SetRemoved(WIDGETFLAGS_MOUSE, held);
        if (!held)
            Dispatch();
    }
    int GetPendingCount() const { return static_cast<int>(mPending.size()); }
    // The order's worker; none before the first pick went out and once
    // either let go.
    W* GetWorker() const { return dynamic_cast<W*>(mWorker.Get()); }
    void ForgetWorker() override { mWorker = {}; }

    void DetachedFromManager(WidgetManager* manager) override
    {
        W* worker = GetWorker();
        mWorker = {};
        if (worker != nullptr)
            worker->LoseOrder();
        ItemQueueAction<T>::DetachedFromManager(manager);
    }

protected:
    using ItemQueueAction<T>::ItemQueueAction;

    // A worker for the first pick, not yet sent.
    virtual std::unique_ptr<W> MakeWorker() = 0;
    virtual void GiveToWorker(W& worker, T& item) = 0;
    // The tutorial hears how many picks wait while the order is held.
    virtual void ReportHeldPicks(TutorialHooks& tutorial, int picks) = 0;

    void QueueItem(T& item) override
    {
        mPending.push_back(item.GetItemHandle());
        if (mHeld && gCurrentTutorial != nullptr)
            ReportHeldPicks(*gCurrentTutorial, GetPendingCount());
        else
            Dispatch();
    }

public:
    // Every waiting pick goes to the order's worker, made and sent for the
    // first (the tutorial sends the picks it held so). When no worker can be
    // sent after all, the order is refused and the picks are dropped.
    void Dispatch()
    {
        std::vector<Handle<GridItem>> pending;
        pending.swap(mPending);
        for (const Handle<GridItem>& handle : pending) {
            auto* item = dynamic_cast<T*>(handle.Get());
            if (item == nullptr)
                continue;
            if (W* worker = GetWorker()) {
                GiveToWorker(*worker, *item);
                continue;
            }
            std::unique_ptr<W> made = MakeWorker();
            // The order's own item went while the picks were held.
            if (made == nullptr) {
                this->RemoveFromParent();
                return;
            }
            GiveToWorker(*made, *item);
            Worker* sent = this->SendWorker(std::move(made));
            if (sent == nullptr)
                return;
            mWorker = sent->GetHandle();
        }
    }

private:
    std::vector<Handle<GridItem>> mPending;
    Handle<Widget> mWorker;
    bool mHeld = false;
};
