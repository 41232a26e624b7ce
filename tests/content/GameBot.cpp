/*
 * Drives the headless game for content tests. The constructor mounts the built content, saves the
 * game's screen tables and builds a windowed application that skips its intro; the destructor
 * shuts it down and puts the tables back. Start must succeed before anything steps the app.
 * StepUntil repeats Step until a condition holds, counting only steps taken while no loader or
 * level preparation runs. Clicks go through WaitUntilSettled, so a widget is pressed only once it
 * is clickable and its middle held still between two checks; Shoot writes the current frame as a
 * PNG.
 */
#include "tests/content/GameBot.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include "animation/Animator.h"
#include "game/LevelIntroMenu.h"
#include "game/menus/LevelScreens.h"
#include "game/menus/MenuScreens.h"
#include "graphics/D3DInterface.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "tests/content/BuiltContent.h"
#include "tests/content/ClickableWidgets.h"
#include "tests/content/Frame.h"
#include "tests/content/SlowedPak.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace testing_support {
namespace {

constexpr int kLeftButton = 1;

// Gives a readable type name for failure messages, falling back to the compiler's raw name when
// demangling fails; the buffer is freed in both cases.
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

// A widget's middle; the defaulted equality lets WaitUntilSettled compare two checks.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

} // namespace

// The slowed pack exists only for a positive delay, and whatever SetLevelScreens hands back when
// cleared is kept so the destructor can set it again.
GameBot::GameBot(std::chrono::milliseconds backgroundFileDelay)
    : mContent(std::make_unique<MountedContent>()),
      mSlowedPak(backgroundFileDelay.count() > 0 ? std::make_unique<SlowedPak>(backgroundFileDelay) : nullptr),
      mPreviousScreens(GetGameScreens()),
      mPreviousLevelScreens(SetLevelScreens(nullptr))
{
    InstallMenuScreens();
    mApp = std::make_unique<Headless<MyGameApp>>();
    mApp->mWindowed = true;
    mApp->mShowIntro = false;
}

GameBot::~GameBot()
{
    // The run ends before the application goes, as the program's does.
    mApp->Shutdown();
    // The images and fonts go while the renderer that made them is there.
    ImageTable().TakeAll();
    FreeAllFonts();
    mApp.reset();
    // The screen tables are restored only after the application is gone, so nothing of it still
    // uses the installed ones.
    GetGameScreens() = mPreviousScreens;
    SetLevelScreens(mPreviousLevelScreens);
}

testing::AssertionResult GameBot::Start()
{
    // An unmounted pack is reported as a failed assertion before Init runs, rather than letting
    // the application fail to load.
    if (!mContent->IsMounted())
        return testing::AssertionFailure() << "the built content's pack is not mounted";
    mApp->Init();
    if (!mApp->mRenderer)
        return testing::AssertionFailure() << "the application has no renderer";
    // The loading thread starts only once a renderer is known to exist.
    mApp->StartLoadingThread();
    return testing::AssertionSuccess();
}

void GameBot::SlowBackgroundWork()
{
    // Without a delay there is no slowed pack, and this does nothing.
    if (mSlowedPak)
        mSlowedPak->Arm();
}

WidgetManager& GameBot::Widgets()
{
    return *mApp->mWidgetManager;
}

bool GameBot::ShowsPlay(const LevelIntroMenu& intro) const
{
    const ButtonWidget* play = intro.FindBoundButton("play");
    return play != nullptr && IsClickable(*play);
}

void GameBot::Step(int steps)
{
    for (int step = 0; step < steps; ++step)
        mApp->StepOnce();
}

bool GameBot::IsBackgroundWorkRunning() const
{
    // Background work is either the loading thread or an open level intro whose preparation has
    // not finished.
    if (mApp->mLoadingThreadRunning)
        return true;
    const LevelIntroMenu* intro = Open<LevelIntroMenu>();
    return intro != nullptr && !intro->GetPreparation().IsDone();
}

void GameBot::GiveBackgroundWorkTime()
{
    // This thread keeps the render device between steps; a loader asking
    // for it gets it now.
    if (mApp->mRenderer)
        mApp->mRenderer->HandOverDeviceIfAsked();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

testing::AssertionResult GameBot::StepUntil(const std::function<bool()>& condition, const std::string& what,
                                            int maxSteps)
{
    // A loader or route thread takes the time it takes on a busy machine:
    // the steps that wait for it are not counted, but the wait has an end.
    const auto backgroundDeadline = std::chrono::steady_clock::now() + kBackgroundWorkLimit;
    // Only steps taken while no background work runs count toward maxSteps. With maxSteps 100 and
    // 30 steps spent while loading, up to 130 steps run in all, provided the loading ends before
    // kBackgroundWorkLimit.
    for (int counted = 0; counted < maxSteps;) {
        if (condition())
            return testing::AssertionSuccess();
        if (!IsBackgroundWorkRunning())
            ++counted;
        else if (std::chrono::steady_clock::now() < backgroundDeadline)
            GiveBackgroundWorkTime();
        else
            return testing::AssertionFailure() << "the game's background work did not end within "
                                               << kBackgroundWorkLimit.count() << " s while waiting for " << what
                                               << "; on screen: " << DescribeScreens();
        Step();
    }
    // The loop steps after its last check, so the effect of that final step is checked here once
    // more.
    if (condition())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "gave up after " << maxSteps << " steps waiting for " << what
                                       << "; on screen: " << DescribeScreens();
}

std::string GameBot::DescribeScreens() const
{
    std::string screens;
    // Names every menu in the stack, comma separated, for failure messages; an empty stack reads
    // "no screen".
    for (const Menu* menu : mApp->GetMenuStack().GetMenus())
        screens += (screens.empty() ? "" : ", ") + TypeName(typeid(*menu));
    return screens.empty() ? "no screen" : screens;
}

void GameBot::MiddleOf(const Widget& widget, int& x, int& y)
{
    testing_support::MiddleOf(widget, x, y);
}

bool GameBot::IsReachableAt(const Widget& widget, int x, int y) const
{
    return testing_support::IsReachableAt(*mApp->mWidgetManager, mApp->mWidth, mApp->mHeight, widget, x, y);
}

bool GameBot::IsClickable(const Widget& widget) const
{
    return testing_support::IsClickable(*mApp->mWidgetManager, mApp->mWidth, mApp->mHeight, widget);
}

ButtonWidget* GameBot::FindButton(const std::string& name) const
{
    std::vector<Widget*> drawn;
    CollectDrawn(*mApp->mWidgetManager, drawn);
    auto isDrawn = [&drawn](const Widget* widget) {
        return std::find(drawn.begin(), drawn.end(), widget) != drawn.end();
    };
    auto isClickable = [this](const Widget& widget) {
        return IsUncoveredAndEnabled(*mApp->mWidgetManager, mApp->mWidth, mApp->mHeight, widget);
    };
    // A label matches either the name itself or its localized text; a name with no string entry is
    // compared only as itself, and an empty label never matches.
    const std::string localized = StringTable().Find(name).value_or(name);
    auto isLabelled = [&name, &localized](const ButtonWidget* button) {
        return !button->mLabel.empty() && (button->mLabel == name || button->mLabel == localized);
    };
    // Walks from the last collected widget to the first, returning the first match.
    for (auto widget = drawn.rbegin(); widget != drawn.rend(); ++widget) {
        if (auto* button = dynamic_cast<ButtonWidget*>(*widget); button != nullptr && isLabelled(button) &&
                                                                  isClickable(*button))
            return button;
        // A script's bound button counts only if it is also among the drawn widgets and clickable.
        if (auto* script = dynamic_cast<Animator*>(*widget)) {
            ButtonWidget* bound = script->FindBoundButton(name);
            if (bound != nullptr && isDrawn(bound) && isClickable(*bound))
                return bound;
        }
    }
    return nullptr;
}

testing::AssertionResult GameBot::WaitUntilSettled(const std::function<const Widget*()>& find,
                                                   const std::string& what, int maxSteps)
{
    // A widget still sliding in is clicked once it stands still.
    Point last{-1, -1};
    // Settled means found and at the same middle as on the previous check. Since last starts at
    // (-1, -1), a widget at (640, 360) on two checks in a row settles on the second.
    auto settled = [&find, &last] {
        const Widget* widget = find();
        if (widget == nullptr)
            return false;
        Point now;
        MiddleOf(*widget, now.x, now.y);
        const bool still = now == last;
        last = now;
        return still;
    };
    return StepUntil(settled, what, maxSteps);
}

testing::AssertionResult GameBot::WaitForButton(const std::string& name, int maxSteps)
{
    return WaitUntilSettled([this, &name] { return FindButton(name); }, "the button \"" + name + "\"", maxSteps);
}

testing::AssertionResult GameBot::ClickButton(const std::string& name, int maxSteps)
{
    if (testing::AssertionResult shown = WaitForButton(name, maxSteps); !shown)
        return shown;
    // Nothing has stepped since WaitForButton succeeded, so the button is found again here.
    ClickMiddleOf(*FindButton(name));
    return testing::AssertionSuccess();
}

testing::AssertionResult GameBot::WaitUntilClickable(const Widget& widget, int maxSteps)
{
    const std::string what = "a " + TypeName(typeid(widget)) + " to show, enabled and uncovered";
    // The widget counts as found only while it is clickable, so it must be clickable and still on
    // two checks in a row.
    return WaitUntilSettled([this, &widget] { return IsClickable(widget) ? &widget : nullptr; }, what, maxSteps);
}

testing::AssertionResult GameBot::Click(Widget& widget, int maxSteps)
{
    // One that can be clicked now is clicked now: the steps a test takes
    // stay the same however busy the machine is.
    if (!IsClickable(widget)) {
        const testing::AssertionResult clickable = WaitUntilClickable(widget, maxSteps);
        if (!clickable)
            return clickable;
    }
    ClickMiddleOf(widget);
    return testing::AssertionSuccess();
}

void GameBot::ClickMiddleOf(const Widget& widget)
{
    int x = 0;
    int y = 0;
    MiddleOf(widget, x, y);
    ClickAt(x, y);
}

void GameBot::ClickAt(int x, int y)
{
    WidgetManager& widgets = Widgets();
    // The pointer moves and an update runs before the press, so hover state is current; press and
    // release follow with no step between, and the last step lets the click take effect.
    widgets.OnMouseMove(x, y);
    Step();
    widgets.OnMouseDown(x, y, kLeftButton);
    widgets.OnMouseUp(x, y, kLeftButton);
    Step();
}

void GameBot::Type(const std::string& text)
{
    // Every character goes in before a single update runs.
    for (char c : text)
        Widgets().OnCharInput(c);
    Step();
}

testing::AssertionResult GameBot::Shoot(const std::string& name)
{
    const Frame frame = CaptureFrame(*mApp);
    // Empty pixels mean the draw buffer could not be read, and nothing is written.
    if (frame.pixels.empty())
        return testing::AssertionFailure() << "the draw buffer could not be read for " << name;
    if (!WriteFramePNG(ContentShotPath(name + ".png"), frame))
        return testing::AssertionFailure() << "the picture " << name << " could not be written";
    return testing::AssertionSuccess();
}

} // namespace testing_support
