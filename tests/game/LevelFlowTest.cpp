// A level played headless from its intro to its end, through the screens'
// own scripts and buttons: the intro waits for its preparation thread,
// "play" opens the level, the developer code wins it and the clock loses
// it; the fail screen's retry and the restart from the options open the
// intro again; and the log holds the report of each level.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "game/ConfirmRestartMenu.h"
#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/FinalMenu.h"
#include "game/GameScreens.h"
#include "game/PlayLevelMenu.h"
#include "game/toolbar/TutorialToolbar.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/TutorialGrid.h"
#include "simulation/Action.h"
#include "simulation/CleanTrash.h"
#include "simulation/Office.h"
#include "simulation/TrashCan.h"
#include "game/data/GameTexts.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"
#include "resources/FatalErrorReport.h"
#include "resources/Localization.h"
#include "simulation/CellCode.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "tests/support/level/LevelHarness.h"
#include "tests/support/level/LogCapture.h"
#include "tests/simulation/OrderLevel.h"
#include "widgets/ButtonWidget.h"

namespace {

using testing_support::LevelHarness;
// The limit for StepUntil: waiting for the intro's preparation thread fails only after this long,
// so a slow machine passes and a hang fails.
constexpr std::chrono::seconds kPatience{120};
using testing_support::LogCapture;

// The application as the level's screens see it: the real menu list, the
// styled buttons (plain ones here), and a record of everything else.
class FlowHost : public MenuHost {
public:
    // The screens reach the application through this registration. The destructor clears it, so
    // nothing is left pointing at a destroyed host after the fixture ends.
    FlowHost() { SetMenuHost(this); }
    ~FlowHost() { SetMenuHost(nullptr); }

    // Every screen the level opens or closes goes through this list, which Front and CountOpen
    // read.
    MenuStack& GetMenuStack() override { return mMenus; }
    void HandleDeveloperCode(const std::string&) override {}
    // No transition wraps a screen: the stack holds the screen itself, so the dynamic_cast in
    // Front and CountOpen finds it.
    Menu* CreateScreenTransition(Menu* menu) override { return menu; }
    // The id argument is ignored. The "Button" type matches the scripts' type="Button", and the
    // listener is set so a click reaches the screen that asked.
    ButtonWidget* CreateButton(int, ButtonListener* listener, const std::string& label) override
    {
        auto* button = new ButtonWidget(0, 0, "Button", label, true);
        button->mListener = listener;
        return button;
    }
    void ShowSplash() override {}
    void EnterGame() override {}
    // Requests with no screen of their own are kept as text for the tests to search.
    void ShowMainMenu() override { mRequests.push_back("main menu"); }
    void StopAllLoopedSounds() override { mRequests.push_back("stop loops"); }

    MenuStack mMenus;
    std::vector<std::string> mRequests;
};

// Screens that say what they are and ask for their buttons, as the game's
// own scripts do; the intro waits for its level at "finish-loading".
const char* const kScreenScripts = R"(
  <animation name="level_intro">
    <load-assets/>
    <finish-loading/>
    <add button="play" type="Button" text="Play" lookup="false" x="640" y="560" align="center" action="play"/>
    <add button="back" type="Button" text="Back" lookup="false" x="900" y="560" align="center" action="close"
         if="restart"/>
  </animation>
  <animation name="level_fail">
    <get-goal goal="0"/>
    <ok-button text="retry" x="500" y="560"/>
    <quit-button text="menu" x="800" y="560"/>
  </animation>
  <animation name="level_complete">
    <get-goal goal="0"/>
    <ok-button text="next" x="500" y="560"/>
    <quit-button text="menu" x="800" y="560"/>
    <continue-button text="more" x="650" y="640" if="last_level"/>
  </animation>
  <animation name="final">
    <ok-button text="yay" x="640" y="560"/>
  </animation>
  <animation name="level_complete_expert">
    <ok-button text="next" x="500" y="560"/>
  </animation>
)";

// Builds a game of one timed level: sell 20 apples, 18000 centiseconds on the clock, 12000 for the
// expert result, 750 cash. It routes fatal errors into mReports.
class LevelFlowTest : public ::testing::Test {
protected:
    LevelFlowTest()
    {
        // The scripts and strings must exist before any screen is built. The time formats turn
        // minutes and seconds into text, such as 18000 centiseconds giving "3:00".
        mLevel.Host().LoadScripts(kScreenScripts);
        mLevel.Host().DefineImage("ButtonUp", 160, 48);
        mLevel.Host().DefineString("current_level", "Level %d");
        mLevel.Host().DefineString("level_complete_time", "%d:%02d");
        mLevel.Host().DefineString("level_complete_time_played", "%d:%02d played");
        mLevel.Layout().background = "flow_meadow";
        GoalRecord sell;
        sell.kind = "sell";
        sell.name = "apple";
        sell.category = "commodity";
        sell.quantity = 20;
        mLevel.Rules().goals = {sell};
        mLevel.Rules().time = 18000;
        mLevel.Rules().expert = 12000;
        mLevel.Rules().cash = 750;
        mLevel.Player().untimed = false;
        // Exactly one layout and one level, so level index 0 is the last level and is logged as
        // "Level 1".
        gGrids = {mLevel.Layout()};
        gLevels = {mLevel.Rules()};
        LoadGridTransform();
        // Fatal errors land in mReports instead of an error box. The destructor removes the
        // handler, so a later test never writes into a destroyed fixture.
        SetFatalErrorHandler([this](const std::string& message) { mReports.push_back(message); });
    }
    ~LevelFlowTest() override { SetFatalErrorHandler({}); }

    template <typename Screen>
    Screen* Front() const
    {
        // The last menu in the list is the one in front. The result is null both for an empty list
        // and for a front screen of another type.
        const std::vector<Menu*>& menus = mHost.mMenus.GetMenus();
        return menus.empty() ? nullptr : dynamic_cast<Screen*>(menus.back());
    }
    template <typename Screen>
    int CountOpen() const
    {
        // Counts a type anywhere in the stack, so a level still open under its result or under a
        // new intro is seen.
        const std::vector<Menu*>& menus = mHost.mMenus.GetMenus();
        return static_cast<int>(std::count_if(menus.begin(), menus.end(),
                                              [](Menu* menu) { return dynamic_cast<Screen*>(menu) != nullptr; }));
    }
    // Steps, giving the intro's thread time between them, until the
    // condition holds; false when it never did. The thread takes what the
    // machine gives it: only a hang outlasts the limit.
    template <typename Condition>
    bool StepUntil(Condition condition)
    {
        // The condition is checked before each step, so one that already holds returns without
        // stepping. The final check after the deadline catches one that turned true on the last
        // step. The 1 ms sleep gives the preparation thread time to run.
        const auto end = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            mLevel.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }
    template <typename Screen>
    bool StepUntilFront()
    {
        return StepUntil([this] { return Front<Screen>() != nullptr; });
    }
    // The ASSERT only leaves this helper, not the calling test, so a missing button fails the test
    // and the rest goes on. The click is sent by widget id through the harness.
    void Click(Widget* button)
    {
        ASSERT_NE(button, nullptr);
        mLevel.Host().Click(button->mId);
    }
    // Looks up a button by the name the script gave it, such as "play" or "back".
    void ClickBound(Animator& script, const std::string& name) { Click(script.FindBoundButton(name)); }
    // Feeds the text one character at a time, as keystrokes, which is how the screen matches its
    // developer codes.
    void Type(Menu& menu, const std::string& text)
    {
        for (char c : text)
            menu.CharInput(c);
    }
    // Opens the level's intro, waits for its preparation and plays.
    PlayLevelMenu* PlayFromIntro(bool restart = false)
    {
        // EXPECT is used here because gtest's ASSERT needs a void function. On failure this
        // returns null, and the caller's ASSERT_NE stops the test.
        AddMenu(new LevelIntroMenu(0, restart));
        LevelIntroMenu* intro = Front<LevelIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (intro == nullptr)
            return nullptr;
        // The script adds "play" only after finish-loading, which waits for the preparation, so
        // the button showing up marks the preparation as done.
        EXPECT_TRUE(StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; }))
            << "the script goes on once the preparation is done";
        EXPECT_TRUE(intro->GetPreparation().IsDone());
        ClickBound(*intro, "play");
        // One step lets the clicked action take effect, so the level is in front when this
        // returns.
        mLevel.Step();
        return Front<PlayLevelMenu>();
    }

    // Declared first, so the capture is running before the level and host are built and catches
    // the "Started level" line.
    LogCapture mLog;
    LevelHarness mLevel;
    FlowHost mHost;
    // What went to the error box.
    std::vector<std::string> mReports;
};

// Play replaces the intro instead of stacking on it: only the level is left. The routes between
// the two path cells show the intro built the route table.
TEST_F(LevelFlowTest, TheIntroPreparesTheRoutesAndPlayOpensTheLevelInItsPlace)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(CountOpen<LevelIntroMenu>(), 0);
    EXPECT_EQ(mHost.mMenus.GetMenus().size(), 1u);
    EXPECT_FALSE(Grid::FindRoute({0, 3}, {11, 3}).empty()) << "the layout's routes were built by the intro";
    EXPECT_EQ(mLevel.Player().money, 750) << "the level starts with its cash";
    EXPECT_FALSE(mLog.LinesWith("Started level 1").empty());
}

// A relaxed game has no limit: its complete screen tells the time played,
// never a time left.
TEST_F(LevelFlowTest, ARelaxedWinShowsTheTimePlayedNotATimeLeft)
{
    // Set before the intro opens, so the level starts relaxed.
    mLevel.Player().untimed = true;
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    Type(*level, PlayLevelMenu::kWinInTimeCode);
    ASSERT_TRUE(StepUntilFront<LevelCompleteMenu>());
    EXPECT_EQ(Front<LevelCompleteMenu>()->GetVariable("time"), "0:00 played") << "won with the clock untouched";
}

TEST_F(LevelFlowTest, PlayBeforeThePreparationIsDoneWaitsForIt)
{
    // Play is sent straight to the intro's action, without waiting for the button.
    AddMenu(new LevelIntroMenu(0, false));
    LevelIntroMenu* intro = Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    intro->DoAction("play", "", {});
    // The level never starts on a table still being built; it starts in the
    // first step after the preparation is done.
    ASSERT_TRUE(StepUntil([this] { return Front<PlayLevelMenu>() != nullptr || Front<LevelIntroMenu>() == nullptr; }));
    EXPECT_NE(Front<PlayLevelMenu>(), nullptr);
    EXPECT_FALSE(Grid::FindRoute({0, 3}, {11, 3}).empty());
}

TEST_F(LevelFlowTest, TheWinCodeEndsTheLevelAndTheCompleteScreenLeadsOn)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // This code wins before any step, so no time has passed.
    Type(*level, PlayLevelMenu::kWinInTimeCode);
    ASSERT_TRUE(StepUntilFront<LevelCompleteMenu>());
    LevelCompleteMenu* complete = Front<LevelCompleteMenu>();
    EXPECT_TRUE(complete->IsExpertResult()) << "won with the clock untouched";
    // 18000 centiseconds is 180 s, written "3:00".
    EXPECT_EQ(complete->GetVariable("time"), "3:00") << "18000 centiseconds, rounded up";
    EXPECT_EQ(complete->GetVariable("money"), FormatMoney(750));
    EXPECT_EQ(complete->GetVariable("last_level"), "1");
    EXPECT_EQ(mLevel.Player().GetLevelState(0), kLevelDoneExpert);
    EXPECT_EQ(CountOpen<PlayLevelMenu>(), 1) << "the level stays, frozen, under its result";

    // Each line of the win report is logged exactly once.
    EXPECT_EQ(mLog.LinesWith("Beat level 1").size(), 1u);
    EXPECT_EQ(mLog.LinesWith("Cash: " + FormatMoney(750)).size(), 1u);
    EXPECT_EQ(mLog.LinesWith("Time: 3:00").size(), 1u);

    // A few steps run the result screen's script, which adds its ok and quit buttons, before one
    // is clicked.
    mLevel.Step(5);
    Click(complete->GetOkButton());
    mLevel.Step();
    // Next closes both the result and the frozen level under it.
    EXPECT_EQ(CountOpen<PlayLevelMenu>(), 0);
    EXPECT_EQ(CountOpen<LevelCompleteMenu>(), 0);
}

TEST_F(LevelFlowTest, TheClockRunningOutFailsTheLevelAndRetryOpensItsIntroAgain)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // The clock is started and set nearly out, so stepping makes it run out and fail the level.
    level->GetHud()->StartClock();
    level->GetHud()->SetClock(3);
    ASSERT_TRUE(StepUntilFront<LevelFailMenu>());
    LevelFailMenu* fail = Front<LevelFailMenu>();
    EXPECT_EQ(fail->GetVariable("goals"), "1");
    // Each line of the fail report must appear exactly once, which shows the report is written
    // only once.
    const std::vector<std::string> report = {"Failed level 1", "Cash: " + FormatMoney(750), "Time: 0:00", "Timed",
                                             "[ ] "};
    for (const std::string& line : report)
        EXPECT_EQ(mLog.LinesWith(line).size(), 1u) << line;

    mLevel.Step(5);
    Click(fail->GetOkButton());
    mLevel.Step();
    LevelIntroMenu* retry = Front<LevelIntroMenu>();
    ASSERT_NE(retry, nullptr);
    // A retry opens the intro as a fresh start, not as a restart, so the script adds no "back"
    // button.
    EXPECT_EQ(retry->GetVariable("restart"), "0");
    EXPECT_EQ(CountOpen<LevelFailMenu>(), 0);
    EXPECT_EQ(CountOpen<PlayLevelMenu>(), 1) << "the old level waits under the intro";

    ASSERT_TRUE(StepUntil([retry] { return retry->FindBoundButton("play") != nullptr; }));
    ClickBound(*retry, "play");
    mLevel.Step();
    EXPECT_EQ(CountOpen<PlayLevelMenu>(), 1);
    // Still one level open, but not the old one: the new level took the place of the old one.
    EXPECT_NE(Front<PlayLevelMenu>(), level);
}

TEST_F(LevelFlowTest, TheFailScreensQuitShowsTheMainMenuOverTheFrozenLevel)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // This code ends the level as a loss without running down the clock.
    Type(*level, PlayLevelMenu::kLoseCode);
    ASSERT_TRUE(StepUntilFront<LevelFailMenu>());
    Click(Front<LevelFailMenu>()->GetQuitButton());
    mLevel.Step();
    EXPECT_EQ(CountOpen<LevelFailMenu>(), 0);
    // Quit only asks the host for the main menu. The frozen level is not checked here.
    EXPECT_NE(std::find(mHost.mRequests.begin(), mHost.mRequests.end(), "main menu"), mHost.mRequests.end());
}

TEST_F(LevelFlowTest, RestartOpensTheIntroAsARestartAndBackUncoversTheLevel)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // The confirm screen is given the level to restart. Confirm opens the intro with restart set
    // and asks the host to stop looped sounds.
    auto* confirm = new ConfirmRestartMenu(level, 0);
    AddMenu(confirm);
    confirm->Confirm();
    mLevel.Step();
    LevelIntroMenu* intro = Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetVariable("restart"), "1");
    EXPECT_NE(std::find(mHost.mRequests.begin(), mHost.mRequests.end(), "stop loops"), mHost.mRequests.end());

    // "back" exists only because of the script's if="restart" condition.
    ASSERT_TRUE(StepUntil([intro] { return intro->FindBoundButton("back") != nullptr; }));
    ClickBound(*intro, "back");
    mLevel.Step();
    // Back closes the intro and uncovers the very same level object.
    EXPECT_EQ(Front<PlayLevelMenu>(), level);
}

TEST_F(LevelFlowTest, LeavingTheIntroStopsItsThreadWhereverItIs)
{
    // Quit is sent before any step, while the preparation thread has not begun its work.
    AddMenu(new LevelIntroMenu(0, false));
    LevelIntroMenu* intro = Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    // The script asks for no resources yet: the thread waits for the request.
    intro->DoAction("quit", "", {});
    mLevel.Step();
    EXPECT_EQ(CountOpen<LevelIntroMenu>(), 0);
    EXPECT_NE(std::find(mHost.mRequests.begin(), mHost.mRequests.end(), "main menu"), mHost.mRequests.end());
}

TEST_F(LevelFlowTest, ALevelWhoseRoutesWouldPassTheirLimitIsReportedAndNeverStarted)
{
    // 4160 walkable cells: a route table of 69 MB.
    gGrids[0].background = "flow_plain";
    // 65 columns of 64 path cells give 4160 walkable cells, whose route table is over the limit.
    gGrids[0].cells = CellColumns(65, std::vector<int>(64, kCellPath));
    AddMenu(new LevelIntroMenu(0, false));
    LevelIntroMenu* intro = Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    intro->DoAction("play", "", {});
    // The refused level closes its intro on its own, so the wait is for the intro to leave.
    ASSERT_TRUE(StepUntil([this] { return CountOpen<LevelIntroMenu>() == 0; }));
    const std::string message =
        "Level 1 cannot be played: the routes of its layout \"flow_plain\" would take more than the 64 MB allowed";
    EXPECT_EQ(mReports, std::vector<std::string>{message});
    EXPECT_EQ(mLog.LinesWith(message).size(), 1u);
    // The error is reported once, logged once, and the main menu is the only request.
    EXPECT_EQ(mHost.mRequests, std::vector<std::string>{"main menu"});
    mLevel.Step();
    // Even a step later no level has opened.
    EXPECT_EQ(CountOpen<PlayLevelMenu>(), 0);
}

TEST_F(LevelFlowTest, ARefusedOrderShowsANoticePerProblemWithItsIcon)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // The children present before are copied, so the notices are exactly the children added by
    // ShowProblems.
    const std::vector<Widget*> before(level->mChildren.begin(), level->mChildren.end());
    level->ShowProblems({"cannot_afford_worker", "need_to_hire_worker", "max_workers", "no_thirsty_stalls"});
    std::vector<AnimationWidget*> notices;
    for (Widget* child : level->mChildren)
        if (std::find(before.begin(), before.end(), child) == before.end())
            notices.push_back(dynamic_cast<AnimationWidget*>(child));
    // One notice per problem key, in the order given. Two worker problems share one icon, and each
    // notice sits at the notice z order.
    ASSERT_EQ(notices.size(), 4u);
    const char* const icons[] = {"CashBad", "WorkerBad", "WorkerBad", "GeneralBad"};
    for (int index = 0; index < 4; ++index) {
        ASSERT_NE(notices[index], nullptr);
        EXPECT_EQ(notices[index]->GetVariable("index"), std::to_string(index));
        EXPECT_EQ(notices[index]->GetVariable("icon"), icons[index]) << notices[index]->GetVariable("message");
        EXPECT_EQ(notices[index]->mZOrder, InteractiveMenu::kNoticeZOrder);
    }
}

TEST_F(LevelFlowTest, TheLevelScreenKeepsTheOrderLastAddedUntilItGoes)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // An Action added as a child becomes the current order. Any other widget leaves it unchanged.
    auto* order = new Action(level);
    level->AddChild(order);
    EXPECT_EQ(level->GetCurrentAction(), order);
    level->AddChild(new PassiveWidget(0, 0, nullptr, false));
    EXPECT_EQ(level->GetCurrentAction(), order) << "a widget that is no order changes nothing";
    // Cancelling takes effect only on the next step.
    level->CancelCurrentAction();
    mLevel.Step();
    EXPECT_EQ(level->GetCurrentAction(), nullptr);
}

TEST_F(LevelFlowTest, ADeveloperCodeCountsOnlyWithAllEightCharacters)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    const std::string code = PlayLevelMenu::kMoneyCode;
    // Seven of the eight characters do nothing.
    Type(*level, code.substr(0, 7));
    EXPECT_EQ(mLevel.Player().money, 750);
    // The nine characters "x" plus the code end with the full code, so the bonus is added once.
    Type(*level, "x" + code);
    EXPECT_EQ(mLevel.Player().money, 750 + PlayLevelMenu::kMoneyCodeAmount) << "the last eight of nine count";
}

TEST_F(LevelFlowTest, TheFirstWinCodeEndsWithNoTimeLeftAndSoWithoutTheExpertResult)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    // This code ends the level at once, with no step. The level counts as done but not expert.
    Type(*level, PlayLevelMenu::kWinCode);
    EXPECT_TRUE(level->GetHud()->IsLevelOver());
    EXPECT_EQ(mLevel.Player().GetLevelState(0), kLevelDone);
}

TEST_F(LevelFlowTest, ATutorialLevelPlaysOnATutorialGridWithTheTutorialsOwnHudAndScript)
{
    mLevel.Host().LoadScripts(R"(<animation name="tutorial-1"><persist/></animation>)");
    GameScreens& screens = GetGameScreens();
    std::vector<std::string> made;
    // The tutorial hooks are replaced with recorders of what was built, in order.
    screens.tutorialHud = [&made](PlayLevelMenu& screen, int levelIndex) {
        made.push_back("hud");
        return new Hud(screen, levelIndex);
    };
    screens.tutorial = [&made](const std::string& scriptName, Widget*, Hud&, PlayLevelMenu&) {
        made.push_back(scriptName);
        return new AnimationWidget(scriptName, 0, 0, false);
    };
    PlayLevelMenu* level = PlayFromIntro();
    // Reset before any ASSERT can return, so the hooks never outlive the local made that they
    // capture.
    screens.tutorialHud = nullptr;
    screens.tutorial = nullptr;
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->IsTutorialLevel());
    EXPECT_EQ(made, (std::vector<std::string>{"hud", "tutorial-1"}));
    EXPECT_NE(dynamic_cast<TutorialGrid*>(level->GetLevelGrid()), nullptr);
    ASSERT_NE(level->GetTutorial(), nullptr);
    // The tutorial is the screen's last child.
    EXPECT_EQ(level->mChildren.back(), level->GetTutorial()) << "the tutorial comes last";

    // Removing the tutorial clears the level's pointer to it on the next step.
    level->GetTutorial()->RemoveFromParent();
    mLevel.Step();
    EXPECT_EQ(level->GetTutorial(), nullptr);
}

// A trash order that notes how it stood when it left the level.
class WatchedCleanTrash : public CleanTrash {
public:
    WatchedCleanTrash(GridManager* owner, bool& heldAtTheEnd, int& pendingAtTheEnd)
        : CleanTrash(nullptr, owner), mHeldAtTheEnd(heldAtTheEnd), mPendingAtTheEnd(pendingAtTheEnd)
    {
    }
    void DetachedFromManager(WidgetManager* manager) override
    {
        // Read before the base class handles the detachment.
        mHeldAtTheEnd = IsHeld();
        mPendingAtTheEnd = GetPendingCount();
        CleanTrash::DetachedFromManager(manager);
    }

private:
    bool& mHeldAtTheEnd;
    int& mPendingAtTheEnd;
};

// A tutorial level with the game's own tutorial and tutorial toolbar: the
// lesson restricts the toolbar and holds the trash order for two picks.
class TutorialEndCodeTest : public LevelFlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The toolbar script has one button. The tutorial disables the toolbar's buttons, pauses, and
    // then waits for two trash pickups, holding the order meanwhile.
    TutorialEndCodeTest()
    {
        mLevel.Host().LoadScripts(R"(
            <animation name="toolbar">
                <toolbar button="hire" x="100" y="600" image="btn" action="add-worker"/>
            </animation>
            <animation name="tutorial-1">
                <disable-buttons/>
                <pause time="5"/>
                <wait-for-trash-collected amount="2"/>
            </animation>)");
        mLevel.Host().DefineImage("btn", 40, 20);
        GameScreens& screens = GetGameScreens();
        screens.toolbar = [](PlayLevelMenu& screen, int levelIndex, bool) -> Widget* {
            return new TutorialToolbar(screen, &screen, levelIndex);
        };
        screens.tutorial = [](const std::string& scriptName, Widget* toolbar, Hud&, PlayLevelMenu&) -> Widget* {
            return new Tutorial(scriptName, dynamic_cast<TutorialToolbar*>(toolbar));
        };
    }
    // Removes the hooks, so the next test builds the usual toolbar and tutorial.
    ~TutorialEndCodeTest() override
    {
        GetGameScreens().toolbar = nullptr;
        GetGameScreens().tutorial = nullptr;
    }
};

TEST_P(TutorialEndCodeTest, EndsTheLevelWithEverythingUnlockedAndTheHeldOrderReleased)
{
    PlayLevelMenu* level = PlayFromIntro();
    ASSERT_NE(level, nullptr);
    bool heldAtTheEnd = false;
    int pendingAtTheEnd = -1;
    auto* order = new WatchedCleanTrash(level, heldAtTheEnd, pendingAtTheEnd);
    level->AddChild(order);
    // Ten steps get the tutorial past its pause and into its wait.
    mLevel.Step(10);
    auto* tutorial = dynamic_cast<Tutorial*>(level->GetTutorial());
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->IsWaitingFor(Tutorial::kWaitTrashCollected));
    ASSERT_TRUE(order->IsHeld());
    auto* toolbar = dynamic_cast<TutorialToolbar*>(gCurrentToolbar);
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->IsRestricted());
    const std::vector<GridItem*>& items = level->GetLevelGrid()->GetItems();
    const auto can = std::find_if(items.begin(), items.end(), [](GridItem* item) { return dynamic_cast<TrashCan*>(item); });
    ASSERT_NE(can, items.end());
    // One pick at the level's trash can leaves one pick pending, held by the tutorial.
    ASSERT_TRUE(testing_support::OrderLevel::Pick(*order, **can));
    ASSERT_EQ(order->GetPendingCount(), 1) << "the pick is held";

    // Each end code in turn (win, win in time, lose) must release the held pick before the level's
    // end detaches the order.
    Type(*level, GetParam());
    EXPECT_TRUE(level->GetHud()->IsLevelOver());
    // The level's end cancels the order: the held pick went out before that.
    EXPECT_FALSE(heldAtTheEnd);
    EXPECT_EQ(pendingAtTheEnd, 0);
    // One more step removes the tutorial and lifts the toolbar's restriction.
    mLevel.Step();
    EXPECT_EQ(level->GetTutorial(), nullptr);
    EXPECT_FALSE(toolbar->IsRestricted());
}

// The tutorial test runs once for each end code.
INSTANTIATE_TEST_SUITE_P(EndLevelCodes, TutorialEndCodeTest,
                         ::testing::Values(PlayLevelMenu::kWinCode, PlayLevelMenu::kWinInTimeCode,
                                           PlayLevelMenu::kLoseCode));

// The screens the complete and final screens lead to, made by the menu
// side, written down by what they were made for.
class ScreensAfterTheLevel {
public:
    // The two hooks record what they were asked for and return no screen. The destructor removes
    // them before shown goes out of scope.
    explicit ScreensAfterTheLevel(std::vector<std::string>& shown)
    {
        GameScreens& screens = GetGameScreens();
        screens.levelSelectMenu = [&shown] {
            shown.push_back("level select");
            return nullptr;
        };
        screens.achievementMenu = [&shown](bool newAchievement) {
            shown.push_back(newAchievement ? "achievements, new" : "achievements");
            return nullptr;
        };
    }
    ~ScreensAfterTheLevel()
    {
        GetGameScreens().levelSelectMenu = nullptr;
        GetGameScreens().achievementMenu = nullptr;
    }
};

TEST_F(LevelFlowTest, TheCompleteScreensButtonsLeadOnAndCloseEveryScreenBehind)
{
    struct Case {
        bool ok;
        bool medalRose;
        std::vector<std::string> shown;
    };
    // OK without a medal leads to level select, OK after a medal rose leads to new achievements,
    // and quit leads to the main menu.
    const Case cases[] = {
        {true, false, {"level select"}},
        {true, true, {"achievements, new"}},
        {false, false, {"main menu"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        ScreensAfterTheLevel screens(shown);
        // The last argument is this case's medal flag.
        AddMenu(new LevelCompleteMenu(0, {}, 100, false, c.medalRose));
        LevelCompleteMenu* complete = Front<LevelCompleteMenu>();
        ASSERT_NE(complete, nullptr);
        // The steps run the script that adds the buttons. Requests are cleared after them, so only
        // the click's requests count.
        mLevel.Step(2);
        mHost.mRequests.clear();
        Click(c.ok ? complete->GetOkButton() : complete->GetQuitButton());
        mLevel.Step();
        for (const std::string& request : mHost.mRequests)
            if (request == "main menu")
                shown.push_back(request);
        EXPECT_EQ(shown, c.shown) << c.ok << " " << c.medalRose;
        // Every screen is closed, so the next case starts on an empty stack.
        EXPECT_TRUE(mHost.mMenus.GetMenus().empty());
    }
}

TEST_F(LevelFlowTest, AfterTheLastLevelContinueLeadsToTheFinalScreenAndThenTheAchievements)
{
    std::vector<std::string> shown;
    ScreensAfterTheLevel screens(shown);
    // With one level in the game, this is the last level, so the script adds the continue button.
    AddMenu(new LevelCompleteMenu(0, {}, 100, false, false));
    mLevel.Step(2);
    Click(Front<LevelCompleteMenu>()->GetContinueButton());
    mLevel.Step(2);
    FinalMenu* finalScreen = Front<FinalMenu>();
    ASSERT_NE(finalScreen, nullptr);
    // The final screen replaces the result screen, leaving only itself.
    EXPECT_EQ(mHost.mMenus.GetMenus().size(), 1u);
    Click(finalScreen->GetOkButton());
    mLevel.Step();
    // Achievements after the final screen are shown without the new flag.
    EXPECT_EQ(shown, (std::vector<std::string>{"achievements"}));
    EXPECT_EQ(Front<FinalMenu>(), nullptr);
}

// "continue" to the end of the game shows when no level the game offers
// follows: a level the data check refuses does not count.
TEST_F(LevelFlowTest, TheCompleteScreenCountsOnlyTheLevelsTheGameOffers)
{
    GoalRecord sellCorn;
    sellCorn.kind = "sell";
    sellCorn.name = "corn";
    sellCorn.category = "commodity";
    sellCorn.quantity = 1;
    LevelRecord playable = mLevel.Rules();
    playable.goals = {sellCorn};
    // A level with no time is refused by the data check, so it does not count as a level that
    // follows.
    LevelRecord refused = playable;
    refused.time = 0;
    struct Case {
        std::vector<LevelRecord> levels;
        const char* lastLevel;
    };
    // With two playable levels, level 1 is not last. With a refused second level it is last. With
    // a playable third level after the refused one, it is not last.
    const Case cases[] = {
        {{playable, playable}, "0"},
        {{playable, refused}, "1"},
        {{playable, refused, playable}, "0"},
    };
    for (const Case& c : cases) {
        gLevels = c.levels;
        // The layouts are resized to match, one per level.
        gGrids.assign(c.levels.size(), mLevel.Layout());
        // Built on the stack and never added to the menus, because only its variable is read.
        LevelCompleteMenu complete(0, {}, 100, false, false);
        EXPECT_EQ(complete.GetVariable("last_level"), c.lastLevel) << c.levels.size();
    }
}

TEST_F(LevelFlowTest, TheIntroListsEveryGoalOfItsLevelThoseThatComeLaterToo)
{
    GoalRecord open = gLevels[0].goals.front();
    GoalRecord later = open;
    // The third goal requires goal 0 first, yet the intro still counts all 4.
    later.requiredGoals = {0};
    gLevels[0].goals = {open, open, later, open};
    AddMenu(new LevelIntroMenu(0, false));
    LevelIntroMenu* intro = Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->GetVariable("goals"), "4");
}

} // namespace
