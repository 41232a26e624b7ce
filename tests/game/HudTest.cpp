// The HUD over a fixture level's grid: its clock, goal lines and the end of
// the level, won or lost, with what it records for the player.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "app/StringUtils.h"
#include "app/ZanduAppBase.h"
#include "game/GoalList.h"
#include "game/Hud.h"
#include "game/LevelScreen.h"
#include "graphics/Graphics.h"
#include "platform/FakeScreenSaverState.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "resources/SoundTables.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/RecordingFont.h"
#include "tests/support/level/LevelHarness.h"

namespace {

using testing_support::LevelHarness;

// Records the screen callbacks the HUD makes, in order, so a test can compare the whole sequence,
// for example "cancel" then "fail".
class RecordingLevelScreen : public LevelScreen {
public:
    void ShowLevelComplete() override { calls.push_back("complete"); }
    void ShowLevelFail() override { calls.push_back("fail"); }
    void CancelCurrentAction() override { calls.push_back("cancel"); }

    std::vector<std::string> calls;
};

// requiredGoals holds the indices of goals in the same list that must be reached first; {0} names
// the first goal.
GoalRecord Goal(const std::string& kind, const std::string& name, const std::string& category, int quantity,
                std::vector<int> required = {})
{
    GoalRecord goal;
    goal.kind = kind;
    goal.name = name;
    goal.category = category;
    goal.quantity = quantity;
    goal.requiredGoals = std::move(required);
    return goal;
}

// A cash goal is judged by amount rather than quantity, so quantity stays 0.
GoalRecord CashGoal(int amount)
{
    GoalRecord goal = Goal("cash", "money", "money", 0);
    goal.amount = amount;
    return goal;
}

class HudTest : public ::testing::Test {
protected:
    // The fixture level with these rules, its grid built, and a HUD over it
    // as the play screen adds one.
    Hud& Play(int time, int expert, std::vector<GoalRecord> goals, bool untimed = false, int cash = 500)
    {
        // The rules are set before Start, since Start builds the level from them.
        mLevel.Rules().time = time;
        mLevel.Rules().expert = expert;
        mLevel.Rules().cash = cash;
        mLevel.Rules().goals = std::move(goals);
        mLevel.Player().untimed = untimed;
        mLevel.Start();
        // The test keeps this pointer after handing the HUD to the host, so the later helpers can
        // reach it.
        mHud = new Hud(mScreen, 0);
        mLevel.Host().Add(mHud);
        return *mHud;
    }
    // The clock runs from the first worker on; the first step looks at the goals.
    void RunClockFrom(int clock)
    {
        // Started first and then set, so the next step counts down from the given value:
        // RunClockFrom(6001) and one step leave 6000.
        mHud->StartClock();
        mHud->SetClock(clock);
    }
    // The state recorded in the player's profile for level 0, the only level these tests play.
    int LevelState() { return mLevel.Player().GetLevelState(0); }

    RecordingLevelScreen mScreen;
    LevelHarness mLevel;
    Hud* mHud = nullptr;
};

TEST_F(HudTest, TheTimedClockTurnsRedBelowTheExpertThresholdAndFailsTheLevelAtZero)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 5)});
    EXPECT_EQ(hud.GetClock(), 18000);
    // The expert threshold is time minus expert time: 18000 - 12000 = 6000.
    EXPECT_EQ(hud.GetExpertThreshold(), 6000);
    mLevel.Step();
    EXPECT_EQ(hud.GetClock(), 18000) << "the clock waits for the first worker";

    RunClockFrom(6001);
    mLevel.Step();
    EXPECT_EQ(hud.GetClock(), 6000);
    // At exactly the threshold the timer is still green; it turns red one step below.
    EXPECT_EQ(hud.GetTimerImageName(), "TimerGreen");
    mLevel.Step();
    EXPECT_EQ(hud.GetClock(), 5999);
    EXPECT_EQ(hud.GetTimerImageName(), "TimerRed");

    hud.SetClock(2);
    // Five steps from 2 stop at 0 rather than going negative, and the level fails once.
    mLevel.Step(5);
    EXPECT_EQ(hud.GetClock(), 0);
    EXPECT_TRUE(hud.IsLevelOver());
    EXPECT_EQ(mScreen.calls, (std::vector<std::string>{"cancel", "fail"}));
    // A failed level leaves the profile's state untouched.
    EXPECT_EQ(LevelState(), kLevelNotDone);
}

// The level goes on with the application's update ticks, which it holds
// back while the desktop's screen saver runs over the window.
TEST_F(HudTest, TheClockStandsStillWhileTheDesktopsScreenSaverRuns)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 5)});
    RunClockFrom(9000);
    ZanduAppBase& app = mLevel.Host().App();
    // The fake is swapped into the app so the test decides when the desktop reports a screen
    // saver.
    auto desktop = std::make_unique<platform::FakeScreenSaverState>();
    platform::FakeScreenSaverState& saver = *desktop;
    app.mScreenSaverState = std::move(desktop);
    // A level is played once the game has loaded.
    app.mLoadingThreadCompleted = true;
    // One step repeats the app's frame: update, tick fraction, then deferred deletes. Each step
    // takes one from the clock: ten steps from 9000 leave 8990.
    const auto step = [&app](int steps) {
        for (int i = 0; i < steps; ++i) {
            app.UpdateFrame();
            app.UpdateTickFraction(1.0f);
            app.ProcessDeferredDeletes();
        }
    };
    step(10);
    ASSERT_EQ(hud.GetClock(), 8990);

    saver.idleMilliseconds = 3'600'000;
    saver.running = true;
    // With the saver running, the check holds the updates back, so 500 steps leave the clock at
    // 8990.
    app.CheckIdleScreenSaver(20'000);
    step(500);
    EXPECT_EQ(hud.GetClock(), 8990);

    saver.idleMilliseconds = 0;
    saver.running = false;
    // With the saver stopped, ten more steps take the clock from 8990 to 8980.
    app.CheckIdleScreenSaver(21'000);
    step(10);
    EXPECT_EQ(hud.GetClock(), 8980);
}

struct WinCase {
    int clockLeft;
    int state;
};

class HudWinTest : public HudTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(HudWinTest, AWinRecordsTheExpertStateOnlyWithTheThresholdStillLeft)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 1)});
    // The threshold is 6000, so 6000 left records the expert state and 5999 the plain one; the
    // expert result agrees with the state.
    hud.SetClock(GetParam().clockLeft);
    hud.EndLevel(true);
    EXPECT_EQ(LevelState(), GetParam().state);
    EXPECT_EQ(hud.GetExpertResult(), GetParam().state == kLevelDoneExpert);
}

INSTANTIATE_TEST_SUITE_P(ClockLeft, HudWinTest,
                         ::testing::Values(WinCase{6000, kLevelDoneExpert}, WinCase{5999, kLevelDone}),
                         [](const ::testing::TestParamInfo<WinCase>& info) {
                             // Names each case by its clock, e.g. "Centiseconds6000".
                             return "Centiseconds" + std::to_string(info.param.clockLeft);
                         });

TEST_F(HudTest, AnUntimedClockRunsOutGreyAndFullWithoutFailing)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 5)}, true);
    EXPECT_EQ(hud.GetClock(), 12000) << "untimed, the clock starts at the expert time";
    // Untimed, the threshold is 1, so a win at 0 left records kLevelDone rather than the expert
    // state.
    EXPECT_EQ(hud.GetExpertThreshold(), 1);
    RunClockFrom(1);
    // Three steps from 1 stop the clock at 0 with no fail and no screen call.
    mLevel.Step(3);
    EXPECT_EQ(hud.GetClock(), 0);
    EXPECT_EQ(hud.GetTimerImageName(), "TimerGray");
    EXPECT_FALSE(hud.IsLevelOver());
    EXPECT_TRUE(mScreen.calls.empty());

    hud.EndLevel(true);
    EXPECT_EQ(LevelState(), kLevelDone);
}

// Relaxed, the clock reads as the time played against the expert's: it
// counts up from 0:00, its bar fills toward the expert mark at the bar's
// end, and it goes on past the expert's time, which is no limit.
TEST_F(HudTest, ARelaxedClockCountsTheTimePlayedUpToTheExpertsTimeAndPastIt)
{
    // The bar images are 96 wide and the mark 14, which the expected widths and positions below
    // are worked from.
    mLevel.DefineImage("TimerEmpty", 96, 14);
    mLevel.DefineImage("TimerGreen", 96, 14);
    mLevel.DefineImage("TimerGray", 96, 14);
    const Image* mark = mLevel.DefineImage("TimerExpertMark", 14, 13);
    StringTable().Set("hud_time_left", "%d:%02d");
    // The shared run list collects every text drawn in "bold2", so the clock text can be read
    // back.
    auto runs = std::make_shared<RecordingFont::Runs>();
    FontTable().Set("bold2", std::make_shared<RecordingFont>("bold2", runs));
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 5)}, true);
    struct Drawn {
        std::string time;
        float barWidth = -1;
        float markX = -1;
        float markY = -1;
    };
    // Draws the HUD once and picks out the clock text (a bold2 run holding ':'), the width of the
    // green or gray bar blit, and where the mark was drawn.
    const auto draw = [&] {
        runs->clear();
        RecordingDestination destination(1280, 720);
        Graphics g(&destination);
        hud.Draw(&g);
        Drawn drawn;
        for (const RecordingFont::Run& run : *runs)
            if (run.mFont == "bold2" && run.mText.find(':') != std::string::npos)
                drawn.time = run.mText;
        for (const DestinationCall& call : destination.mCalls) {
            if (call.mImage == LookupImage("TimerGreen").get() || call.mImage == LookupImage("TimerGray").get())
                drawn.barWidth = call.mSource.mWidth;
            if (call.mImage == mark) {
                drawn.markX = call.mX;
                drawn.markY = call.mY;
            }
        }
        return drawn;
    };
    Drawn drawn = draw();
    EXPECT_EQ(drawn.time, "0:00");
    EXPECT_FLOAT_EQ(drawn.barWidth, 0.0f);
    // 48 + 96 - 14 = 130: the mark's right edge is at the bar's end when the bar starts at 48.
    EXPECT_FLOAT_EQ(drawn.markX, 48 + 96 - 14) << "the expert's time is the bar's end";
    EXPECT_GE(drawn.markY, 96 + 14) << "the mark hangs under the bar";

    hud.StartClock();
    mLevel.Step(4530);
    drawn = draw();
    // 4530 centiseconds is 45.3 seconds played, shown as 0:45.
    EXPECT_EQ(drawn.time, "0:45");
    // 96 * 4530 / 12000 in integer arithmetic is 36, so the bar is 36 wide.
    EXPECT_FLOAT_EQ(drawn.barWidth, float(96 * 4530 / 12000));

    hud.SetClock(1);
    // One step brings the clock from 1 to 0, at the expert's time; 150 more make 12150
    // centiseconds played, 121.5 seconds, shown as 2:01.
    mLevel.Step(1 + 150);
    drawn = draw();
    EXPECT_EQ(drawn.time, "2:01") << "the time played goes on past the expert's";
    EXPECT_FLOAT_EQ(drawn.barWidth, 96.0f);
    EXPECT_EQ(hud.GetTimerImageName(), "TimerGray");
    EXPECT_FALSE(hud.IsLevelOver());
    // The font and text set for this test are taken out so later tests do not draw with them.
    FontTable().Take("bold2");
    StringTable().Take("hud_time_left");
}

TEST_F(HudTest, GoalLinesCountTheEventsOfTheirKindCategoryAndName)
{
    Hud& hud = Play(18000, 12000,
                    {Goal("sell", "apple", "commodity", 3), Goal("sell", "commodity", "commodity", 4),
                     Goal("own", "stall", "stall", 2), Goal("buy", "applestand", "stall", 1)});
    // Events are {kind, name, category, amount}; an event counts toward a line only when its kind
    // and category both match.
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    hud.ReportEvent({"sell", "milk", "commodity", 1});
    hud.ReportEvent({"sell", "apple", "stall", 1});
    hud.ReportEvent({"own", "applecart", "stall", 1});
    hud.ReportEvent({"buy", "milkcart", "stall", 1});

    const GoalLines& lines = hud.GetGoalLines();
    EXPECT_EQ(lines[0].progress, 1) << "a named goal counts only its name";
    // Goal 1 is named after its category, so both commodity sales count; the "apple" sale filed
    // under "stall" does not, since its category differs.
    EXPECT_EQ(lines[1].progress, 2) << "a goal written with any counts every name of its category";
    EXPECT_EQ(lines[2].progress, 1);
    // A "buy" goal named "applestand" ignores a purchase of "milkcart".
    EXPECT_EQ(lines[3].progress, 0);
}

TEST_F(HudTest, AGoalUnderWayShowsWhatIsLeftAndAReachedOneHowItWasReached)
{
    StringTable().Set("hud_goal_target", " (%d left)");
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 3)});
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    // 3 wanted minus 1 sold leaves 2 in the " (%d left)" suffix.
    EXPECT_EQ(hud.GetGoalLines()[0].suffix, " (2 left)");
    hud.ReportEvent({"sell", "apple", "commodity", 2});
    EXPECT_TRUE(hud.GetGoalLines()[0].complete);
    EXPECT_EQ(hud.GetGoalLines()[0].suffix, "");
    StringTable().Take("hud_goal_target");
}

TEST_F(HudTest, AnOwnGoalLostAgainLosesItsHighlight)
{
    Hud& hud = Play(18000, 12000, {Goal("own", "trashcan", "trashcan", 1), Goal("sell", "apple", "commodity", 9)});
    hud.ReportEvent({"own", "trashcan", "trashcan", 1});
    ASSERT_TRUE(hud.GetGoalLines()[0].complete);
    // The script's "highlight-0" message marks the first line.
    hud.AnimationSignal(0, "highlight-0");
    EXPECT_TRUE(hud.GetGoalLines()[0].highlighted);

    // A count of -1 takes ownership back below the quantity, and the line loses both its
    // completion and its highlight.
    hud.ReportEvent({"own", "trashcan", "trashcan", -1});
    EXPECT_FALSE(hud.GetGoalLines()[0].complete);
    EXPECT_FALSE(hud.GetGoalLines()[0].highlighted);
}

TEST_F(HudTest, OnlyTheFirstCashGoalFollowsTheMoneyByItsAmount)
{
    Hud& hud = Play(18000, 12000, {CashGoal(800), CashGoal(600), Goal("sell", "apple", "commodity", 9)});
    // The player starts with the level's cash of 500.
    EXPECT_EQ(mLevel.Player().money, 500) << "the level's cash";
    hud.AddMoney(250);
    EXPECT_FALSE(hud.GetGoalLines()[0].complete);
    hud.AddMoney(50);
    // 500 + 250 + 50 reaches the first goal's 800.
    EXPECT_TRUE(hud.GetGoalLines()[0].complete);
    EXPECT_FALSE(hud.GetGoalLines()[1].complete) << "a second cash goal is never judged";
    // The statistics count only money added during play, 250 + 50, not the starting cash.
    EXPECT_EQ(mLevel.GetGrid().Statistics().totalMoney, 300);
}

struct MoneyCase {
    const char* name;
    int cash;
    std::vector<int> amounts;
    int money;
};

// Lets the test framework print a case by its name rather than as raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* out)
{
    *out << c.name;
}

class HudMoneyTest : public HudTest, public ::testing::WithParamInterface<MoneyCase> {};

// The money stops at the most a level keeps, however much comes at once;
// spending goes on from there.
TEST_P(HudMoneyTest, TheMoneyStopsAtTheMostALevelKeeps)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "corn", "commodity", 1)}, false, GetParam().cash);
    for (const int amount : GetParam().amounts)
        hud.AddMoney(amount);
    EXPECT_EQ(mLevel.Player().money, GetParam().money);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, HudMoneyTest,
    ::testing::Values(MoneyCase{"ASalePastTheMost", 500, {Hud::kMostMoney}, Hud::kMostMoney},
                      MoneyCase{"MoreThanANumberHolds", 500, {std::numeric_limits<int>::max()}, Hud::kMostMoney},
                      MoneyCase{"SpentFromTheMost", 500, {Hud::kMostMoney, -150}, Hud::kMostMoney - 150},
                      MoneyCase{"ALevelThatStartsWithMore", Hud::kMostMoney + 1, {}, Hud::kMostMoney}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST_F(HudTest, AGoalThatRequiresOthersOpensOnceTheyAreReached)
{
    Hud& hud = Play(18000, 12000,
                    {Goal("sell", "apple", "commodity", 1), Goal("sell", "milk", "commodity", 1, {0}),
                     Goal("sell", "pie", "commodity", 5)});
    std::set<std::string> wanted;
    // The closed "milk" goal is left out; GetWantedCommodities fills the set it is given and
    // returns it.
    EXPECT_EQ(hud.GetWantedCommodities(wanted), (std::set<std::string>{"apple", "pie"}));
    hud.ReportEvent({"sell", "milk", "commodity", 1});
    EXPECT_EQ(hud.GetGoalLines()[1].progress, 0) << "a closed line counts nothing";

    hud.ReportEvent({"sell", "apple", "commodity", 1});
    // Reaching goal 0 opens goal 1, which needs only goal 0.
    EXPECT_TRUE(hud.GetGoalLines()[1].active);
    wanted.clear();
    // Apple, now reached, is dropped from the wanted set; milk, now open, is added.
    EXPECT_EQ(hud.GetWantedCommodities(wanted), (std::set<std::string>{"milk", "pie"}));
}

TEST_F(HudTest, EveryGoalReachedWinsTheLevelOnceAndLeadsOnAfterItsClosingAnimation)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 1), Goal("sell", "milk", "commodity", 1)});
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    EXPECT_FALSE(hud.IsLevelOver());
    hud.ReportEvent({"sell", "milk", "commodity", 1});
    EXPECT_TRUE(hud.IsLevelOver());
    // The clock never moved from 18000, which is above the 6000 threshold, so the win is recorded
    // as expert.
    EXPECT_EQ(LevelState(), kLevelDoneExpert);
    EXPECT_EQ(mLevel.Player().lastLevel, 0) << "a game of one level has nothing further to open";

    // Two more EndLevel calls after the win change neither the outcome nor the screen calls.
    hud.EndLevel(false);
    hud.EndLevel(true);
    mLevel.Step(3);
    EXPECT_EQ(mScreen.calls, (std::vector<std::string>{"cancel", "complete"}))
        << "the closing animation has no script here and ends at once; later ends change nothing";
}

// A win opens the next level the game offers: one the data check refuses is
// passed over, and a profile that had reached beyond the content comes back
// to the last level there is.
TEST(HudLevelsTest, AWinOpensTheNextLevelTheGameOffers)
{
    struct Case {
        const char* name;
        int lastLevelBefore;
        std::vector<bool> laterLevelsRefused;
        int lastLevelAfter;
    };
    const Case cases[] = {
        {"the next level", 0, {false, false}, 1},
        {"a refused level passed over", 0, {true, false}, 2},
        {"nothing further to offer", 0, {true, true}, 0},
        {"reached beyond the content", 40, {false, true}, 1},
    };
    for (const Case& c : cases) {
        LevelHarness level;
        RecordingLevelScreen screen;
        level.Rules().goals = {Goal("sell", "corn", "commodity", 1)};
        level.Start();
        for (const bool refused : c.laterLevelsRefused) {
            // Each later level repeats level 0's layout and rules; a refused one gets time 0,
            // which the win must pass over.
            gGrids.push_back(level.Layout());
            gLevels.push_back(level.Rules());
            if (refused)
                gLevels.back().time = 0;
        }
        // A lastLevel of 40 is far beyond the levels pushed, which the win brings back to the last
        // level offered.
        level.Player().lastLevel = c.lastLevelBefore;
        auto* hud = new Hud(screen, 0);
        level.Host().Add(hud);
        hud->ReportEvent({"sell", "corn", "commodity", 1});
        ASSERT_TRUE(hud->IsLevelOver()) << c.name;
        EXPECT_EQ(level.Player().lastLevel, c.lastLevelAfter) << c.name;
    }
}

TEST_F(HudTest, ALevelWithoutGoalsIsWonAtItsFirstStep)
{
    Hud& hud = Play(18000, 12000, {});
    // The HUD does not judge the goals when it is created, only at the first step.
    EXPECT_FALSE(hud.IsLevelOver());
    mLevel.Step();
    EXPECT_TRUE(hud.IsLevelOver());
    EXPECT_EQ(LevelState(), kLevelDoneExpert);
}

TEST_F(HudTest, OnceTheLevelIsOverMoneyEventsAndSoundsAreIgnored)
{
    mLevel.Host().DefineSound("cash", 7);
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 2)});
    hud.EndLevel(false);
    const int money = mLevel.Player().money;
    // Earlier sound calls are cleared so only calls made after the level ended are counted.
    mLevel.Host().Audio().mCalls.clear();
    hud.AddMoney(100);
    hud.PlaySound("cash");
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    EXPECT_EQ(mLevel.Player().money, money);
    EXPECT_TRUE(mLevel.Host().Audio().mCalls.empty());
    EXPECT_EQ(hud.GetGoalLines()[0].progress, 0);
}

TEST_F(HudTest, OnlyALineThatExistsAndIsCompleteTakesAHighlightFromScriptText)
{
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 1), Goal("sell", "milk", "commodity", 1)});
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    // Out of range, negative, empty, non-numeric, and a line that is not complete: none of these
    // messages highlights anything.
    for (const char* message : {"highlight-2", "highlight--1", "highlight-", "highlight-x", "highlight-1"})
        hud.AnimationSignal(0, message);
    EXPECT_FALSE(hud.GetGoalLines()[0].highlighted);
    EXPECT_FALSE(hud.GetGoalLines()[1].highlighted) << "an open line is not marked reached";
    hud.AnimationSignal(0, "highlight-0");
    EXPECT_TRUE(hud.GetGoalLines()[0].highlighted);
}

TEST_F(HudTest, ALevelWithoutTimeDrawsAnEmptyTimerRatherThanDividingByIt)
{
    mLevel.DefineImage("TimerGreen", 96, 14);
    mLevel.DefineImage("TimerExpertMark", 14, 22);
    Hud& hud = Play(0, 0, {Goal("sell", "apple", "commodity", 1)});
    // With no time the mark sits at 0 minus half its 14 width, -7, and nothing is divided by zero.
    EXPECT_EQ(hud.GetExpertMarkX(), -7);
    RecordingDestination destination(1280, 720);
    Graphics g(&destination);
    hud.Draw(&g);
    const Image* timer = LookupImage("TimerGreen").get();
    for (const DestinationCall& call : destination.mCalls)
        EXPECT_FALSE(call.mImage == timer && call.mSource.mWidth > 0);
}

TEST_F(HudTest, TheTimerShowsTheClockLeftAndTheExpertMarkWhereTheThresholdFalls)
{
    mLevel.DefineImage("TimerGreen", 96, 14);
    mLevel.DefineImage("TimerExpertMark", 14, 22);
    Hud& hud = Play(18000, 12000, {Goal("sell", "apple", "commodity", 1)});
    // 96 * 6000 / 18000 = 32, minus half the mark's width 7, gives 25.
    EXPECT_EQ(hud.GetExpertMarkX(), 96 * 6000 / 18000 - 7);
    hud.SetClock(9000);
    RecordingDestination destination(1280, 720);
    Graphics g(&destination);
    hud.Draw(&g);
    bool timerDrawn = false;
    for (const DestinationCall& call : destination.mCalls) {
        if (call.mImage == LookupImage("TimerGreen").get()) {
            timerDrawn = true;
            // 9000 left of 18000 fills half of the 96-wide bar: 48.
            EXPECT_FLOAT_EQ(call.mSource.mWidth, 48.0f);
        }
    }
    EXPECT_TRUE(timerDrawn);
}

// The clock says in words how long is left, in whole seconds rounded up;
// an untimed clock says how long has been played, the expert's time being
// no limit. The visitors' count says what it counts.
TEST_F(HudTest, TheClockTellsTheTimeLeftAndTheVisitorsTheirName)
{
    struct Case {
        bool untimed;
        int clock;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {false, 18000, {"Visitors", "0", "3:00"}}, {false, 4530, {"Visitors", "0", "0:46"}},
        {false, 6001, {"Visitors", "0", "1:01"}},  {false, 0, {"Visitors", "0", "0:00"}},
        {true, 12000, {"Visitors", "0", "0:00"}},  {true, 100, {"Visitors", "0", "1:59"}},
        {true, 0, {"Visitors", "0", "2:00"}},
    };
    StringTable().Set("hud_time_left", "%d:%02d");
    StringTable().Set("hud_population", "%d");
    StringTable().Set("hud_population_label", "Visitors");
    auto runs = std::make_shared<RecordingFont::Runs>();
    // Both fonts record into one run list, so the texts come out in drawing order: label, count,
    // clock.
    for (const char* font : {"bold2", "bold3"})
        FontTable().Set(font, std::make_shared<RecordingFont>(font, runs));
    for (const Case& c : cases) {
        SCOPED_TRACE(StrFormat("%s clock %d", c.untimed ? "untimed" : "timed", c.clock));
        // Each case gets its own level and HUD, so no clock or state carries over from the
        // previous case.
        LevelHarness level;
        level.DefineImage("TimerGreen", 96, 14);
        level.Rules().time = 18000;
        level.Rules().expert = 12000;
        level.Player().untimed = c.untimed;
        level.Start();
        RecordingLevelScreen screen;
        auto* hud = new Hud(screen, 0);
        level.Host().Add(hud);
        hud->SetClock(c.clock);
        runs->clear();
        RecordingDestination destination(1280, 720);
        Graphics g(&destination);
        hud->Draw(&g);
        std::vector<std::string> texts;
        for (const RecordingFont::Run& run : *runs)
            texts.push_back(run.mText);
        EXPECT_EQ(texts, c.texts);
    }
    for (const char* font : {"bold2", "bold3"})
        FontTable().Take(font);
    for (const char* key : {"hud_time_left", "hud_population", "hud_population_label"})
        StringTable().Take(key);
}

TEST_F(HudTest, AGoalListDrawsItsLinesInColumnsOfItsRowsWithTheirMarks)
{
    mLevel.DefineImage("goal_complete", 24, 24);
    mLevel.DefineImage("goal_incomplete", 24, 24);
    Hud& hud = Play(18000, 12000,
                    {Goal("sell", "apple", "commodity", 1), Goal("sell", "milk", "commodity", 1),
                     Goal("sell", "pie", "commodity", 1)});
    hud.ReportEvent({"sell", "apple", "commodity", 1});
    GoalList list(hud, "bold2", "bold2_highlight", 10, 20, 300, 40, 2);
    RecordingDestination destination(1280, 720);
    Graphics g(&destination);
    list.Draw(&g);
    std::vector<std::string> marks;
    for (const DestinationCall& call : destination.mCalls) {
        const bool complete = call.mImage == LookupImage("goal_complete").get();
        if (complete || call.mImage == LookupImage("goal_incomplete").get())
            marks.push_back(StrFormat("%s %d,%d", complete ? "done" : "open", int(call.mX), int(call.mY)));
    }
    // Three lines fill two rows down from (10,20) 40 apart, then the third starts a new column 300
    // to the right.
    EXPECT_EQ(marks, (std::vector<std::string>{"done 10,20", "open 10,60", "open 310,20"}))
        << "outside the HUD a complete line shows its mark at once";
}

} // namespace
