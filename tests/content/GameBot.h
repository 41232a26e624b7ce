#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScreens.h"
#include "game/MyGameApp.h"
#include "game/data/LevelData.h"
#include "menus/MenuStack.h"
#include "tests/app/HeadlessApp.h"

class ButtonWidget;
class LevelIntroMenu;
class LevelScreens;
class Widget;

namespace testing_support {

class MountedContent;
class SlowedPak;

// The game's own application over the built content, headless, with the
// game's screens installed as the program installs them, played as a
// player plays it: it points and clicks where buttons are drawn and types
// keys, through the widget manager's input, and the fixed-step loop runs
// as fast as the machine allows. It knows no screen and no level: tests
// say what to click and what to wait for.
class GameBot {
public:
    // With a delay, the game's own threads are slowed on purpose, as on a
    // busy machine: the first file one of them opens (the loader's) waits
    // that long, and so does the first after each SlowBackgroundWork.
    explicit GameBot(std::chrono::milliseconds backgroundFileDelay = {});
    ~GameBot();
    GameBot(const GameBot&) = delete;
    GameBot& operator=(const GameBot&) = delete;

    // Starts the application up (no logo or splash) and its loading
    // thread; the title screen comes on the following steps.
    testing::AssertionResult Start();

    MyGameApp& App() { return *mApp; }
    // The next file the game's threads open (a level's preparation) waits
    // the delay the bot was made with.
    void SlowBackgroundWork();
    WidgetManager& Widgets();

    // One update step each, as the main loop runs them, without drawing.
    void Step(int steps = 1);
    // Steps until the condition holds, at most maxSteps; what is waited for
    // is named in the failure. Only while a thread of the game works in the
    // background (the loader, a level's route thread) does a step give it
    // time; such steps are not counted, but that wait is bounded in time.
    testing::AssertionResult StepUntil(const std::function<bool()>& condition, const std::string& what,
                                       int maxSteps = kDefaultMaxSteps);

    // The screen in front (the last menu added) when it is of that kind.
    template <typename Screen>
    Screen* Front() const
    {
        const std::vector<Menu*>& menus = mApp->GetMenuStack().GetMenus();
        return menus.empty() ? nullptr : dynamic_cast<Screen*>(menus.back());
    }
    // The open screen of that kind added last, wherever it stands.
    template <typename Screen>
    Screen* Open() const
    {
        Screen* found = nullptr;
        for (Menu* menu : mApp->GetMenuStack().GetMenus())
            if (auto* each = dynamic_cast<Screen*>(menu))
                found = each;
        return found;
    }
    // Steps until a screen of that kind is in front and has settled (its
    // transition over).
    template <typename Screen>
    Screen* WaitForFront(int maxSteps = kDefaultMaxSteps)
    {
        const testing::AssertionResult reached =
            StepUntil([this] { return Front<Screen>() != nullptr; }, "a screen in front", maxSteps);
        EXPECT_TRUE(reached);
        return reached ? Front<Screen>() : nullptr;
    }

    // The front-most button drawn on screen, visible, enabled and not
    // covered at its middle, whose label is the name or the text under that
    // key ("complete_next"), or that a script bound under the name (a menu's
    // "play", a toolbar's "build-popcorncart").
    ButtonWidget* FindButton(const std::string& name) const;
    // Waits until FindButton finds that button and its middle has stayed put
    // for a step, as a player waits for a button to show: a screen may keep
    // its buttons hidden while the game's threads get it ready, and slide
    // them in after.
    testing::AssertionResult WaitForButton(const std::string& name, int maxSteps = kDefaultMaxSteps);
    // Waits for that button as WaitForButton does, then clicks it.
    testing::AssertionResult ClickButton(const std::string& name, int maxSteps = kDefaultMaxSteps);
    // Whether a player can click the widget: it is drawn (it and every
    // container above it visible, on the screen's widget tree), enabled,
    // and nothing covers its middle. The widget is looked for among those
    // drawn before it is read, so one that has gone is never touched.
    bool IsClickable(const Widget& widget) const;
    // Waits until the widget can be clicked and has stopped moving, as a
    // player waits for a button to show: a screen may keep its buttons
    // hidden while it gets ready.
    testing::AssertionResult WaitUntilClickable(const Widget& widget, int maxSteps = kDefaultMaxSteps);
    // Clicks the middle of the widget once it can be clicked: at once when
    // it can, else once it shows and has stopped moving.
    testing::AssertionResult Click(Widget& widget, int maxSteps = kDefaultMaxSteps);
    // A click at a point of the screen: the pointer moves there, a step
    // passes, the left button goes down and up, a step passes.
    void ClickAt(int x, int y);
    // Each character as the keyboard gives it ("\r" for Return), then a step.
    void Type(const std::string& text);

    // Whether the point hits the widget or one of its children first.
    bool IsReachableAt(const Widget& widget, int x, int y) const;
    // The middle of the widget on screen.
    static void MiddleOf(const Widget& widget, int& x, int& y);
    // Whether the level's intro shows its play button as one a player can
    // click: its buttons stand hidden in their row while the level is
    // prepared.
    bool ShowsPlay(const LevelIntroMenu& intro) const;

    // Draws a frame and writes it as a PNG picture under the build folder,
    // to be looked at; the name without extension.
    testing::AssertionResult Shoot(const std::string& name);

    // What is on screen now, for failure messages: the menus, back to front.
    std::string DescribeScreens() const;

    static constexpr int kDefaultMaxSteps = 3000;
    static constexpr std::chrono::seconds kBackgroundWorkLimit{120};

private:
    bool IsBackgroundWorkRunning() const;
    void ClickMiddleOf(const Widget& widget);
    // Steps until find() gives a widget whose middle stayed put for a step.
    testing::AssertionResult WaitUntilSettled(const std::function<const Widget*()>& find, const std::string& what,
                                              int maxSteps);
    void GiveBackgroundWorkTime();

    std::unique_ptr<MountedContent> mContent;
    std::unique_ptr<SlowedPak> mSlowedPak;
    GameScreens mPreviousScreens;
    LevelScreens* mPreviousLevelScreens = nullptr;
    std::unique_ptr<Headless<MyGameApp>> mApp;
};

// A test with a game bot of its own, over user folders of its own and a
// fake clock.
class GameBotTest : public HeadlessAppTest {
protected:
    void SetUp() override
    {
        mBot = std::make_unique<GameBot>();
        ASSERT_TRUE(mBot->Start());
    }
    void TearDown() override { mBot.reset(); }

    // The level with the most time on its clock: its figures are the
    // largest a level shows.
    static LevelRecord& LongestLevel()
    {
        return *std::max_element(gLevels.begin(), gLevels.end(),
                                 [](const LevelRecord& a, const LevelRecord& b) { return a.time < b.time; });
    }
    static int LongestLevelIndex() { return int(&LongestLevel() - gLevels.data()); }

    std::unique_ptr<GameBot> mBot;
};

} // namespace testing_support
