#include "simulation/Office.h"

#include <algorithm>

#include "game/level/GoalTracker.h"
#include "menus/NumericalTextWidget.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/GridTransform.h"
#include "simulation/ItemToolbar.h"
#include "simulation/TutorialHooks.h"

Office* gOffice = nullptr;

namespace {

void ReportOwnedWorkers(GoalTracker* tracker, int amount)
{
    if (tracker != nullptr)
        tracker->ReportEvent(GoalEvent{"own", "worker", "worker", amount});
}

void RestartToolbar()
{
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}

} // namespace

Office::Office(int cellX, int cellY, int hiredWorkers)
    : GridItem("office", "office_toolbar", false), mHiredWorkers(hiredWorkers)
{
    gOffice = this;
    SetCell({cellX, cellY});
    EnableHoverPanel();
    UpdateIdleCount();
    SetPicture(LookupImage("office"));
    auto* worker = new AnimationWidget("office_worker", 0, 0, true);
    mOfficeWorker = worker->GetHandle();
    GetLayer()->AddChild(worker);
    // The idle count over the roof follows every change at once. The default
    // font serves it.
    GetLayer()->AddChild(new NumericalTextWidget(LookupIntConstant("office_workers_x"),
                                                 LookupIntConstant("office_workers_y"), 0, "", "%d",
                                                 GetIdleCountHandle(), 0));
}

Office::~Office()
{
    if (gOffice == this)
        gOffice = nullptr;
}

const char* Office::GetWorkerProblem() const
{
    return mHiredWorkers == 0 ? problem_keys::kNeedToHireWorker : problem_keys::kWorkerUnavailable;
}

void Office::HireWorker()
{
    ++mHiredWorkers;
    UpdateIdleCount();
    ReportOwnedWorkers(GetGoalTracker(), 1);
}

void Office::PlayTrainAnimation()
{
    // The figure goes when its script ends; a gone figure plays nothing.
    auto* worker = dynamic_cast<AnimationWidget*>(mOfficeWorker.Get());
    if (worker != nullptr && worker->mParent != nullptr)
        worker->StartScriptByName("train_worker");
}

void Office::TrackOutWorker(DynamicWidget* worker)
{
    if (worker == nullptr)
        return;
    AddWatchedWidget(worker);
    mOutWorkers.push_back(worker->GetHandle());
    UpdateIdleCount();
}

void Office::WorkerReturned(Widget* worker)
{
    if (worker == nullptr)
        return;
    mReturningWorkers[worker->mId] = worker->GetHandle();
    UpdateIdleCount();
    RestartToolbar();
}

void Office::UpdateIdleCount()
{
    const bool wasIdle = mIdleWorkers > 0;
    mIdleWorkers = mHiredWorkers - GetOutWorkerCount() + GetReturningWorkerCount();
    MarkDirty();
    if (gCurrentTutorial != nullptr && mIdleWorkers > 0 && !wasIdle)
        gCurrentTutorial->OnWorkerAvailable();
}

void Office::AttachedToManager(WidgetManager* manager)
{
    GridItem::AttachedToManager(manager);
    PlaceSelfOnCell();
    // Workers leave and enter one row above the office's cell.
    SetApproachCell({GetCell().x, GetCell().y - 1});
    SetZOrder(GetCellKey(GetCell().x, GetCell().y - 1, true) + 1);
    AddFrontOverlay();
    ReportOwnedWorkers(GetGoalTracker(), mHiredWorkers);
}

void Office::WidgetRemoved(int widgetId)
{
    GridItem::WidgetRemoved(widgetId);
    auto out = std::find_if(mOutWorkers.begin(), mOutWorkers.end(), [widgetId](const Handle<Widget>& worker) {
        const Widget* widget = worker.Get();
        return widget != nullptr && widget->mId == widgetId;
    });
    if (out == mOutWorkers.end())
        return;
    // A worker home again counted as idle already while it walked back.
    mOutWorkers.erase(out);
    mReturningWorkers.erase(widgetId);
    UpdateIdleCount();
    RestartToolbar();
}
