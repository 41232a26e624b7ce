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
#include "tests/content/Frame.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace testing_support {
namespace {

constexpr int kLeftButton = 1;

// The widgets drawn, in draw order: the hidden ones and all below them are
// left out.
void CollectDrawn(const WidgetContainer& container, std::vector<Widget*>& drawn)
{
    for (Widget* child : container.mChildren) {
        if (!child->mVisible)
            continue;
        drawn.push_back(child);
        CollectDrawn(*child, drawn);
    }
}

std::string TypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

} // namespace

GameBot::GameBot()
    : mContent(std::make_unique<MountedContent>()),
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
    GetGameScreens() = mPreviousScreens;
    SetLevelScreens(mPreviousLevelScreens);
}

testing::AssertionResult GameBot::Start()
{
    if (!mContent->IsMounted())
        return testing::AssertionFailure() << "the built content's pack is not mounted";
    mApp->Init();
    if (!mApp->mRenderer)
        return testing::AssertionFailure() << "the application has no renderer";
    mApp->StartLoadingThread();
    return testing::AssertionSuccess();
}

WidgetManager& GameBot::Widgets()
{
    return *mApp->mWidgetManager;
}

bool GameBot::ShowsPlay(const LevelIntroMenu& intro)
{
    const ButtonWidget* play = intro.FindBoundButton("play");
    return play != nullptr && play->mVisible;
}

void GameBot::Step(int steps)
{
    for (int step = 0; step < steps; ++step)
        mApp->StepOnce();
}

bool GameBot::IsBackgroundWorkRunning() const
{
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
    if (condition())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "gave up after " << maxSteps << " steps waiting for " << what
                                       << "; on screen: " << DescribeScreens();
}

std::string GameBot::DescribeScreens() const
{
    std::string screens;
    for (const Menu* menu : mApp->GetMenuStack().GetMenus())
        screens += (screens.empty() ? "" : ", ") + TypeName(typeid(*menu));
    return screens.empty() ? "no screen" : screens;
}

void GameBot::MiddleOf(const Widget& widget, int& x, int& y)
{
    const FloatPoint middle = widget.LocalToAbsolute(widget.mWidth * 0.5f, widget.mHeight * 0.5f);
    x = static_cast<int>(middle.mX);
    y = static_cast<int>(middle.mY);
}

bool GameBot::IsReachableAt(const Widget& widget, int x, int y) const
{
    if (x < 0 || y < 0 || x >= mApp->mWidth || y >= mApp->mHeight)
        return false;
    float localX = 0;
    float localY = 0;
    Widget* hit = mApp->mWidgetManager->FindWidgetAt(static_cast<float>(x), static_cast<float>(y), &localX, &localY);
    return hit != nullptr && hit->IsWithin(widget);
}

ButtonWidget* GameBot::FindButton(const std::string& name) const
{
    std::vector<Widget*> drawn;
    CollectDrawn(*mApp->mWidgetManager, drawn);
    auto isDrawn = [&drawn](const Widget* widget) {
        return std::find(drawn.begin(), drawn.end(), widget) != drawn.end();
    };
    auto isClickable = [this](const ButtonWidget* button) {
        int x = 0;
        int y = 0;
        MiddleOf(*button, x, y);
        return !button->mDisabled && IsReachableAt(*button, x, y);
    };
    const std::string localized = StringTable().Find(name).value_or(name);
    auto isLabelled = [&name, &localized](const ButtonWidget* button) {
        return !button->mLabel.empty() && (button->mLabel == name || button->mLabel == localized);
    };
    for (auto widget = drawn.rbegin(); widget != drawn.rend(); ++widget) {
        if (auto* button = dynamic_cast<ButtonWidget*>(*widget); button != nullptr && isLabelled(button) &&
                                                                  isClickable(button))
            return button;
        if (auto* script = dynamic_cast<Animator*>(*widget)) {
            ButtonWidget* bound = script->FindBoundButton(name);
            if (bound != nullptr && isDrawn(bound) && isClickable(bound))
                return bound;
        }
    }
    return nullptr;
}

testing::AssertionResult GameBot::ClickButton(const std::string& name, int maxSteps)
{
    // A button still sliding in is clicked once it stands still.
    Point last{-1, -1};
    auto settled = [this, &name, &last] {
        const ButtonWidget* button = FindButton(name);
        if (button == nullptr)
            return false;
        Point now;
        MiddleOf(*button, now.x, now.y);
        const bool still = now == last;
        last = now;
        return still;
    };
    const testing::AssertionResult found = StepUntil(settled, "the button \"" + name + "\"", maxSteps);
    if (!found)
        return found;
    return Click(*FindButton(name));
}

testing::AssertionResult GameBot::Click(Widget& widget)
{
    int x = 0;
    int y = 0;
    MiddleOf(widget, x, y);
    if (!IsReachableAt(widget, x, y))
        return testing::AssertionFailure() << "a " << TypeName(typeid(widget)) << " at (" << x << ", "
                                           << y << ") cannot be clicked: something covers it or it is off screen; "
                                           << "on screen: " << DescribeScreens();
    ClickAt(x, y);
    return testing::AssertionSuccess();
}

void GameBot::ClickAt(int x, int y)
{
    WidgetManager& widgets = Widgets();
    widgets.OnMouseMove(x, y);
    Step();
    widgets.OnMouseDown(x, y, kLeftButton);
    widgets.OnMouseUp(x, y, kLeftButton);
    Step();
}

void GameBot::Type(const std::string& text)
{
    for (char c : text)
        Widgets().OnCharInput(c);
    Step();
}

testing::AssertionResult GameBot::Shoot(const std::string& name)
{
    const Frame frame = CaptureFrame(*mApp);
    if (frame.pixels.empty())
        return testing::AssertionFailure() << "the draw buffer could not be read for " << name;
    if (!WriteFramePNG(ContentShotPath(name + ".png"), frame))
        return testing::AssertionFailure() << "the picture " << name << " could not be written";
    return testing::AssertionSuccess();
}

} // namespace testing_support
