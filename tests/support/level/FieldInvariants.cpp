/*
 * Checks a running level's office counts, its grid workers and its orders against each other,
 * giving one text line for each broken rule. CheckFieldInvariants gathers the grid's workers once.
 * It runs the office checks only when the grid has an office, and the order checks always. Both
 * sets of checks write into one Violations collector, which hands back its lines at the end.
 */
#include "tests/support/level/FieldInvariants.h"

#include "app/StringUtils.h"
#include "simulation/Construction.h"
#include "simulation/Grid.h"
#include "simulation/Judge.h"
#include "simulation/Judger.h"
#include "simulation/Office.h"
#include "simulation/Worker.h"

namespace testing_support {

namespace {

// Keeps the rule text of each failed expectation in the order checked; a passing expectation
// leaves nothing.
class Violations {
public:
    void Expect(bool holds, const std::string& rule)
    {
        if (!holds)
            mLines.push_back(rule);
    }
    std::vector<std::string> Take() { return std::move(mLines); }

private:
    std::vector<std::string> mLines;
};

// Only direct children of the grid that are Workers count, taken in child order.
std::vector<Worker*> WorkersOn(const Grid& grid)
{
    std::vector<Worker*> workers;
    for (Widget* child : grid.mChildren)
        if (auto* worker = dynamic_cast<Worker*>(child))
            workers.push_back(worker);
    return workers;
}

void CheckOffice(const Office& office, const std::vector<Worker*>& workers, Violations& violations)
{
    // Workers that are out and not walking home are at work. For example, 2 hired, 2 out and 1
    // returning give 1 away, so the idle count must be 1.
    const int away = office.GetOutWorkerCount() - office.GetReturningWorkerCount();
    violations.Expect(office.GetIdleWorkers() == office.GetHiredWorkers() - away,
                      StrFormat("idle count %d, but %d hired and %d away at work", office.GetIdleWorkers(),
                                office.GetHiredWorkers(), away));
    violations.Expect(office.GetIdleWorkers() >= 0, "negative idle count");
    violations.Expect(office.GetOutWorkerCount() <= office.GetHiredWorkers(),
                      StrFormat("%d out of %d hired", office.GetOutWorkerCount(), office.GetHiredWorkers()));
    int returning = 0;
    for (const Widget* out : office.GetOutWorkers()) {
        violations.Expect(out != nullptr && out->mParent == office.GetGrid(), "a worker out is not on the grid");
        // The bool adds 0 or 1, counting how many listed workers the office sees as returning.
        returning += office.IsReturning(out);
    }
    violations.Expect(returning == office.GetReturningWorkerCount(), "a worker walking home is not out");
    // Each worker on the grid must be on the office's out list, and its own heading-home flag must
    // agree with the office's view.
    for (const Worker* worker : workers) {
        violations.Expect(office.IsOutWorker(worker),
                          StrFormat("%s on the grid is not out for the office", worker->GetKindName().c_str()));
        violations.Expect(worker->IsHeadingHome() == office.IsReturning(worker),
                          StrFormat("%s %s home but %s walking home for the office", worker->GetKindName().c_str(),
                                    worker->IsHeadingHome() ? "heads" : "does not head",
                                    office.IsReturning(worker) ? "is" : "is not"));
    }
}

// A widget counts as in the tree only with both a parent and a widget manager; a detached or not
// yet added widget fails.
bool InTree(const Widget* widget)
{
    return widget != nullptr && widget->mParent != nullptr && widget->mWidgetManager != nullptr;
}

// Only construction and judge orders carry a worker; any other child gives null and goes
// unchecked.
Worker* WorkerOf(Widget* order)
{
    if (auto* construction = dynamic_cast<Construction*>(order))
        return construction->GetWorker();
    if (auto* judge = dynamic_cast<Judge*>(order))
        return judge->GetJudger();
    return nullptr;
}

void CheckOrders(const Grid& grid, const WidgetContainer& screen, const std::vector<Worker*>& workers,
                 Violations& violations)
{
    for (const Worker* worker : workers) {
        const WorkerAction* order = worker->GetOrder();
        violations.Expect(order == nullptr || InTree(order),
                          StrFormat("%s works for an order out of the tree", worker->GetKindName().c_str()));
    }
    for (const GridItem* item : grid.GetItems())
        violations.Expect(item->GetCurrentAction() == nullptr || InTree(item->GetCurrentAction()),
                          StrFormat("%s names an order out of the tree", item->GetName().c_str()));
    // Each order on the screen must be the order its own worker reports, so the link holds both
    // ways.
    for (Widget* child : screen.mChildren) {
        const Worker* worker = WorkerOf(child);
        violations.Expect(worker == nullptr || worker->GetOrder() == child,
                          StrFormat("an order's %s works for another", worker != nullptr ? worker->GetKindName().c_str() : ""));
    }
}

} // namespace

std::vector<std::string> CheckFieldInvariants(const Grid& grid, const WidgetContainer& screen)
{
    Violations violations;
    const std::vector<Worker*> workers = WorkersOn(grid);
    if (const Office* office = grid.GetOffice())
        CheckOffice(*office, workers, violations);
    CheckOrders(grid, screen, workers, violations);
    return violations.Take();
}

} // namespace testing_support
