/*
 * Checks the Board widget inside a WidgetManager owned by a PausableApp. Adding the board opens
 * the main menu, each update tick adds one centisecond to its PlayTime unless the application is
 * paused, and removing it writes the total play time to the log. Pausing the board lifts it above
 * every sibling and draws a dimming overlay with a centred label. The board and all siblings are
 * stack objects with mAutoDelete false, and TearDown detaches them before they are destroyed.
 * BoardLogTest also points XDG_DESKTOP_DIR at a temporary folder, fixes the clock and opens the
 * log before each test.
 */
#include "app/Log.h"
#include "app/ZanduAppBase.h"
#include "resources/FontsStats.h"
#include "resources/Localization.h"
#include "resources/PlayTime.h"
#include "tests/graphics/RecordingDestination.h"
#include "tests/support/InstalledFakeClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/RecordingFont.h"
#include "widgets/Board.h"
#include "widgets/WidgetManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

namespace {

// An application whose pause count the test sets.
class PausableApp : public ZanduAppBase {
public:
    // Any positive count counts as paused, so a test sets mPauseCount to 1 to stop the clock.
    bool IsAppPaused() override { return mPauseCount > 0; }
    int mPauseCount = 0;
};

// A game's board: counts the menus it is asked for and plays on one record.
class GameBoard : public Board {
public:
    // The board is a fixture member, so being removed from the manager must not delete it.
    GameBoard() { mAutoDelete = false; }

    void ShowMainMenu() override { ++mMainMenus; }
    void ShowLevelSelectMenu() override {}
    // Clearing mHasPlayTime makes this return null, which the logging test uses to check that
    // nothing is logged.
    PlayTime* GetPlayTime() override { return mHasPlayTime ? &mPlayTime : nullptr; }

    int mMainMenus = 0;
    bool mHasPlayTime = true;
    PlayTime mPlayTime;
};

// A screen or dialog beside the board.
class Sibling : public Widget {
public:
    explicit Sibling(int zOrder)
    {
        mZOrder = zOrder;
        mAutoDelete = false;
    }
};

class BoardTest : public testing::Test {
protected:
    // Each child is taken out of the manager while it is still alive, so the manager never holds a
    // pointer to a destroyed fixture widget.
    void TearDown() override { mManager.RemoveAllChildren(false, false); }

    std::vector<Widget*> TopLevelWidgets() const { return {mManager.mChildren.begin(), mManager.mChildren.end()}; }

    PausableApp mApp;
    // This reference points into mApp, so mApp must stay declared before it; members are
    // initialised in declaration order.
    WidgetManager& mManager = *mApp.mWidgetManager;
    GameBoard mBoard;
};

TEST_F(BoardTest, ItCoversTheApplicationAndOpensTheStartScreenOnArrival)
{
    // The board takes the application's size when it is constructed, before it is added. It opens
    // the main menu only on being added.
    EXPECT_EQ(mBoard.mWidth, mApp.GetAppWidth());
    EXPECT_EQ(mBoard.mHeight, mApp.GetAppHeight());
    EXPECT_EQ(mBoard.mMainMenus, 0);
    mManager.AddChild(&mBoard);
    EXPECT_EQ(mBoard.mMainMenus, 1);
}

TEST_F(BoardTest, EachUpdateStepIsOneCentisecondOfPlay)
{
    struct Case {
        PlayTime before;
        PlayTime after;
    };
    // Each PlayTime gives hours, minutes and centiseconds after the leading flag. At 5999
    // centiseconds a tick wraps to the next minute, so a minute is 6000 centiseconds. At 59
    // minutes the wrap carries into the hour, so 0:59:5999 becomes 1:00:0000.
    const Case cases[] = {
        {{true, 0, 0, 0}, {true, 0, 0, 1}},
        {{true, 0, 59, 5999}, {true, 1, 0, 0}},
        {{true, 0, 12, 5999}, {true, 0, 13, 0}},
        {{true, 3, 59, 5998}, {true, 3, 59, 5999}},
    };
    mManager.AddChild(&mBoard);
    for (const Case& c : cases) {
        // Each case overwrites the play time, then advances it by exactly one tick.
        mBoard.mPlayTime = c.before;
        mManager.UpdateTick();
        const PlayTime& now = mBoard.mPlayTime;
        EXPECT_EQ(now.hours, c.after.hours) << c.before.hours << ":" << c.before.minutes << ":" << c.before.centiseconds;
        EXPECT_EQ(now.minutes, c.after.minutes) << c.before.minutes;
        EXPECT_EQ(now.centiseconds, c.after.centiseconds) << c.before.centiseconds;
    }
}

TEST_F(BoardTest, OnlyTheApplicationsPauseStopsTheClock)
{
    mManager.AddChild(&mBoard);
    // The board's own pause is set first to show that it alone does not stop the clock. Only the
    // application's pause count does.
    mBoard.SetPaused(true);
    mManager.UpdateTick();
    EXPECT_EQ(mBoard.mPlayTime.centiseconds, 1) << "the board's own pause leaves the clock running";

    mApp.mPauseCount = 1;
    mManager.UpdateTick();
    EXPECT_EQ(mBoard.mPlayTime.centiseconds, 1);
}

class BoardLogTest : public BoardTest {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(mDesktop);
        // A fixed local time makes the timestamp at the start of the log line known in advance.
        mClock.SetLocalTime({2011, 4, 3, 9, 5, 3, 0});
        // The test reads the log from the folder that XDG_DESKTOP_DIR names, not from the data
        // folder passed here.
        OpenLogFiles(true, "Plenova", mTemp.Slashed() + "data/");
    }
    void TearDown() override
    {
        BoardTest::TearDown();
        // The log closes after the base TearDown, so a board still in the tree when that TearDown
        // removes it can still write its line.
        CloseLogFiles();
    }

    std::string ReadLog() const
    {
        const std::filesystem::path log = mDesktop / "Plenova.log";
        // A missing log reads as empty, so the nothing-logged test can compare it with "".
        return std::filesystem::exists(log) ? TempFolder::ReadFile(log) : std::string();
    }

    TempFolder mTemp;
    std::filesystem::path mDesktop = mTemp.Path() / "desktop";
    // This member reads mDesktop, so it must stay declared after mDesktop.
    ScopedEnvironment mDesktopVariable{"XDG_DESKTOP_DIR", mDesktop.c_str()};
    testing_support::InstalledFakeClock mClock;
};

TEST_F(BoardLogTest, LeavingTheTreeLogsThePlayTimeInWholeSeconds)
{
    mManager.AddChild(&mBoard);
    // 4321 centiseconds is 43.21 seconds, so the line shows 2:05:43 with whole seconds only.
    mBoard.mPlayTime = PlayTime{true, 2, 5, 4321};
    mManager.RemoveChild(&mBoard);
    EXPECT_EQ(ReadLog(), "[04/03/11 09:05:03] Total play time: 2:05:43\r\n");
}

TEST_F(BoardLogTest, ABoardWithoutAPlayTimeLogsNothing)
{
    mBoard.mHasPlayTime = false;
    mManager.AddChild(&mBoard);
    mManager.RemoveChild(&mBoard);
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(BoardTest, PausedItRisesAboveAnOpenDialogAndResumedItGoesBelowEveryScreen)
{
    Sibling background(-1);
    Sibling screen(0);
    Sibling dialog(0);
    mManager.AddChild(&mBoard);
    mManager.AddChild(&background);
    mManager.AddChild(&screen);
    mManager.AddChild(&dialog);
    // Children are kept in z-order. The board, added first with z-order 0, sits after the
    // background at -1 and before the later z-order 0 widgets, which keep the order they were
    // added in.
    ASSERT_EQ(TopLevelWidgets(), (std::vector<Widget*>{&background, &mBoard, &screen, &dialog}));

    // Pausing sets z-order and priority to INT_MAX, so the board sorts after every sibling,
    // including a dialog added while it stays paused.
    mBoard.SetPaused(true);
    EXPECT_EQ(TopLevelWidgets(), (std::vector<Widget*>{&background, &screen, &dialog, &mBoard}));
    EXPECT_EQ(mBoard.mZOrder, INT_MAX);
    EXPECT_EQ(mBoard.mPriority, INT_MAX);
    Sibling later(0);
    mManager.AddChild(&later);
    EXPECT_EQ(TopLevelWidgets().back(), &mBoard) << "a dialog opened while paused stays under the board";

    // Resuming restores both values to 0, and the board goes before every z-order 0 sibling,
    // including ones added after it.
    mBoard.SetPaused(false);
    EXPECT_EQ(TopLevelWidgets(), (std::vector<Widget*>{&background, &mBoard, &screen, &dialog, &later}));
    EXPECT_EQ(mBoard.mZOrder, 0);
    EXPECT_EQ(mBoard.mPriority, 0);
}

TEST_F(BoardTest, PausedOutsideAContainerItTakesItsPlaceWhenAdded)
{
    Sibling dialog(0);
    mManager.AddChild(&dialog);
    // Pausing a board that has no container only records the state. The move to the top happens
    // when it is added.
    mBoard.SetPaused(true);
    mManager.AddChild(&mBoard);
    EXPECT_EQ(TopLevelWidgets(), (std::vector<Widget*>{&dialog, &mBoard}));
}

TEST_F(BoardTest, PausedItDimsTheScreenAndSaysSoInTheMiddle)
{
    // Every text run drawn in the "large" font is recorded here with its position and colour.
    auto runs = std::make_shared<RecordingFont::Runs>();
    FontTable().Set("large", std::make_shared<RecordingFont>("large", runs));
    StringTable().Set("paused", "Paused");
    mManager.AddChild(&mBoard);

    const auto draw = [&] {
        RecordingDestination destination(mBoard.mWidth, mBoard.mHeight);
        Graphics g(&destination);
        mManager.DrawChildrenTo(&g);
        return destination.mCalls;
    };
    // An unpaused board draws nothing, neither the fill nor text.
    EXPECT_TRUE(draw().empty());
    EXPECT_TRUE(runs->empty());

    mBoard.SetPaused(true);
    const std::vector<DestinationCall> calls = draw();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].mWhat, "FillRect");
    // The fill covers the board's 640 x 480, the application size it took when constructed, with
    // half-transparent black.
    EXPECT_EQ(calls[0].mRect, (IntRect{0, 0, 640, 480}));
    EXPECT_EQ(calls[0].mColor, Color::FromRgba(0, 0, 0, 128));
    // "Paused" is 36 wide: centred on x = 320, its baseline at y = 240.
    EXPECT_EQ(*runs, (RecordingFont::Runs{{"large", "Paused", 302, 240, gColorWhite}}));
    // The shared font table is reset so later tests do not draw with this recording font.
    FontTable().Set("large", nullptr);
}

} // namespace
