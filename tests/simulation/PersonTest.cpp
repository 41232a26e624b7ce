/*
 * Tests how a Person walks on the fixture level: standing with its feet on a cell, the facing
 * frame and speed of each run, arrival callbacks, unreachable targets, miles counted, replanning
 * mid-walk, draw order, and taking a model's place. WalkingPerson records every OnArrive call.
 * Before Start, the PersonTest fixture defines a walk sheet of eight direction rows of kColumns
 * frames, doubles speed along x and removes speed variance, so speeds and frames can be compared
 * exactly. WalkOut steps until the person stops, within a limit.
 */
#include "simulation/Person.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "simulation/FoodStall.h"
#include "simulation/GridTransform.h"
#include "tests/support/level/LevelHarness.h"

namespace testing_support {
namespace {

// Frames per row of the walk sheet; a frame index is direction * kColumns + phase.
constexpr int kColumns = 4;

// A person that keeps every arrival it is told of.
class WalkingPerson : public Person {
public:
    // Walk speed 3 gives 3 per step along y and, with relative_speed_x set to 2, 6 along x.
    WalkingPerson(const std::string& kind, CellPoint cell) : Person(kind, cell) { SetWalkSpeed(3); }
    using Person::ShowImage;
    // Each arrival keeps its target and the failed flag, so a test can see both how many arrivals
    // there were and what they reported.
    void OnArrive(GridItem* item, bool failed) override { arrivals.push_back({item, failed}); }

    std::vector<std::pair<GridItem*, bool>> arrivals;
};

using Arrivals = std::vector<std::pair<GridItem*, bool>>;

// The fixture level with a walk sheet of eight rows of four frames, runs
// along the grid's x axis twice as fast as along y, and no speed variance.
class PersonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A 64 by 192 sheet of 8 rows and kColumns columns gives 16 by 24 frames.
        mLevel.DefineImage("worker_walk01", 4 * 16, 8 * 24, 8, kColumns);
        mLevel.SetFloat("relative_speed_x", 2);
        mLevel.SetFloat("walking_speed_variance", 0);
        mLevel.Start();
    }

    WalkingPerson* Add(const std::string& kind, CellPoint cell)
    {
        auto* person = new WalkingPerson(kind, cell);
        GetGrid().AddChild(person);
        return person;
    }

    // Steps until the person stands still; false when it never does.
    bool WalkOut(const Person& person, int limit = 2000)
    {
        for (int step = 0; step < limit && person.IsWalking(); ++step)
            mLevel.Step();
        return !person.IsWalking();
    }

    // The speed is the length of the velocity vector.
    static float Speed(const Person& person) { return std::hypot(person.mVelocityX, person.mVelocityY); }

    // The top-left corner that puts the feet of the person on the cell.
    static FloatPoint StandingPoint(const Person& person, CellPoint cell)
    {
        // For a 16 by 24 frame, the left edge sits 8 left of the cell's screen point and the
        // bottom edge 4 below it.
        const ScreenPoint p = GridToScreen(cell);
        return {static_cast<float>(p.x - person.mWidth / 2), static_cast<float>(p.y + 4 - person.mHeight)};
    }

    Grid& GetGrid() { return mLevel.GetGrid(); }

    LevelHarness mLevel;
};

TEST_F(PersonTest, APersonStandsWithItsFeetOnTheCellFacingTheViewer)
{
    WalkingPerson* person = Add("builder", {1, 3});
    const FloatPoint standing = StandingPoint(*person, {1, 3});
    EXPECT_EQ(person->mX, standing.mX);
    EXPECT_EQ(person->mY, standing.mY);
    EXPECT_EQ(person->GetCell(), (CellPoint{1, 3}));
    // Row 4 at phase 0; in the cases below, row 4 is the facing of a run toward increasing y.
    EXPECT_EQ(person->mFrames.mFrame, 4 * kColumns);
    // The draw order is the cell key of the cell stood on.
    EXPECT_EQ(person->mZOrder, GetCellKey(1, 3, true));
}

TEST_F(PersonTest, EachRunFacesItsDirectionAtItsSpeedAndKeepsTheWalkPhase)
{
    struct Case {
        CellPoint from;
        CellPoint to;
        int direction;
        int distance;
        float speed;
    };
    // Walk speed 3: along x doubled, along y plain, diagonals the mean.
    const Case cases[] = {
        {{1, 3}, {4, 3}, 2, 3, 6.0f},  {{4, 3}, {1, 3}, 6, 3, 6.0f}, {{1, 3}, {1, 5}, 4, 2, 3.0f},
        {{1, 5}, {1, 3}, 0, 2, 3.0f},  {{8, 7}, {9, 8}, 3, 2, 4.5f}, {{9, 8}, {8, 7}, 7, 2, 4.5f},
        {{9, 4}, {8, 5}, 5, 2, 4.5f},  {{8, 5}, {9, 4}, 1, 2, 4.5f},
    };
    // Traced: (1, 3) to (4, 3) runs along x, direction 2, distance 3, speed 3 * 2 = 6. Runs along
    // y have speed 3. Diagonal runs such as (8, 7) to (9, 8) have distance 2, one cell on each
    // axis, and speed (6 + 3) / 2 = 4.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << "," << c.to.y);
        WalkingPerson* person = Add("builder", c.from);
        // Phase 1 is set first, so the expected frame direction * kColumns + 1 shows that the new
        // run keeps the phase.
        person->SetFrame(4 * kColumns + 1);
        person->WalkTo(nullptr, c.to);
        // A straight or diagonal run plans a route of just its two end cells.
        EXPECT_EQ(person->GetRoute(), (std::vector<CellPoint>{c.from, c.to}));
        EXPECT_EQ(person->mFrames.mFrame, c.direction * kColumns + 1);
        EXPECT_EQ(person->GetStepDistance(), c.distance);
        EXPECT_FLOAT_EQ(Speed(*person), c.speed);
        // Each case removes its person, so the cases do not share the grid.
        person->RemoveFromParent();
    }
}

TEST_F(PersonTest, AWalkEndsOnTheTargetCellAndLetsGoOfTheTarget)
{
    FoodStall* stall = GetGrid().GetFoodStalls()[0];
    WalkingPerson* person = Add("fetcher", {11, 3});
    person->AttachToItem(stall);
    person->WalkTo(stall, stall->GetApproachCell());
    EXPECT_EQ(person->GetTarget(), stall);
    ASSERT_TRUE(WalkOut(*person));

    // One successful arrival at the stall; the walk's target and the attachment are both dropped
    // afterwards.
    EXPECT_EQ(person->arrivals, (Arrivals{{stall, false}}));
    EXPECT_EQ(person->GetTarget(), nullptr);
    EXPECT_FALSE(person->IsLinkedTo(stall));
    EXPECT_EQ(person->GetCell(), stall->GetApproachCell());
    // Both the cell and the cell membership end on the approach cell, and the position is exactly
    // the standing point there.
    EXPECT_EQ(person->GetCellMember(), stall->GetApproachCell());
    const FloatPoint standing = StandingPoint(*person, stall->GetApproachCell());
    EXPECT_EQ(person->mX, standing.mX);
    EXPECT_EQ(person->mY, standing.mY);
}

TEST_F(PersonTest, AWalkToTheCellStoodOnArrivesAtOnceWithoutMoving)
{
    WalkingPerson* person = Add("janitor", {5, 5});
    const float x = person->mX;
    person->WalkTo(nullptr, {5, 5});
    // WalkTo reports the arrival at once, with no target and no failure, and starts no animation.
    EXPECT_EQ(person->arrivals, (Arrivals{{nullptr, false}}));
    EXPECT_FALSE(person->IsWalking());
    EXPECT_FALSE(person->IsAnimating());
    EXPECT_EQ(person->mX, x);
}

TEST_F(PersonTest, AnUnreachableTargetEndsTheWalkWhereThePersonStands)
{
    FoodStall* stall = GetGrid().GetFoodStalls()[0];
    WalkingPerson* person = Add("builder", {1, 3});
    person->AttachToItem(stall);
    // The stall's own cell is no walkable cell.
    person->WalkTo(stall, stall->GetCell());
    // The failed walk reports once with failed set, lets go of the stall, and leaves the person on
    // (1, 3).
    EXPECT_EQ(person->arrivals, (Arrivals{{stall, true}}));
    EXPECT_FALSE(person->IsWalking());
    EXPECT_FALSE(person->IsLinkedTo(stall));
    EXPECT_EQ(person->GetCell(), (CellPoint{1, 3}));
}

TEST_F(PersonTest, WorkersCountTheCellsOfEveryFinishedRunAndCustomersNone)
{
    for (const char* kind : {"janitor", "customer"}) {
        SCOPED_TRACE(kind);
        WalkingPerson* person = Add(kind, {0, 3});
        const int miles = GetGrid().Statistics().miles;
        person->WalkTo(nullptr, {9, 8});
        const std::vector<CellPoint> route = person->GetRoute();
        ASSERT_GT(route.size(), 2u);
        // Sums the Manhattan length of each leg of the route; for example, a leg from (0, 3) to
        // (0, 8) adds 5.
        int cells = 0;
        for (size_t i = 1; i < route.size(); ++i)
            cells += std::abs(route[i].x - route[i - 1].x) + std::abs(route[i].y - route[i - 1].y);
        ASSERT_TRUE(WalkOut(*person));
        // Only kinds for which CountsMiles holds add those cells to the miles statistic; the
        // customer must add none.
        EXPECT_EQ(GetGrid().Statistics().miles - miles, person->CountsMiles() ? cells : 0);
        person->RemoveFromParent();
    }
}

TEST_F(PersonTest, ANewWalkDuringARunStartsFromTheCellUnderTheFeetAndDropsTheRun)
{
    WalkingPerson* person = Add("janitor", {0, 3});
    person->WalkTo(nullptr, {11, 3});
    // Six pixels a step along x: a few steps in, it stands over another cell.
    mLevel.Step(12);
    const CellPoint under = person->GetCell();
    // The replanned route starts from the cell under the feet, so only the leg back, under.x - 1
    // cells, counts in miles, and the dropped run counts nothing; for example, standing over (4,
    // 3) gives 3.
    ASSERT_GT(under.x, 0);
    ASSERT_LT(under.x, 11);
    person->WalkTo(nullptr, {1, 3});
    EXPECT_EQ(person->GetRoute(), (std::vector<CellPoint>{under, {1, 3}}));
    ASSERT_TRUE(WalkOut(*person));
    EXPECT_EQ(GetGrid().Statistics().miles, under.x - 1);
}

TEST_F(PersonTest, APersonAddedAfterItsWalkWasSetStartsAtItsFirstUpdate)
{
    auto* person = new WalkingPerson("builder", {1, 3});
    // The walk is set before the person is on the grid: it reports walking, but it does not
    // animate, even after AddChild, until its first update.
    person->WalkTo(nullptr, {4, 3});
    EXPECT_TRUE(person->IsWalking());
    EXPECT_FALSE(person->IsAnimating());
    GetGrid().AddChild(person);
    EXPECT_FALSE(person->IsAnimating());
    mLevel.Step();
    EXPECT_FLOAT_EQ(Speed(*person), 6.0f);
    ASSERT_TRUE(WalkOut(*person));
    EXPECT_EQ(person->arrivals, (Arrivals{{nullptr, false}}));
}

TEST_F(PersonTest, TheDrawOrderFollowsTheFeetAndTheGridStaysSorted)
{
    WalkingPerson* person = Add("janitor", {0, 3});
    person->WalkTo(nullptr, {1, 8});
    // On every step the grid's children must stay in non-decreasing draw order, and the person's
    // key must rise at least once on the walk from y 3 to y 8.
    int lastKey = person->mZOrder;
    bool rose = false;
    while (person->IsWalking()) {
        mLevel.Step();
        const Widget* previous = nullptr;
        for (const Widget* child : GetGrid().mChildren) {
            if (previous != nullptr) {
                ASSERT_LE(previous->mZOrder, child->mZOrder);
            }
            previous = child;
        }
        rose = rose || person->mZOrder > lastKey;
        lastKey = person->mZOrder;
    }
    EXPECT_TRUE(rose);
}

TEST_F(PersonTest, PlacingOnACellReplansAWalkUnderWay)
{
    WalkingPerson* person = Add("janitor", {0, 3});
    person->WalkTo(nullptr, {11, 3});
    mLevel.Step(3);
    // Placing the person on (1, 5) mid-walk replans from there to the same destination, (11, 3).
    person->PlaceOnCell({1, 5}, nullptr);
    EXPECT_EQ(person->GetRoute().front(), (CellPoint{1, 5}));
    EXPECT_EQ(person->GetRoute().back(), (CellPoint{11, 3}));
    ASSERT_TRUE(WalkOut(*person));
    EXPECT_EQ(person->GetCell(), (CellPoint{11, 3}));
}

TEST_F(PersonTest, TakingAModelsPlaceTakesItsFrameWhenThePicturesMatch)
{
    WalkingPerson* model = Add("janitor", {5, 5});
    // Puts the model at (300, 200), where the placed persons are expected to stand.
    model->MoveTo(300, 200, kLeaveUnchanged, 0, 0, 0, false, 0);
    // Row 2, phase 3: frame 11.
    model->SetFrame(2 * kColumns + 3);
    struct Case {
        const char* picture;
        int frame;
    };
    mLevel.DefineImage("worker_idle01", 4 * 16, 8 * 24, 8, kColumns);
    mLevel.DefineImage("worker_few", 2 * 16, 24, 1, 2);
    // A picture with the same 8 by 4 sheet takes the model's frame, 2 * 4 + 3 = 11; the one-row,
    // two-frame picture keeps frame 0.
    for (const Case& c : {Case{"worker_idle01", 2 * kColumns + 3}, Case{"worker_few", 0}}) {
        SCOPED_TRACE(c.picture);
        auto* person = new WalkingPerson("builder", {1, 3});
        GetGrid().AddChild(person);
        person->ShowImage(c.picture);
        person->SetFrame(0);
        person->PlaceOnCell({8, 5}, model);
        EXPECT_EQ(person->GetCellMember(), (CellPoint{8, 5}));
        // The position comes from the model, not from the standing point of (8, 5), while the cell
        // membership is still (8, 5).
        EXPECT_EQ(person->mX, 300);
        EXPECT_EQ(person->mY, 200);
        EXPECT_EQ(person->mFrames.mFrame, c.frame);
    }
}

// No walk sheet is defined on this level, yet the walk still ends on (1, 8) with a single
// successful arrival.
TEST(PersonWithoutSheetTest, AFigureWithoutAWalkSheetStillWalks)
{
    LevelHarness level;
    level.Start();
    auto* person = new WalkingPerson("builder", {1, 3});
    level.GetGrid().AddChild(person);
    person->WalkTo(nullptr, {1, 8});
    for (int step = 0; step < 2000 && person->IsWalking(); ++step)
        level.Step();
    EXPECT_EQ(person->arrivals, (Arrivals{{nullptr, false}}));
    EXPECT_EQ(person->GetCell(), (CellPoint{1, 8}));
}

} // namespace
} // namespace testing_support
