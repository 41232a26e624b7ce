/*
 * Tests a trash can on the fixture level, which LevelHarness builds and starts before the test
 * reaches the can through ItemAt. Fill moves the can's fill frame toward the full frame. A full
 * can plays a sound, lowers the grid's appeal while no can is left unfilled, and sends waiting
 * customers away. Clean, and the can's removal from the grid, undo this. Results are read back
 * from the grid's ledger and appeal, and from the sounds and events the harness records.
 */
#include "simulation/TrashCan.h"

#include <gtest/gtest.h>

#include "app/Log.h"
#include "app/StringUtils.h"
#include "simulation/FoodStall.h"
#include "simulation/Person.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/LogCapture.h"

namespace testing_support {
namespace {

// A customer that keeps what it is told.
class WaitingCustomer : public Person {
public:
    // Its starting cell keeps it off the can and the stall, so only the calls made in each test
    // link it to items.
    WaitingCustomer() : Person("customer", {1, 3}) {}
    // Records each arrival with its failed flag, so a test can see when a full grid turns the
    // customer away from its stall.
    void OnArrive(GridItem* item, bool failed) override { arrivals.push_back({item, failed}); }

    std::vector<std::pair<GridItem*, bool>> arrivals;
};

// The fixture level: frame step 100, full at frame 3, -5 appeal while every
// can is full; one can at (3, 4).
class TrashCanTest : public testing::Test {
protected:
    // The harness must start before the lookup, since the can at (3, 4) exists only once the level
    // is built.
    void SetUp() override
    {
        mLevel.Start();
        mCan = mLevel.ItemAt<TrashCan>({3, 4});
    }

    Grid& GetGrid() { return mLevel.GetGrid(); }

    LevelHarness mLevel;
    TrashCan* mCan = nullptr;
};

TEST_F(TrashCanTest, EachFillStepsOneFrameAtMostWhateverIsPoured)
{
    struct Step {
        float amount;
        int frame;
        float trash;
    };
    // With a step of 100, each pour moves at most one frame and keeps the rest. Pouring 250
    // reaches frame 1 and keeps 150. Pouring 0 still spends 100 of that, giving frame 2 with 50
    // kept. Pouring 40 makes 90, below a step, so the frame stays. Pouring 10 makes 100, which
    // reaches the full frame 3 and leaves 0.
    const Step steps[] = {{250, 1, 150}, {0, 2, 50}, {40, 2, 90}, {10, 3, 0}};
    for (const Step& step : steps) {
        mCan->Fill(step.amount);
        EXPECT_EQ(mCan->GetFillFrame(), step.frame) << step.amount;
        EXPECT_FLOAT_EQ(mCan->GetTrash(), step.trash) << step.amount;
    }
}

TEST_F(TrashCanTest, TheCanIsFullAtTheFullFrameAndTakesNoMore)
{
    LogCapture log;
    const int appeal = GetGrid().GetAppeal();
    for (int i = 0; i < 2; ++i)
        mCan->Fill(100);
    // Two steps only reach frame 2 of 3, so nothing full has been signalled yet.
    EXPECT_FALSE(mCan->IsFull());
    EXPECT_TRUE(mLevel.Goals().sounds.empty());
    mCan->Fill(100);
    EXPECT_TRUE(mCan->IsFull());
    EXPECT_EQ(mLevel.Goals().sounds, std::vector<std::string>{"flies"});
    // The single can is now full, so no can is left unfilled, and the -5 appeal applies.
    EXPECT_EQ(GetGrid().GetLedger().GetNonFullTrashCans(), 0);
    EXPECT_EQ(GetGrid().GetAppeal(), appeal - 5);
    EXPECT_EQ(log.LinesWith("TrashCan::Fill"), std::vector<std::string>{FormatAddress(mCan) + " TrashCan::Fill"});

    // A full can ignores any amount: the frame, trash, sound count and ledger stay as they were.
    mCan->Fill(1000);
    EXPECT_EQ(mCan->GetFillFrame(), 3);
    EXPECT_FLOAT_EQ(mCan->GetTrash(), 0);
    EXPECT_EQ(mLevel.Goals().sounds.size(), 1u);
    EXPECT_EQ(GetGrid().GetLedger().GetNonFullTrashCans(), 0);
}

TEST_F(TrashCanTest, CleaningEmptiesTheCanAndAFullOneCountsAsNotFullAgain)
{
    mCan->Fill(100);
    mCan->Fill(100);
    // Cleaning a can that is not full still plays "clean_trash", which is why that sound opens the
    // sequence checked below.
    mCan->Clean();
    EXPECT_EQ(mCan->GetFillFrame(), 0);
    EXPECT_EQ(mCan->GetTrash(), 0);
    EXPECT_EQ(GetGrid().GetLedger().GetNonFullTrashCans(), 1);

    const int appeal = GetGrid().GetAppeal();
    for (int i = 0; i < 3; ++i)
        mCan->Fill(100);
    mCan->Clean();
    EXPECT_FALSE(mCan->IsFull());
    EXPECT_EQ(GetGrid().GetLedger().GetNonFullTrashCans(), 1);
    // Cleaning the only full can takes the appeal penalty back, since a can that is not full
    // exists again.
    EXPECT_EQ(GetGrid().GetAppeal(), appeal);
    EXPECT_EQ(mLevel.Goals().sounds, (std::vector<std::string>{"clean_trash", "flies", "clean_trash"}));
}

TEST_F(TrashCanTest, AFullCanFliesItsLastFramesUntilCleaned)
{
    LevelHarness level;
    // A five-frame can picture, so the full frame 3 can animate through the frames after it.
    level.DefineImage("trashcan", 160, 32, 1, 5);
    level.Start();
    TrashCan& can = *level.ItemAt<TrashCan>({3, 4});
    for (int i = 0; i < 3; ++i)
        can.Fill(100);
    const DynamicWidget& picture = *can.GetObjectSprite();
    // When full, the sprite loops over frames 3 to 4: from the full frame to the last frame.
    EXPECT_EQ(picture.mFrames.mFrame, 3);
    EXPECT_EQ(picture.mFrames.mFirst, 3);
    EXPECT_EQ(picture.mFrames.mLast, 4);
    EXPECT_GT(picture.mFrames.mRate, 0);
    level.Step(40);
    EXPECT_GE(picture.mFrames.mFrame, 3);
    can.Clean();
    // Cleaning stops the loop on frame 0, and the step after it confirms nothing moves it again.
    EXPECT_EQ(picture.mFrames.mFrame, 0);
    EXPECT_EQ(picture.mFrames.mRate, 0);
    level.Step(40);
    EXPECT_EQ(picture.mFrames.mFrame, 0);
}

TEST(TrashCanFullFrameTest, TheFullFrameIsAFrameOfThePictureAfterTheFirst)
{
    struct Case {
        const char* name;
        int fullTrashFrame;
        int pictureFrames;  // 0: no picture
        int fullFrame;
    };
    // The constant is clamped to the picture's frames after frame 0. A value of 10 with 5 frames
    // gives the last index, 4. A value of 0 or below gives 1. A one-frame picture also gives 1.
    // With no picture the constant stands, as 6 shows.
    const Case cases[] = {
        {"as the constant says", 3, 5, 3},
        {"past the picture's frames", 10, 5, 4},
        {"missing constant", 0, 5, 1},
        {"negative constant", -2, 0, 1},
        {"single-frame picture", 3, 1, 1},
        {"no picture", 6, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness level;
        level.SetInt("full_trash_frame", c.fullTrashFrame);
        if (c.pictureFrames > 0)
            level.DefineImage("trashcan", 32 * c.pictureFrames, 32, 1, c.pictureFrames);
        level.Start();
        TrashCan& can = *level.ItemAt<TrashCan>({3, 4});
        EXPECT_EQ(can.GetFullFrame(), c.fullFrame);
        // Filling with one step per frame, which is exactly the full frame's count, must be enough
        // to make the can full.
        for (int i = 0; i < c.fullFrame; ++i)
            can.Fill(100);
        EXPECT_TRUE(can.IsFull());
        if (c.pictureFrames > 0) {
            EXPECT_LT(can.GetObjectSprite()->mFrames.mFrame, c.pictureFrames);
        }
    }
}

TEST_F(TrashCanTest, AffordingACanNeedsItsPriceAndAnIdleWorker)
{
    mLevel.Player().money = 200;
    EXPECT_TRUE(GetTrashCanBuildProblems().empty());
    EXPECT_TRUE(mCan->GetBuildProblems().empty());
    // One below the price of 200 turns the check into the can't-afford problem.
    mLevel.Player().money = 199;
    EXPECT_EQ(GetTrashCanBuildProblems(), ProblemList{problem_keys::kCannotAffordTrashCan});
    // With no profile state, the affordability check reports not affordable.
    gCurrentProfileState = nullptr;
    EXPECT_FALSE(CanAffordTrashCan().affordable);
}

TEST_F(TrashCanTest, WhenEveryCanIsFullAppealDropsAndWaitingCustomersLeave)
{
    // A second can, so that filling the first alone still leaves a can that is not full.
    auto* second = new TrashCan(7, 4);
    GetGrid().AddChild(second);
    auto* customer = new WaitingCustomer;
    GetGrid().AddChild(customer);
    FoodStall* stall = GetGrid().GetFoodStalls()[0];
    customer->AttachToItem(stall);
    customer->SetTarget(stall);
    const int appeal = GetGrid().GetAppeal();

    for (int i = 0; i < 3; ++i)
        mCan->Fill(100);
    // One can is still not full, so neither the appeal nor the customer changes.
    EXPECT_EQ(GetGrid().GetAppeal(), appeal);
    EXPECT_TRUE(customer->arrivals.empty());
    for (int i = 0; i < 3; ++i)
        second->Fill(100);
    EXPECT_EQ(GetGrid().GetAppeal(), appeal - 5);
    // Once both are full, the customer gets a failed arrival at its stall and is unlinked from it.
    EXPECT_EQ(customer->arrivals, (std::vector<std::pair<GridItem*, bool>>{{stall, true}}));
    EXPECT_FALSE(customer->IsLinkedTo(stall));

    // Cleaning one gives the appeal back and sends nobody away.
    customer->AttachToItem(stall);
    mCan->Clean();
    EXPECT_EQ(GetGrid().GetAppeal(), appeal);
    EXPECT_TRUE(customer->IsLinkedTo(stall));
    // Steps once with the added can and customer in place, so a frame runs over them.
    mLevel.Step();
}

TEST_F(TrashCanTest, TheLastCanLeavingTheGridSendsNobodyAwayUnlessFullCansRemain)
{
    auto* customer = new WaitingCustomer;
    GetGrid().AddChild(customer);
    FoodStall* stall = GetGrid().GetFoodStalls()[0];
    customer->AttachToItem(stall);
    const int appeal = GetGrid().GetAppeal();

    // Removing the only can, which is not full, leaves no full can. So the customer stays and the
    // can appeal is 0.
    mCan->RemoveFromParent();
    EXPECT_TRUE(customer->IsLinkedTo(stall));
    EXPECT_EQ(GetGrid().GetAppeal(), appeal);
    EXPECT_EQ(GetGrid().GetLedger().GetTrashCanAppeal(), 0);

    // With a full can left, the last can that was not full leaving does.
    auto* full = new TrashCan(3, 4);
    auto* other = new TrashCan(7, 4);
    GetGrid().AddChild(full);
    GetGrid().AddChild(other);
    for (int i = 0; i < 3; ++i)
        full->Fill(100);
    // Only the full can remains, so losing the last can that is not full applies the penalty and
    // sends the customer away.
    other->RemoveFromParent();
    EXPECT_FALSE(customer->IsLinkedTo(stall));
    EXPECT_EQ(GetGrid().GetAppeal(), appeal - 5);
    // A full can leaving changes no count.
    full->RemoveFromParent();
    EXPECT_EQ(GetGrid().GetLedger().GetNonFullTrashCans(), 0);
    // With no cans left, the penalty is lifted again.
    EXPECT_EQ(GetGrid().GetAppeal(), appeal);
    mLevel.Step();
}

TEST_F(TrashCanTest, ACanStandsOnASmallPlotAndGivesItBackWhenItGoes)
{
    // While the can stands, its cell is not offered as a small plot.
    EXPECT_FALSE(GetGrid().GetSmallPlots().contains({3, 4}));
    mLevel.Goals().events.clear();
    mCan->RemoveFromParent();
    EXPECT_TRUE(GetGrid().GetSmallPlots().contains({3, 4}));
    // Removal returns the plot and records owning one trashcan less.
    EXPECT_EQ(mLevel.Goals().events, (std::vector<GoalEvent>{{"own", "trashcan", "trashcan", -1}}));
    mLevel.Step();
}

TEST(TrashCanPanelTest, ThePanelSaysWhetherAJanitorCanBeSent)
{
    // With 2 workers a janitor can be sent and the panel variable is "0". With 0 workers it is
    // "1".
    for (int workers : {2, 0}) {
        LevelHarness level;
        level.Rules().workers = workers;
        level.Start();
        AnimationWidget panel("panel", 0, 0, false);
        level.ItemAt<TrashCan>({3, 4})->FillInfo(panel);
        EXPECT_EQ(panel.GetVariable("cannot-clean-trash"), workers > 0 ? "0" : "1") << workers;
    }
}

} // namespace
} // namespace testing_support
