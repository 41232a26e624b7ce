// The menu base and the list of open menus: focus, pausing, the mouse block,
// typed codes, modal layers, transitions and removal.
#include "menus/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menus/MenuTestApp.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

// A menu with no image and both flags false, which the first test shows covering the whole screen.
Menu* NewScreen()
{
    return new Menu(nullptr, false, false);
}

bool TakesMouse(const Menu& menu)
{
    return (menu.mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_MOUSE) == 0;
}

TEST_F(MenuTest, AScreenCoversTheScreenAndAPanelStandsCentredOverIt)
{
    Image* panel = DefineImage("panel", 600, 360);
    Menu* screen = Show(NewScreen());
    Menu* popup = Show(new Menu(panel, true, true));

    EXPECT_EQ(screen->mWidth, 1280);
    EXPECT_EQ(screen->mHeight, 720);
    // The panel is centred: (1280 - 600) / 2 = 340 and (720 - 360) / 2 = 180. It gets z-order and
    // priority 2 and becomes the widget manager's last child.
    EXPECT_EQ(popup->mX, 340);
    EXPECT_EQ(popup->mY, 180);
    EXPECT_EQ(popup->mZOrder, 2);
    EXPECT_EQ(popup->mPriority, 2);
    EXPECT_EQ(mApp.mWidgetManager->mChildren.back(), popup);
}

TEST_F(MenuTest, EightTypedCharactersGoToTheDeveloperCodesEachTime)
{
    Show(NewScreen());
    // Seven characters send no code. From then on each character sends the last eight typed: 'h'
    // gives "abcdefgh" and 'i' gives "bcdefghi".
    for (char c : std::string("abcdefg"))
        mApp.mWidgetManager->OnCharInput(c);
    EXPECT_TRUE(mApp.mRequests.empty()) << "seven characters are no code";

    mApp.mWidgetManager->OnCharInput('h');
    mApp.mWidgetManager->OnCharInput('i');
    EXPECT_EQ(mApp.mRequests, (std::vector<std::string>{"code abcdefgh", "code bcdefghi"}));
}

TEST_F(MenuTest, TheNewestMenuTakesTheFocusAndTheOneBelowPausesUntilItGoes)
{
    Menu* first = Show(NewScreen());
    Menu* second = Show(NewScreen());

    // The list runs oldest first. The newest menu is active and focused, and the one below is
    // paused with WIDGETFLAGS_MOUSE blocked.
    EXPECT_EQ(OpenMenus(), (std::vector<Menu*>{first, second}));
    EXPECT_EQ(ActiveMenu(), second);
    EXPECT_TRUE(second->IsFocused());
    EXPECT_FALSE(second->IsPaused());
    EXPECT_TRUE(first->IsPaused());
    EXPECT_EQ(first->GetBlockedMouseBits(), WIDGETFLAGS_MOUSE);
    EXPECT_FALSE(TakesMouse(*first));

    // Once the top menu is gone after a step, the one below gets the focus, unpauses, takes the
    // mouse and becomes the base modal widget again.
    second->RemoveFromParent();
    mHost.Step();
    EXPECT_EQ(OpenMenus(), (std::vector<Menu*>{first}));
    EXPECT_EQ(ActiveMenu(), first);
    EXPECT_EQ(mApp.mWidgetManager->mFocusWidget, first);
    EXPECT_FALSE(first->IsPaused());
    EXPECT_EQ(first->GetBlockedMouseBits(), 0);
    EXPECT_TRUE(TakesMouse(*first));
    EXPECT_EQ(mApp.mWidgetManager->mBaseModalWidget, first) << "the first screen is modal again";
}

TEST_F(MenuTest, APressOnAPausedMenuGivesItTheFocusAndLiftsItsMouseBlock)
{
    Menu* first = Show(NewScreen());
    Menu* second = Show(NewScreen());
    ASSERT_TRUE(first->IsPaused());

    // A press sent straight to the paused menu swaps the roles: it becomes active and the newer
    // menu is paused and blocked.
    first->MouseDown(5, 5, 1);

    EXPECT_EQ(ActiveMenu(), first);
    EXPECT_FALSE(first->IsPaused());
    EXPECT_TRUE(TakesMouse(*first));
    EXPECT_TRUE(second->IsPaused());
    EXPECT_FALSE(TakesMouse(*second));
}

TEST_F(MenuTest, PausedScriptsStandStill)
{
    // The script pauses for 2 time units and then defines done = 1. Three steps are enough only
    // when nothing holds the script back.
    mHost.LoadScripts(R"(<animation name="menu-ticks"><pause time="2"/><define done="1"/></animation>)");
    struct Case {
        const char* name;
        int pauseCount;
        bool unfocused;
        int64_t previewParent;
        bool runs;
    };
    // The application pause and losing the focus each stop the script. A set preview parent lets
    // an unfocused menu's script run anyway.
    const Case cases[] = {
        {"focused", 0, false, 0, true},
        {"application paused", 1, false, 0, false},
        {"unfocused", 0, true, 0, false},
        {"unfocused in a screen-saver preview", 0, true, 42, true},
    };
    for (const Case& c : cases) {
        auto* menu = new Menu(nullptr, false, false);
        menu->StartScriptByName("menu-ticks");
        Show(menu);
        if (c.unfocused)
            Show(NewScreen());
        mApp.mPauseCount = c.pauseCount;
        mApp.mPreviewParent = c.previewParent;
        mHost.Step(3);
        EXPECT_EQ(menu->GetVariable("done") == "1", c.runs) << c.name;
        // Resets the shared pause and preview values and clears the menus, so no case carries
        // state into the next.
        mApp.mPauseCount = 0;
        mApp.mPreviewParent = 0;
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

TEST_F(MenuTest, ModalMenusGetAModalLayerAndOthersNone)
{
    // A modal menu adds exactly one modal layer and a non-modal menu adds none. Either way,
    // removing it and stepping leaves no layers.
    for (bool modal : {true, false}) {
        Menu* menu = NewScreen();
        menu->mModal = modal;
        Show(menu);
        EXPECT_EQ(mApp.mWidgetManager->mModalLayers.size(), modal ? 1u : 0u) << modal;
        menu->RemoveFromParent();
        mHost.Step();
        EXPECT_TRUE(mApp.mWidgetManager->mModalLayers.empty());
    }
}

TEST_F(MenuTest, AMenuWithTheTransitionFlagIsShownInsideItsTransition)
{
    Menu* wrapper = nullptr;
    // CreateScreenTransition calls this hook for a menu with mTransition set. The wrapper it
    // returns becomes the dialog, and the menu becomes the wrapper's child.
    mApp.mWrap = [&wrapper](Menu* menu) {
        wrapper = NewScreen();
        wrapper->AddChild(menu);
        return wrapper;
    };
    Menu* menu = NewScreen();
    menu->mTransition = true;
    Show(menu);

    ASSERT_NE(wrapper, nullptr);
    EXPECT_TRUE(IsDialog(wrapper));
    EXPECT_FALSE(IsDialog(menu));
    EXPECT_EQ(menu->mParent, wrapper);
}

// A screen whose button closes it: the close comes from inside the
// screen's own code, which goes on using the screen after asking.
class SelfClosingScreen : public Menu {
public:
    SelfClosingScreen() : Menu(nullptr, false, false) {}
    // Ignores every action but "close". After RemoveFromParent it still writes mActions, so the
    // screen must outlive that call.
    void DoAction(const std::string& action, const std::string&, ObjectHandle) override
    {
        if (action != "close")
            return;
        RemoveFromParent();
        mActions.push_back(action);
    }
    std::vector<std::string> mActions;
};

TEST_F(MenuTest, AMenuClosedFromItsOwnButtonGoesOnlyAfterTheUpdate)
{
    auto* screen = Show(new SelfClosingScreen());
    ScriptBinding binding;
    binding.mName = "close";
    binding.mKind = BindingKind::Action;
    binding.mTarget = "close";
    // The button's script binding runs the action "close" on the screen when clicked.
    ButtonWidget& button = mHost.AddScriptButton(*screen, binding, 100, 100, 80, 40);
    const Handle<Widget> handle = screen->GetHandle();

    // After the click the screen is still alive with its action recorded, but it is already out of
    // the dialogs and the open list. Deletion waits for the next step.
    mHost.Click(button.mId);
    ASSERT_TRUE(IsAlive(handle)) << "deleted inside its own call";
    EXPECT_EQ(screen->mActions, std::vector<std::string>{"close"});
    EXPECT_FALSE(IsDialog(screen));
    EXPECT_TRUE(OpenMenus().empty());

    mHost.Step();
    EXPECT_FALSE(IsAlive(handle));
}

TEST_F(MenuTest, AMenuThatIsNoDialogLeavesItsContainer)
{
    Menu* screen = Show(NewScreen());
    Menu* inner = NewScreen();
    // The inner menu is a child of the screen, not a dialog. RemoveFromParent detaches it at once,
    // and it is deleted on the step.
    screen->AddChild(inner);
    const Handle<Widget> handle = inner->GetHandle();

    inner->RemoveFromParent();
    EXPECT_EQ(inner->mParent, nullptr);
    mHost.Step();
    EXPECT_FALSE(IsAlive(handle));
}

TEST_F(MenuTest, AMenuDeletedWhileShownLeavesTheListTheDialogsAndTheLayers)
{
    Menu* screen = Show(NewScreen());
    // Deleting a shown menu outright is expected to take it out of the list, the active slot, the
    // dialogs and the modal layers.
    delete screen;

    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_EQ(ActiveMenu(), nullptr);
    EXPECT_EQ(mApp.GetDialogCount(), 0);
    EXPECT_TRUE(mApp.mWidgetManager->mModalLayers.empty());
}

TEST_F(MenuTest, RemovingTheFocusedMenuFocusesTheOneAttachedLast)
{
    Menu* a = Show(NewScreen());
    Show(NewScreen());
    Menu* c = Show(NewScreen());
    // Focus is moved by hand to the oldest menu. When it goes, the focus falls to c, the last one
    // shown, not to b.
    mApp.mWidgetManager->SetFocusWidget(a);
    ASSERT_EQ(ActiveMenu(), a);

    a->RemoveFromParent();
    EXPECT_EQ(ActiveMenu(), c);
    EXPECT_EQ(mApp.mWidgetManager->mFocusWidget, c);
}

TEST_F(MenuTest, ClosingTheMarkedMenusLeavesNoneOfThemActiveAndDeletesThemAfterTheUpdate)
{
    Menu* a = Show(NewScreen());
    Menu* b = Show(NewScreen());
    const Handle<Widget> handles[] = {a->GetHandle(), b->GetHandle()};
    // Marking empties the open list but leaves the active menu alone. CloseMarked then clears the
    // active menu, the dialogs and the marks, and the menus are deleted on the next step.
    mApp.mMenus.MarkAllForClose();
    EXPECT_TRUE(OpenMenus().empty());
    EXPECT_EQ(ActiveMenu(), b) << "marking does not move the focus";

    mApp.mMenus.CloseMarked(mApp);
    EXPECT_EQ(ActiveMenu(), nullptr);
    EXPECT_EQ(mApp.GetDialogCount(), 0);
    EXPECT_EQ(mApp.mMenus.GetMarkedCount(), 0);
    mHost.Step();
    for (const Handle<Widget>& handle : handles)
        EXPECT_FALSE(IsAlive(handle));
}

TEST_F(MenuTest, AMenuMarkedAndDeletedBeforeTheCloseIsSkipped)
{
    Menu* a = Show(NewScreen());
    Menu* b = Show(NewScreen());
    mApp.mMenus.MarkAllForClose();
    // a is marked and then removed and deleted before CloseMarked runs. CloseMarked passes over it
    // and still closes b.
    a->RemoveFromParent();
    mHost.Step();

    mApp.mMenus.CloseMarked(mApp);
    EXPECT_FALSE(IsDialog(b));
    EXPECT_EQ(mApp.GetDialogCount(), 0);
}

TEST_F(MenuTest, ANewScreenClosesThePopupsOverTheOldOneAndAPopupClosesNone)
{
    Image* panel = DefineImage("panel", 600, 360);
    Menu* level = Show(NewScreen());
    Menu* options = Show(new Menu(panel, true, true));
    Menu* question = Show(new Menu(panel, true, true));
    // Popups shown over a screen close nothing.
    EXPECT_EQ(OpenMenus(), (std::vector<Menu*>{level, options, question})) << "a popup closes none";

    // A new screen closes the popups above the old screen but keeps the old screen open and paused
    // under it. After a step, two dialogs remain.
    Menu* intro = Show(NewScreen());
    EXPECT_EQ(OpenMenus(), (std::vector<Menu*>{level, intro}));
    EXPECT_FALSE(IsDialog(options));
    EXPECT_FALSE(IsDialog(question));
    EXPECT_EQ(ActiveMenu(), intro);
    EXPECT_EQ(mApp.mWidgetManager->mBaseModalWidget, intro) << "the popups' modal layers went with them";
    EXPECT_TRUE(level->IsPaused());
    mHost.Step();
    EXPECT_EQ(mApp.GetDialogCount(), 2);
}

} // namespace
