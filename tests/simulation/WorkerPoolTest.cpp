/*
 * Tests how the office sends workers out. A new worker takes over a worker walking home when that
 * worker's cell is strictly nearer its target than the office door. Otherwise the new worker
 * starts at the door. No worker goes out while none is idle, and a returning worker given new work
 * stops counting as idle. OrderLevel builds the field and the orders. ProbeWorker and
 * WalkingHomeFrom set workers on their way home from chosen cells.
 */
#include "simulation/Office.h"

#include <gtest/gtest.h>

#include "simulation/CleanTrash.h"
#include "simulation/SiteConstruction.h"
#include "simulation/TrashCan.h"
#include "tests/simulation/OrderLevel.h"

namespace testing_support {
namespace {

// A worker planned to walk to a cell, that stands where it arrives.
class ProbeWorker : public Worker {
public:
    // The walk's target is planned at construction, so the office can compare start cells against
    // it when sending this worker out.
    explicit ProbeWorker(CellPoint target) : Worker("builder") { WalkTo(nullptr, target); }
    using Worker::WalkHome;

protected:
    void OnArriveAtJob(GridItem* /*item*/, bool /*failed*/) override {}
};

// A worker out on the field that walks home from the cell. It is sent to a
// cell beside the office's door, so that it starts from the office.
ProbeWorker* WalkingHomeFrom(OrderLevel& level, CellPoint cell)
{
    // Sending it to (9, 4), beside the door, takes it from the office first. Then it is moved to
    // the cell and turned home.
    Worker* sent = level.GetOffice().SendOutWorker(std::make_unique<ProbeWorker>(CellPoint{9, 4}));
    auto* worker = static_cast<ProbeWorker*>(sent);
    worker->PlaceOnCell(cell, nullptr);
    worker->WalkHome();
    return worker;
}

TEST(WorkerPoolTest, ANewWorkerTakesThePlaceOfOneWalkingHomeOnlyWhenItStandsStrictlyNearer)
{
    struct Case {
        const char* name;
        int hired;
        std::vector<CellPoint> walkingHome;
        // Which of them the new worker replaces; -1: it starts at the office.
        int replaced;
    };
    // The new worker's walk ends at (3, 5); the office door (8, 5) is 25 away.
    const Case cases[] = {
        {"nearer", 3, {{5, 5}}, 0},
        {"as near as the office", 3, {{7, 8}}, -1},
        {"two as near", 3, {{5, 5}, {1, 5}}, 0},
        {"the nearest of two", 3, {{3, 8}, {4, 5}}, 1},
        {"nobody in the office", 1, {{9, 8}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderLevel level;
        level.Rules().workers = c.hired;
        level.Start();
        Office& office = level.GetOffice();
        std::vector<Handle<Widget>> home;
        for (CellPoint cell : c.walkingHome)
            home.push_back(WalkingHomeFrom(level, cell)->GetHandle());
        // Idle workers counted here include the ones walking home, so any send lowers the count by
        // one.
        const int idle = office.GetIdleWorkers();

        Worker* sent = office.SendOutWorker(std::make_unique<ProbeWorker>(CellPoint{3, 5}));
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(office.GetIdleWorkers(), idle - 1);
        for (int index = 0; index < static_cast<int>(home.size()); ++index)
            EXPECT_EQ(home[index].Get() == nullptr || home[index].Get()->mParent == nullptr, index == c.replaced)
                << "worker " << index;
        // The new worker starts on the replaced worker's cell, or on the office's approach cell.
        const CellPoint start = c.replaced >= 0 ? c.walkingHome[c.replaced] : office.GetApproachCell();
        EXPECT_EQ(sent->GetCell(), start);
        EXPECT_EQ(sent->GetRoute().front(), start);
        // Runs a frame so the sent worker is stepped in place.
        level.Step();
    }
}

TEST(WorkerPoolTest, NoWorkerGoesOutWhileNoneIsIdle)
{
    OrderLevel level;
    level.Rules().workers = 1;
    level.Start();
    auto* clean = level.AddOrder(new CleanTrash(nullptr, level.Owner()), "clean-trash");
    const Handle<Action> cleanHandle = clean->GetActionHandle();
    // The step lets the clean order start waiting for the player to pick a can.
    level.Step();
    // Another order takes the one worker while the clean-up waits for a pick.
    level.AddOrder(new BuildStall("cornstand", level.PlotAt({5, 1}), level.Owner()));
    ASSERT_EQ(level.GetOffice().GetIdleWorkers(), 0);
    EXPECT_EQ(level.GetOffice().SendOutWorker(std::make_unique<ProbeWorker>(CellPoint{3, 5})), nullptr);

    // The pick succeeds, but with no worker idle the order closes and shows "worker_unavailable".
    ASSERT_TRUE(OrderLevel::Pick(*clean, *level.ItemAt<TrashCan>({3, 4})));
    EXPECT_FALSE(OrderLevel::IsOpen(cleanHandle));
    EXPECT_EQ(level.Manager().shown, std::vector<ProblemList>{{"worker_unavailable"}});
    EXPECT_EQ(level.WorkerCount(), 1);
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 0);
    ASSERT_TRUE(level.AllHome());
    // Once the builder is back, the office has its one idle worker again.
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 1);
}

TEST(WorkerPoolTest, AWorkerWalkingHomeThatIsGivenWorkAgainNoLongerCountsAsIdle)
{
    OrderLevel level;
    level.Start();
    TrashCan* first = level.ItemAt<TrashCan>({3, 4});
    auto* second = new TrashCan(7, 4);
    level.GetGrid().AddChild(second);
    auto* clean = level.AddOrder(new CleanTrash(nullptr, level.Owner()), "clean-trash");
    level.Step();
    ASSERT_TRUE(OrderLevel::Pick(*clean, *first));
    Janitor* janitor = clean->GetWorker();
    ASSERT_NE(janitor, nullptr);
    // The janitor is back in the idle count and is marked as returning while it walks home.
    ASSERT_TRUE(level.StepUntil([janitor] { return janitor->IsHeadingHome(); }));
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 2);
    EXPECT_TRUE(level.GetOffice().IsReturning(janitor));

    // Picking the second can hands the work to the same returning janitor, so the idle count drops
    // to 1.
    ASSERT_TRUE(OrderLevel::Pick(*clean, *second));
    EXPECT_FALSE(janitor->IsHeadingHome());
    EXPECT_FALSE(level.GetOffice().IsReturning(janitor));
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 1);
    ASSERT_TRUE(level.AllHome());
    // Both cans end up cleaned, and both workers end up idle.
    EXPECT_EQ(level.GetGrid().Statistics().cleanups, 2);
    EXPECT_EQ(level.GetOffice().GetIdleWorkers(), 2);
}

} // namespace
} // namespace testing_support
