#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "simulation/Person.h"

class Action;
class WorkerAction;

// A person sent out of the office to carry out one player order: it starts
// at the office's door, walks to its job, does it and walks back; reaching
// the office it leaves the field, and the office counts it idle again. It
// holds the order that sent it and the order holds it; whichever ends first
// lets the other know, so neither is left waiting for the other.
class Worker : public Person {
public:
    // The order the worker works for; none once either let go.
    WorkerAction* GetOrder() const;
    // The grid item the worker works on; none for kinds without one and once
    // it is gone.
    GridItem* GetTargetItem() const;
    // On the way back to the office, where it already counts as idle.
    bool IsHeadingHome() const { return mHeadingHome; }

    // The job at the target is done; the order calls it when its progress
    // completes.
    virtual void FinishWork() {}
    // The order ends while the worker still works for it: the worker is told
    // and no longer names it.
    void LoseOrder();

    // A walk to the office tells the office the worker is coming back; a
    // walk elsewhere tells it the worker has work again.
    void WalkTo(GridItem* item, CellPoint cell) override;
    // Any arrival at the office ends the worker's day there.
    void OnArrive(GridItem* item, bool failed) final;
    // The level clock starts with the first worker sent out.
    void AttachedToManager(WidgetManager* manager) override;
    // A worker leaving the field while it still works for an order takes
    // the order with it.
    void DetachedFromManager(WidgetManager* manager) override;

protected:
    // On the office's door cell, at the workers' speed and frame rate.
    explicit Worker(std::string kindName);

    void SetOrder(Action* order);
    void SetTargetItem(GridItem* item);
    // Any arrival but at the office.
    virtual void OnArriveAtJob(GridItem* item, bool failed) = 0;
    // The order has ended without the worker's doing; it keeps on by default.
    virtual void OnOrderLost() {}
    // Whether the order goes on after the worker has left the field.
    virtual bool OrderOutlivesWorker() const { return false; }
    // Lets go of the target item and of the order, and walks home.
    void ReturnToOffice();
    // The order forgets the worker and, unless told to stay, ends; the
    // worker no longer names it.
    void EndOrder(bool orderStays = false);
    void WalkHome();
    // A looping animation of the image from frame 0, over all its frames or
    // over its first row.
    void PlayLoop(const std::string& imageName, float rate, bool firstRowOnly = false);
    // "worker_workb" when second, else "worker_worka", at the walk frame rate.
    void PlayWorkAnimation(bool second);
    // "worker_idle03", while the worker waits at a stall.
    void PlayWaitAnimation();
    void PlayWorkerSound(const std::string& soundName) const;
    static bool IsOffice(const GridItem* item);

private:
    Handle<Action> mOrder;
    Handle<GridItem> mTargetItem;
    bool mHeadingHome = false;
};
