// The game's application over the built content, played headless from a
// level's intro into the level and to its complete and fail screens, with
// pictures of each for the gallery; and how the panels of the dialogs and
// of those screens fit what stands on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/LevelIntroMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "game/data/ProfileManager.h"
#include "game/data/ProfileState.h"
#include "game/menus/AchievementMenu.h"
#include "game/menus/OptionsMenu.h"
#include "graphics/Image.h"
#include "menus/ConfirmMenu.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "tests/content/Frame.h"
#include "tests/content/GameBot.h"
#include "text/Font.h"
#include "widgets/ButtonWidget.h"
#include "widgets/Widget.h"

namespace testing_support {
namespace {

// Every medal of the medals screen, the counts' row and the levels' row.
const char* const kMedals[] = {"acres",         "teardowns",     "cleanups",     "judgings",    "maxcustomers",
                               "totalmoney",    "miles",         "wholegame",    "village_green", "maypole_green",
                               "riverside",     "orchard_hill",  "harvest_green", "lantern_quay", "blossom_hill",
                               "midsummer_green"};

// The most plain rows a panel may show straight above its buttons: the gap
// it keeps under its content, and a text's own margin.
constexpr int kMostPlainRowsAboveButtons = 40;
// How far in from a panel's sides its rows are looked at: past its border.
constexpr int kPanelInset = 24;

// The widget's absolute position is cut to whole pixels and paired with its own size, so the
// frame, tip and heading checks all compare rectangles rounded the same way. For example, a corner
// at (10.7, 20.2) with a size of 50x30 gives {10, 20, 50, 30}.
IntRect ScreenRect(const Widget& widget)
{
    const FloatPoint corner = widget.GetAbsolutePosition();
    return {int(corner.mX), int(corner.mY), widget.mWidth, widget.mHeight};
}

bool Overlap(const IntRect& a, const IntRect& b)
{
    // Edges are half-open, so rectangles that only touch do not overlap. For example,
    // a={0,0,10,10} and b={10,0,5,5} fail at 10 < 10, so the tip may sit flush against a medal or
    // the heading.
    return a.mX < b.mX + b.mWidth && b.mX < a.mX + a.mWidth && a.mY < b.mY + b.mHeight && b.mY < a.mY + a.mHeight;
}

// Whether the pixels of the row from left to right (not included) are all
// alike: the panel's bare fill, nothing drawn on it.
bool IsPlainRow(const uint32_t* pixels, int stride, int y, int left, int right)
{
    // The stride counts pixels per row, not bytes. The product is taken in size_t so a large
    // frame's offset does not overflow int.
    const uint32_t* row = pixels + size_t(y) * size_t(stride);
    // Every pixel is compared with the row's first one at left. An empty range (left == right)
    // counts as plain, because all_of holds over nothing, so callers must keep left <= right
    // inside the row.
    return std::all_of(row + left, row + right, [row, left](uint32_t pixel) { return pixel == row[left]; });
}

// How many plain rows of the panel the frame shows straight above the
// button's top.
int PlainRowsAbove(const Frame& frame, const IntRect& panel, const Widget& button)
{
    // Counting walks up from the row just over the button's top and stops short of the panel's top
    // row (y > panel.mY). For example, with the button's top at 300 and rows 299 to 260 plain but
    // 259 not, it returns 40, the most still allowed.
    int rows = 0;
    for (int y = ScreenRect(button).mY - 1; y > panel.mY; --y, ++rows) {
        // Only the columns between the insets are read, so the panel's border and corners never
        // make a row look drawn on. The frame's width serves as its stride, which means its rows
        // are read as tightly packed.
        if (!IsPlainRow(frame.pixels.data(), frame.width, y, panel.mX + kPanelInset,
                        panel.mX + panel.mWidth - kPanelInset))
            break;
    }
    return rows;
}

// Every test starts from a bot whose loading has ended, with a fresh current profile and no menu
// open. Each test then adds the screens it needs itself.
class GameScreensTest : public GameBotTest {
protected:
    void SetUp() override
    {
        GameBotTest::SetUp();
        // Nothing below touches the profile manager or the menus until the loading flag is up. The
        // wait is bounded by the bot's default step count.
        ASSERT_TRUE(mBot->StepUntil([this] { return mBot->App().mLoadingDone; }, "the loading's end"));
        mBot->App().GetProfileManager().CreateProfile("Tester");
        // The profile just made is expected to have become the current state. This is checked
        // before its untimed flag is written through the pointer.
        ASSERT_NE(gCurrentProfileState, nullptr);
        gCurrentProfileState->untimed = false;
        // Closing takes two calls, marking and then closing what is marked. The step after them
        // lets the emptied stack settle before a screen is added.
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        mBot->Step();
    }

    // This is used between the cases of a loop so that each case starts from an empty stack. Front
    // then finds only the screen the case adds, never one left over from the case before.
    void CloseEveryMenu()
    {
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        mBot->Step();
    }
    void Step(int steps = 1) { mBot->Step(steps); }
    AchievementMenu* OpenMedals()
    {
        AddMenu(new AchievementMenu(false));
        // The ninety steps let the medals screen come in. If it is not in front by then, this
        // returns null and the caller's assert stops the test.
        Step(90);
        return mBot->Front<AchievementMenu>();
    }
    // The pointer rests on the medal until its tip shows; the tip's panel.
    const DynamicWidget* PointAt(AchievementMenu& medals, const ButtonWidget& medal)
    {
        int x = 0;
        int y = 0;
        GameBot::MiddleOf(medal, x, y);
        // The pointer only moves, with no button pressed, so no medal is clicked. The ten steps
        // are the rest the tip needs before it shows.
        mBot->Widgets().OnMouseMove(x, y);
        Step(10);
        // This may give null when no tip has shown, which is why each caller checks it.
        return medals.FindScriptObject("tip-panel");
    }
    void Shoot(const std::string& name) { ASSERT_TRUE(mBot->Shoot(name)); }
    // This hands each character straight to the menu's CharInput, not through the widget manager
    // as GameBot::Type does, and takes no step. A typed code acts on the steps the caller runs
    // after it.
    void Type(Menu& menu, const std::string& text)
    {
        for (char c : text)
            menu.CharInput(c);
    }
    // The index is zero-based, as the intro test's trace of index + 1 shows. After the play button
    // shows, 60 more steps let the buttons finish sliding in before any picture is taken. An empty
    // shot name takes none.
    PlayLevelMenu* PlayLevel(int levelIndex, const std::string& introShot)
    {
        AddMenu(new LevelIntroMenu(levelIndex, false));
        LevelIntroMenu* intro = mBot->Front<LevelIntroMenu>();
        EXPECT_NE(intro, nullptr);
        if (intro == nullptr)
            return nullptr;
        // A timed-out wait is recorded but does not return, so the play action is still sent.
        EXPECT_TRUE(mBot->StepUntil([this, intro] { return mBot->ShowsPlay(*intro); }, "the intro's play"));
        Step(60);
        if (!introShot.empty())
            Shoot(introShot);
        // Play is pressed through the menu's bound action rather than a click, so the button's
        // place on screen does not matter here.
        intro->DoAction("play", "", {});
        EXPECT_TRUE(mBot->StepUntil([this] { return mBot->Front<PlayLevelMenu>() != nullptr; }, "the level"));
        return mBot->Front<PlayLevelMenu>();
    }
    // The level played and left at once by a developer code, its result
    // screen settled.
    template <typename Result>
    Result* EndLevel(int levelIndex, const char* code)
    {
        // Everything is closed first. Otherwise an earlier result screen still on the stack could
        // be found by Front<Result> before the new one comes, for instance when two EndLevel calls
        // run back to back.
        mBot->App().MarkAllMenusForClose();
        mBot->App().CloseMarkedMenus();
        Step();
        PlayLevelMenu* level = PlayLevel(levelIndex, "");
        if (level == nullptr)
            return nullptr;
        Type(*level, code);
        EXPECT_TRUE(mBot->StepUntil([this] { return mBot->Front<Result>() != nullptr; }, "the result screen"));
        // The 150 steps let the result screen's transition end before its pixels or widgets are
        // read. This returns null if the level or the screen never came.
        Step(150);
        return mBot->Front<Result>();
    }
    // The screen in front as a player sees it: the board under its buttons
    // shows no more than a gap of plain rows above them.
    void ExpectButtonsCloseUnderContent(const std::string& screen, const IntRect& panel, const Widget* button)
    {
        ASSERT_NE(button, nullptr) << screen;
        // The whole frame is captured as it would be drawn, so the plain rows counted include
        // anything laid over the panel, not only the panel's own image. An assert here ends only
        // this helper; the calling test goes on.
        const Frame frame = CaptureFrame(mBot->App());
        ASSERT_FALSE(frame.pixels.empty()) << screen;
        EXPECT_LE(PlainRowsAbove(frame, panel, *button), kMostPlainRowsAboveButtons)
            << screen << ": an empty band above the buttons";
    }
    void ExpectBoardButtonsCloseUnderContent(const std::string& screen, Menu* menu, const Widget* button)
    {
        ASSERT_NE(menu, nullptr) << screen;
        const DynamicWidget* board = menu->FindScriptObject("board");
        ASSERT_NE(board, nullptr) << screen;
        // The panel is the screen rectangle of the menu's script object named board, so rows are
        // looked at within the board, not the whole screen.
        ExpectButtonsCloseUnderContent(screen, ScreenRect(*board), button);
    }
    // A result screen's board and its ok button.
    void ExpectResultButtonsCloseUnderContent(const std::string& screen, LevelResultMenu* result)
    {
        ASSERT_NE(result, nullptr) << screen;
        // GetOkButton may give null. The assert at the start of ExpectButtonsCloseUnderContent
        // reports it under this screen's name.
        ExpectBoardButtonsCloseUnderContent(screen, result, result->GetOkButton());
    }
    // The result screen's headline lies on the bare board: none of the
    // bunting along the board's top is drawn under it.
    void ExpectHeadlineClearOfBunting(const std::string& screen, Menu* menu)
    {
        ASSERT_NE(menu, nullptr) << screen;
        DynamicWidget* board = menu->FindScriptObject("board");
        const DynamicWidget* headline = menu->FindScriptObject("headline");
        ASSERT_NE(board, nullptr) << screen;
        ASSERT_NE(headline, nullptr) << screen;
        // The board's own image is read, not a captured frame, so the headline's text drawn over
        // the board cannot make a row look drawn on.
        const uint32_t* pixels = board->mImage->GetBits();
        ASSERT_NE(pixels, nullptr) << screen;
        // The headline's place on the board's image is the difference of their positions, cut to
        // whole pixels. For example, a headline at (120, 40) over a board at (100, 30) is looked
        // at from (20, 10).
        const IntRect onBoard{int(headline->mX - board->mX), int(headline->mY - board->mY), headline->mWidth,
                              headline->mHeight};
        ASSERT_GE(onBoard.mX, 0) << screen;
        ASSERT_LE(onBoard.mX + onBoard.mWidth, board->mImage->GetWidth()) << screen;
        // Rows above the image's top are skipped by starting at zero. The width checks above keep
        // each row read inside the image, whose width is also its stride.
        for (int y = std::max(onBoard.mY, 0); y < onBoard.mY + onBoard.mHeight; ++y)
            ASSERT_TRUE(IsPlainRow(pixels, board->mImage->GetWidth(), y, onBoard.mX, onBoard.mX + onBoard.mWidth))
                << screen << ": the board's bunting is drawn under the headline at its row " << y - onBoard.mY;
    }
};

TEST_F(GameScreensTest, ALevelIsPlayedFromItsIntroToItsCompleteAndFailScreens)
{
    // This runs level index 1 twice: once to its complete screen by the win-in-time code, and once
    // to its fail screen by the lose code, taking pictures along the way.
    PlayLevelMenu* level = PlayLevel(1, "game_level_intro");
    ASSERT_NE(level, nullptr);
    level->GetHud()->StartClock();
    level->GetHud()->ReportEvent({"sell", "apple", "commodity", 3});
    Step(400);
    Shoot("game_level_play");

    // A goal reached, the clock running low and an order refused, at once.
    level->GetHud()->ReportEvent({"own", "milkcart", "stall", 2});
    // The clock is set one above the warning_time constant, so it stands just above the warning
    // while the goal's burst and the problems play.
    level->GetHud()->SetClock(LookupIntConstant("warning_time") + 1);
    level->ShowProblems({"cannot_afford_stall", "need_to_hire_worker"});
    // The 30 steps are taken so the picture catches the burst, the clock and the problems while
    // they are still on screen.
    Step(30);
    Shoot("game_level_events");
    Step(400);
    // After the 400 further steps, the first goal line is read for its highlight.
    EXPECT_TRUE(level->GetHud()->GetGoalLines()[0].highlighted) << "the reached goal is marked once its burst has played";

    Type(*level, PlayLevelMenu::kWinInTimeCode);
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelCompleteMenu>() != nullptr; }, "the complete screen"));
    Step(150);
    LevelCompleteMenu* complete = mBot->Front<LevelCompleteMenu>();
    ASSERT_NE(complete, nullptr);
    EXPECT_NE(complete->GetOkButton(), nullptr) << "the script asked for its buttons";
    Shoot("game_level_complete");

    // The stack is emptied so PlayLevel's Front<LevelIntroMenu> finds the new intro and not the
    // complete screen.
    mBot->App().MarkAllMenusForClose();
    mBot->App().CloseMarkedMenus();
    Step();
    level = PlayLevel(1, "");
    ASSERT_NE(level, nullptr);
    Type(*level, PlayLevelMenu::kLoseCode);
    ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelFailMenu>() != nullptr; }, "the fail screen"));
    Step(150);
    EXPECT_NE(mBot->Front<LevelFailMenu>()->GetQuitButton(), nullptr);
    Shoot("game_level_fail");
}

// Whether each channel of the pixel is within a few steps of the colour's.
bool Near(uint32_t pixel, uint32_t colour)
{
    // Only the three low bytes are compared; the top byte is ignored. Twelve steps is still near.
    // For example, 0x10200C against 0x102000 differs by 12 in its low byte and passes.
    for (int shift : {0, 8, 16}) {
        if (std::abs(int(pixel >> shift & 0xFF) - int(colour >> shift & 0xFF)) > 12)
            return false;
    }
    return true;
}

// How many pixels of the frame within the widget's place are near the colour.
int PixelsNear(const Frame& frame, const Widget& widget, uint32_t colour)
{
    int count = 0;
    const IntRect rect = ScreenRect(widget);
    // The widget's rectangle is clipped to the frame, so only its part on screen is counted.
    // Pixels are indexed with the frame's width as stride, and each Near result adds 0 or 1.
    for (int y = std::max(rect.mY, 0); y < rect.mY + rect.mHeight && y < frame.height; ++y) {
        for (int x = std::max(rect.mX, 0); x < rect.mX + rect.mWidth && x < frame.width; ++x)
            count += Near(frame.pixels[size_t(y) * frame.width + x], colour);
    }
    return count;
}

TEST_F(GameScreensTest, EveryIntroListsEveryGoalOfItsLevelAboveItsClock)
{
    // Marks are recognised by pointer identity with this looked-up image, so only widgets drawn
    // with that very image object are counted.
    const Image* openMark = LookupImage("goal_incomplete").get();
    ASSERT_NE(openMark, nullptr);
    ASSERT_FALSE(gLevels.empty());
    for (int index = 0; index < static_cast<int>(gLevels.size()); ++index) {
        SCOPED_TRACE("level " + std::to_string(index + 1));
        const std::vector<GoalRecord>& goals = gLevels[index].goals;
        CloseEveryMenu();
        AddMenu(new LevelIntroMenu(index, false));
        LevelIntroMenu* intro = mBot->Front<LevelIntroMenu>();
        ASSERT_NE(intro, nullptr);
        // The wait is only for the bound play button to exist, not for it to show. This is enough
        // here because only the layout of the marks and the clock is read.
        ASSERT_TRUE(mBot->StepUntil([intro] { return intro->FindBoundButton("play") != nullptr; }, "the play"));
        const DynamicWidget* clock = intro->FindScriptObject("clock-icon");
        ASSERT_NE(clock, nullptr);

        int marks = 0;
        // Only the intro's direct children are searched, so a mark nested inside another container
        // would not be counted.
        for (const Widget* child : intro->mChildren) {
            const auto* mark = dynamic_cast<const DynamicWidget*>(child);
            if (mark == nullptr || mark->mImage != openMark)
                continue;
            ++marks;
            EXPECT_LE(mark->mY + mark->mHeight, clock->mY) << "a goal line runs into the clock's line";
        }
        EXPECT_EQ(marks, static_cast<int>(goals.size())) << "one line a goal, those that show later too";
        ASSERT_FALSE(goals.empty());
        // The goal-text variable is compared with the last goal's text built with false, the value
        // the intro is expected to have set last.
        EXPECT_EQ(intro->GetVariable("goal-text"), BuildGoalText(goals.back(), false))
            << "the last line is the last goal";
    }
}

TEST_F(GameScreensTest, TheFailScreenShowsTheMoneyInTheWarningColourWhenTheMoneyGoalWasMissed)
{
    constexpr uint32_t kWarning = 0xE5484D;
    constexpr uint32_t kMoney = 0x2E9D3E;
    // Level 2 starts with $400 and asks for $900.
    struct Case {
        int addedMoney;
        uint32_t shown;
        uint32_t notShown;
    };
    // With the level starting at $400 and asking $900, no money added leaves the goal missed.
    // Adding 600 makes $1000, which reaches it. Each case needs its own colour on more than 20
    // pixels and the other colour on none, so mixed text fails.
    const Case cases[] = {{0, kWarning, kMoney}, {600, kMoney, kWarning}};
    for (const Case& c : cases) {
        SCOPED_TRACE("money added: " + std::to_string(c.addedMoney));
        CloseEveryMenu();
        PlayLevelMenu* level = PlayLevel(1, "");
        ASSERT_NE(level, nullptr);
        level->GetHud()->AddMoney(c.addedMoney);
        Type(*level, PlayLevelMenu::kLoseCode);
        ASSERT_TRUE(mBot->StepUntil([this] { return mBot->Front<LevelFailMenu>() != nullptr; }, "the fail screen"));
        Step(150);
        LevelFailMenu* fail = mBot->Front<LevelFailMenu>();
        const DynamicWidget* money = fail->FindScriptObject("money-text");
        ASSERT_NE(money, nullptr);
        const Frame frame = CaptureFrame(mBot->App());
        ASSERT_FALSE(frame.pixels.empty());
        // The picture is taken only in the missed case, after the frame the counts read has been
        // captured.
        if (c.addedMoney == 0)
            Shoot("game_level_fail_money_missed");

        EXPECT_GT(PixelsNear(frame, *money, c.shown), 20) << "the money is written in its colour";
        EXPECT_EQ(PixelsNear(frame, *money, c.notShown), 0);
    }
}

TEST_F(GameScreensTest, DialogsHoldTheirButtonsJustUnderTheirContent)
{
    // The main menu is shown under the dialogs. The options are made from main-menu only after the
    // window flag is set, so they are built with that flag up.
    mBot->App().ShowMainMenu();
    Step(90);
    // In a window the options have their fewest rows.
    mBot->App().mWindowed = true;
    AddMenu(new OptionsMenu("main-menu", -1));
    Step(90);
    auto* options = mBot->Front<OptionsMenu>();
    ASSERT_NE(options, nullptr);
    // Here the panel is the options menu's own whole rectangle, not a script board.
    ExpectButtonsCloseUnderContent("the options", ScreenRect(*options), options->FindBoundButton("close"));
    // The options are closed and given 90 steps to go, so Front finds the question to quit once it
    // is added.
    options->Close();
    Step(90);

    AddMenu(new ConfirmQuitMenu);
    Step(90);
    auto* quit = mBot->Front<ConfirmQuitMenu>();
    ASSERT_NE(quit, nullptr);
    ExpectButtonsCloseUnderContent("the question to quit", ScreenRect(*quit), quit->FindBoundButton("cancel"));
}

// The bots wait for the intro's play as a player does: a container hidden
// above it hides it too, whatever the button's own flag says.
TEST_F(GameScreensTest, TheIntrosPlayIsNotShownWhileAContainerAboveItIsHidden)
{
    AddMenu(new LevelIntroMenu(0, false));
    auto* intro = mBot->Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(mBot->StepUntil([this, intro] { return mBot->ShowsPlay(*intro); }, "the intro's play"));
    std::vector<Widget*> containers;
    // Each link of the parent chain that is a Widget is kept. Links that are not Widgets are
    // passed over, since only a widget's visibility flag is toggled.
    for (WidgetContainer* above = intro->FindBoundButton("play")->mParent; above != nullptr; above = above->mParent)
        if (auto* widget = dynamic_cast<Widget*>(above))
            containers.push_back(widget);
    ASSERT_FALSE(containers.empty());
    for (size_t level = 0; level < containers.size(); ++level) {
        containers[level]->mVisible = false;
        EXPECT_FALSE(mBot->ShowsPlay(*intro)) << "the container " << level + 1 << " above the play hidden";
        // Each flag is restored before the next container is hidden, so every check tests one
        // hidden container at a time.
        containers[level]->mVisible = true;
        EXPECT_TRUE(mBot->ShowsPlay(*intro)) << "the container " << level + 1 << " above the play shown again";
    }
}

TEST_F(GameScreensTest, LevelBoardsHoldTheirButtonsJustUnderTheirContent)
{
    // The level with the most goals to start with.
    AddMenu(new LevelIntroMenu(2, false));
    auto* intro = mBot->Front<LevelIntroMenu>();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(mBot->StepUntil([this, intro] { return mBot->ShowsPlay(*intro); }, "the intro's play"));
    Step(60);
    ExpectBoardButtonsCloseUnderContent("the intro", intro, intro->FindBoundButton("play"));

    // The complete and fail boards come from level index 1, while the intro's board comes from
    // index 2.
    ExpectResultButtonsCloseUnderContent("the expert finish",
                                         EndLevel<LevelCompleteMenu>(1, PlayLevelMenu::kWinInTimeCode));
    ExpectResultButtonsCloseUnderContent("the fail screen", EndLevel<LevelFailMenu>(1, PlayLevelMenu::kLoseCode));
}

TEST_F(GameScreensTest, ResultHeadlinesKeepClearOfTheBoardsBunting)
{
    // Level index 0 ends three ways: the win-in-time code for the expert finish, the plain win
    // code, and the lose code. Each result's headline is checked against its own board.
    ExpectHeadlineClearOfBunting("the expert finish", EndLevel<LevelCompleteMenu>(0, PlayLevelMenu::kWinInTimeCode));
    ExpectHeadlineClearOfBunting("the level complete", EndLevel<LevelCompleteMenu>(0, PlayLevelMenu::kWinCode));
    ExpectHeadlineClearOfBunting("the fail screen", EndLevel<LevelFailMenu>(0, PlayLevelMenu::kLoseCode));
}

TEST_F(GameScreensTest, AMedalsTipPointsAtItAndCoversNeitherTheHeadingNorAnotherMedal)
{
    AchievementMenu* medals = OpenMedals();
    ASSERT_NE(medals, nullptr);
    const DynamicWidget* heading = medals->FindScriptObject("heading");
    ASSERT_NE(heading, nullptr);
    // A missing font gives an empty optional, which value_or turns into null for the assert.
    const std::shared_ptr<Font> small = FontTable().Find("small").value_or(nullptr);
    ASSERT_NE(small, nullptr);
    // A line is judged to have wrapped when its height reaches two of the small font's line
    // spacings.
    const int smallLine = small->GetLineSpacing();
    std::vector<ButtonWidget*> buttons;
    for (const char* statistic : kMedals) {
        buttons.push_back(medals->FindBoundButton(statistic));
        ASSERT_NE(buttons.back(), nullptr) << "the medal of " << statistic;
    }
    for (ButtonWidget* medal : buttons) {
        const DynamicWidget* tip = PointAt(*medals, *medal);
        int x = 0;
        int y = 0;
        GameBot::MiddleOf(*medal, x, y);
        ASSERT_NE(tip, nullptr) << "the tip of the medal at " << x;
        const IntRect tipRect = ScreenRect(*tip);
        // The tip's middle is its left edge plus half its width, rounded down. For example, x 100
        // and width 81 give 140, which must equal the medal's middle exactly.
        EXPECT_EQ(tipRect.mX + tipRect.mWidth / 2, x) << "its pointer in its middle points at its medal at " << x;
        EXPECT_FALSE(Overlap(tipRect, ScreenRect(*heading))) << "the tip of the medal at " << x << "," << y
                                                             << " covers the heading";
        // Its rows stand one under the other: none wraps onto the next.
        for (const char* row : {"tip-silver-line", "tip-gold-line"}) {
            const DynamicWidget* text = medals->FindScriptObject(row);
            ASSERT_NE(text, nullptr) << row;
            EXPECT_LT(text->mHeight, 2 * smallLine) << row << " of the medal at " << x << " takes two lines";
        }
        // Each tip is checked against every other medal, skipping the one it points at, so the
        // loops make sixteen times fifteen overlap checks.
        for (const ButtonWidget* other : buttons) {
            EXPECT_TRUE(other == medal || !Overlap(tipRect, ScreenRect(*other)))
                << "the tip of the medal at " << x << "," << y << " covers the one at " << other->mX << ","
                << other->mY;
        }
    }
}

TEST_F(GameScreensTest, AMedalsTipTellsAMedalWonInGreenAndOneNotWonInThePanelsColour)
{
    constexpr uint32_t kWon = 0x2E9D3E;
    constexpr uint32_t kPanelText = 0x3B2A1F;
    // The stats are written before the medals screen is opened, so the screen is built from them.
    gCurrentProfileState->stats["acres"] = ProfileStat{40, 1, false};
    gCurrentProfileState->stats["cleanups"] = ProfileStat{5, 0, false};
    gCurrentProfileState->stats["village_green"] = ProfileStat{2, 2, false};
    AchievementMenu* medals = OpenMedals();
    ASSERT_NE(medals, nullptr);
    struct Case {
        const char* medal;
        bool won;
    };
    // Counted and told in words; won, on the way, and never begun.
    const Case cases[] = {{"acres", true},          {"cleanups", false},      {"teardowns", false},
                          {"village_green", true}, {"maypole_green", false}};
    for (const Case& c : cases) {
        ButtonWidget* medal = medals->FindBoundButton(c.medal);
        ASSERT_NE(medal, nullptr) << c.medal;
        ASSERT_NE(PointAt(*medals, *medal), nullptr) << c.medal;
        const DynamicWidget* status = medals->FindScriptObject("tip-status-line");
        ASSERT_NE(status, nullptr) << c.medal;
        const Frame frame = CaptureFrame(mBot->App());
        ASSERT_FALSE(frame.pixels.empty());
        // The status line must show its expected colour on more than 20 pixels and the other
        // colour on none. The frame is captured right after pointing, so it shows this medal's
        // tip.
        EXPECT_GT(PixelsNear(frame, *status, c.won ? kWon : kPanelText), 20) << c.medal;
        EXPECT_EQ(PixelsNear(frame, *status, c.won ? kPanelText : kWon), 0) << c.medal;
    }
}

} // namespace
} // namespace testing_support
