/*
 * A hired worker walks to the spot two rows below the office as soon as it is made. On arrival it
 * starts the construction's work and loops its idle animation until FinishWork ends the order and
 * sends it home.
 */
#include "simulation/TrainedWorker.h"

#include "simulation/Construction.h"
#include "simulation/Office.h"

namespace {

constexpr float kTrainingFrameRate = 5.0f;

CellPoint TrainingSpot()
{
    // Without an office, the spot is a default-constructed cell.
    if (gOffice == nullptr)
        return {};
    return {gOffice->GetCell().x, gOffice->GetCell().y + 2};
}

} // namespace

TrainedWorker::TrainedWorker(Action* order) : Worker("trained-worker")
{
    SetOrder(order);
    WalkTo(nullptr, TrainingSpot());
    PlayWorkerSound("hire_worker_v7");
}

void TrainedWorker::OnArriveAtJob(GridItem* /*item*/, bool /*failed*/)
{
    auto* hire = dynamic_cast<Construction*>(GetOrder());
    // An order that is not a construction cannot be trained for, so the worker goes straight home.
    if (hire == nullptr) {
        WalkHome();
        return;
    }
    hire->StartWork();
    PlayLoop("worker_idle01", kTrainingFrameRate, true);
}

void TrainedWorker::FinishWork()
{
    ShowImage("worker_walk01");
    PlayWorkerSound("hire_worker_v4");
    EndOrder();
    WalkHome();
}
