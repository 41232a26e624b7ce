/*
 * Keeps the level's worker counts and turns them into the idle count shown on the office's plaque.
 * SendOutWorker hands a new worker to the grid and records it through TrackOutWorker, sometimes in
 * the place of a worker walking home who stands nearer the job. WorkerReturned and WorkerResumed
 * move a sent worker into and out of the returning map, and WidgetRemoved drops it from both lists
 * once it is gone. Every change recomputes the idle count as hired minus out plus returning, and
 * the sending and returning changes also restart the current toolbar. The constructor makes this
 * office gOffice.
 */
#include "simulation/Office.h"

#include <algorithm>
#include <cmath>

#include "game/level/GoalTracker.h"
#include "menus/NumericalTextWidget.h"
#include "resources/ConstantTables.h"
#include "resources/ImageTable.h"
#include "simulation/GridTransform.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Grid.h"
#include "simulation/TutorialHooks.h"
#include "simulation/Worker.h"

Office* gOffice = nullptr;

namespace {

// Without a tracker nothing is reported; the amount is the number of workers added, 1 on a hire
// and every hired worker when the office is attached.
void ReportOwnedWorkers(GoalTracker* tracker, int amount)
{
    if (tracker != nullptr)
        tracker->ReportEvent(GoalEvent{"own", "worker", "worker", amount});
}

// Beyond any distance on a grid.
constexpr int kFarAway = 0x40000000;

// Squared Euclidean distance in cells, only ever compared, so no root is taken: (2, 3) to (5, 7)
// gives 9 + 16 = 25.
int SquaredDistance(CellPoint a, CellPoint b)
{
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return dx * dx + dy * dy;
}

} // namespace

// The idle count starts at the hired count, since nobody is out yet; the office figure is held
// only by handle, which PlayTrainAnimation checks before use.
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
}

// Cleared only while it still names this office, so a newer office set in the meantime keeps the
// global.
Office::~Office()
{
    if (gOffice == this)
        gOffice = nullptr;
}

const char* Office::GetWorkerProblem() const
{
    // With nobody hired, hiring is the remedy; otherwise every hired worker is busy.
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

Worker* Office::SendOutWorker(std::unique_ptr<Worker> worker)
{
    Grid* grid = GetGrid();
    // When refused, the unique_ptr frees the new worker on return.
    if (worker == nullptr || grid == nullptr || mIdleWorkers < 1)
        return nullptr;
    if (!mReturningWorkers.empty()) {
        const std::vector<CellPoint>& route = worker->GetRoute();
        // The job's end is the last route corner; an empty route compares against a default cell.
        const CellPoint target = route.empty() ? CellPoint{} : route.back();
        // Fewer out than hired means someone waits inside, so the new worker's own distance is the
        // bar; with everyone out, kFarAway lets any walker win. Hired 2, out 2: any returning
        // worker is taken. Hired 3, out 1: only a strictly nearer one is.
        const bool someoneInside = GetOutWorkerCount() < mHiredWorkers;
        const int best = someoneInside ? SquaredDistance(worker->GetCell(), target) : kFarAway;
        if (Worker* nearer = FindNearerReturningWorker(target, best)) {
            // The new worker takes the walker's cell, place and frame, then the walker is taken
            // off its parent.
            worker->PlaceOnCell(nearer->GetCell(), nearer);
            nearer->RemoveFromParent();
        }
    }
    // Tracked before joining the grid, so the idle count already falls when it appears.
    Worker* sent = worker.release();
    TrackOutWorker(sent);
    grid->AddChild(sent);
    RestartCurrentToolbar();
    return sent;
}

Worker* Office::FindNearerReturningWorker(CellPoint target, int best) const
{
    Worker* chosen = nullptr;
    // Ascending widget ids plus the strict comparison below mean the earliest-created walker wins
    // a tie; walkers whose handle is empty are skipped.
    for (const auto& entry : mReturningWorkers) {
        auto* returning = dynamic_cast<Worker*>(entry.second.Get());
        if (returning == nullptr)
            continue;
        const int distance = SquaredDistance(returning->GetCell(), target);
        if (distance < best) {
            best = distance;
            chosen = returning;
        }
    }
    return chosen;
}

void Office::TrackOutWorker(DynamicWidget* worker)
{
    if (worker == nullptr)
        return;
    // Watching it is what makes its later removal reach WidgetRemoved.
    AddWatchedWidget(worker);
    mOutWorkers.push_back(worker->GetHandle());
    UpdateIdleCount();
}

bool Office::IsOutWorker(const Widget* worker) const
{
    return worker != nullptr &&
           std::any_of(mOutWorkers.begin(), mOutWorkers.end(),
                       [worker](const Handle<Widget>& out) { return out.Get() == worker; });
}

std::vector<Widget*> Office::GetOutWorkers() const
{
    std::vector<Widget*> workers;
    for (const Handle<Widget>& out : mOutWorkers)
        workers.push_back(out.Get());
    return workers;
}

bool Office::IsReturning(const Widget* worker) const
{
    return worker != nullptr && mReturningWorkers.contains(worker->mId);
}

void Office::WorkerReturned(Widget* worker)
{
    // Only a worker this office sent out can come back to it; counting any
    // other would leave the count one too high for good.
    if (!IsOutWorker(worker))
        return;
    // Assigning by id means a second report for the same worker still counts it once.
    mReturningWorkers[worker->mId] = worker->GetHandle();
    UpdateIdleCount();
    RestartCurrentToolbar();
}

void Office::WorkerResumed(Widget* worker)
{
    if (!IsReturning(worker))
        return;
    mReturningWorkers.erase(worker->mId);
    UpdateIdleCount();
    RestartCurrentToolbar();
}

void Office::UpdateIdleCount()
{
    const bool wasIdle = mIdleWorkers > 0;
    // Hired 3, out 2, returning 1 gives 2 idle: the one inside plus the one walking home.
    mIdleWorkers = mHiredWorkers - GetOutWorkerCount() + GetReturningWorkerCount();
    MarkDirty();
    // The tutorial hears only the change from no idle worker to some, not every rise.
    if (gCurrentTutorial != nullptr && mIdleWorkers > 0 && !wasIdle)
        gCurrentTutorial->OnWorkerAvailable();
}

void Office::AttachedToManager(WidgetManager* manager)
{
    GridItem::AttachedToManager(manager);
    PlaceSelfOnCell();
    // Workers leave and enter one row above the office's cell.
    SetApproachCell({GetCell().x, GetCell().y - 1});
    // One above the key of the row workers use, so the office draws after whatever stands keyed on
    // that row.
    SetZOrder(GetCellKey(GetCell().x, GetCell().y - 1, true) + 1);
    AddFrontOverlay();
    ShowIdleCount();
    // Reports the whole hired count, which was not reported when the constructor ran.
    ReportOwnedWorkers(GetGoalTracker(), mHiredWorkers);
}

void Office::ShowIdleCount()
{
    // Shown at most once, however often the office is attached.
    if (mIdleCount.Get() != nullptr)
        return;
    // The count is written on the plaque of the office's front, and so goes
    // over the front's copy, which covers the persons in the office and
    // would hide it. It follows every change at once; the default font
    // serves it.
    Widget* layer = GetLayer();
    Widget* holder = GetFrontOverlay() != nullptr ? GetFrontOverlay() : layer;
    const FloatPoint onScreen = layer->LocalToAbsolute(float(LookupIntConstant("office_workers_x")),
                                                       float(LookupIntConstant("office_workers_y")));
    // The plaque position is given in the layer's coordinates and converted through screen space
    // into the holder's, then rounded to whole pixels.
    const FloatPoint at = holder->AbsoluteToLocal(onScreen.mX, onScreen.mY);
    auto* count = new NumericalTextWidget(static_cast<int>(std::lround(at.mX)), static_cast<int>(std::lround(at.mY)),
                                          0, "", "%d", GetIdleCountHandle(), 0);
    mIdleCount = count->GetHandle();
    holder->AddChild(count);
}

void Office::WidgetRemoved(int widgetId)
{
    GridItem::WidgetRemoved(widgetId);
    auto out = std::find_if(mOutWorkers.begin(), mOutWorkers.end(), [widgetId](const Handle<Widget>& worker) {
        const Widget* widget = worker.Get();
        return widget != nullptr && widget->mId == widgetId;
    });
    // Removals of widgets the office never sent only go to the base class.
    if (out == mOutWorkers.end())
        return;
    // A worker home again counted as idle already while it walked back.
    mOutWorkers.erase(out);
    // Erasing an id that is not walking home does nothing, so this covers workers removed mid-job
    // too.
    mReturningWorkers.erase(widgetId);
    UpdateIdleCount();
    RestartCurrentToolbar();
}
