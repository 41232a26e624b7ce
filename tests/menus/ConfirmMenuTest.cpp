// Confirmations: what their script is told, what each action does, and the
// ready-made quit and back-to-the-main-menu questions.
#include "menus/ConfirmMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/Localization.h"
#include "tests/menus/MenuTestApp.h"

namespace {

// Gives each test the 600 x 360 "Dialog" image and three scripts: empty popup intro and outro, and
// a persistent "confirm_menu" that the shown menu is expected to run.
class ConfirmMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        DefineImage("Dialog", 600, 360);
        mHost.LoadScripts(R"(
            <animation name="popup_intro"/><animation name="popup_outro"/>
            <animation name="confirm_menu"><persist/></animation>)");
    }
};

// Sets mConfirmed and then runs the base Confirm, so a test sees both that Confirm was reached and
// what the base class did.
class RecordingConfirm : public ConfirmMenu {
public:
    RecordingConfirm() : ConfirmMenu("Sure?", "Really sure?", "yes_key", "no_key", nullptr) {}
    void Confirm() override
    {
        mConfirmed = true;
        ConfirmMenu::Confirm();
    }
    bool mConfirmed = false;
};

TEST_F(ConfirmMenuTest, TheScriptIsGivenTheTextsAndTheButtonKeys)
{
    auto* confirm = Show(new RecordingConfirm());
    EXPECT_EQ(confirm->GetVariable("title"), "Sure?");
    EXPECT_EQ(confirm->GetVariable("text"), "Really sure?");
    // The button texts are the keys exactly as given to the constructor; the script gets them
    // unchanged.
    EXPECT_EQ(confirm->GetVariable("ok-text"), "yes_key");
    EXPECT_EQ(confirm->GetVariable("cancel-text"), "no_key");
    ASSERT_NE(confirm->GetCurrentScript(), nullptr);
    EXPECT_EQ(confirm->GetCurrentScript()->mName, "confirm_menu");
}

TEST_F(ConfirmMenuTest, OkConfirmsAndClosesCloseClosesAndOtherActionsDoNothing)
{
    struct Case {
        const char* action;
        bool confirmed;
        bool closed;
    };
    // Only "ok" confirms. "ok" and "close" both close the menu, and "cancel" and an empty action
    // leave it open.
    const Case cases[] = {{"ok", true, true}, {"close", false, true}, {"cancel", false, false}, {"", false, false}};
    for (const Case& c : cases) {
        auto* confirm = Show(new RecordingConfirm());
        confirm->DoAction(c.action, "", {});
        EXPECT_EQ(confirm->mConfirmed, c.confirmed) << c.action;
        EXPECT_EQ(!IsDialog(confirm), c.closed) << c.action;
        // Clears whatever is still open and steps once, so deferred deletes finish before the next
        // case shows its menu.
        mApp.KillAllDialogs();
        mHost.Step();
    }
}

TEST_F(ConfirmMenuTest, ConfirmingTheQuestionToQuitEndsTheProgram)
{
    // Only the title key is given text. The title variable shows the looked-up "Quit?", while the
    // button variables hold the keys "quit_confirm" and "quit_cancel".
    StringTable().Set("quit_title", "Quit?");
    auto* quit = Show(new ConfirmQuitMenu());
    EXPECT_EQ(quit->GetVariable("title"), "Quit?");
    EXPECT_EQ(quit->GetVariable("ok-text"), "quit_confirm");
    EXPECT_EQ(quit->GetVariable("cancel-text"), "quit_cancel");

    quit->DoAction("ok", "", {});
    EXPECT_TRUE(mApp.mShutdown);
}

TEST_F(ConfirmMenuTest, GoingBackToTheMainMenuLeavesTheMainMenuAloneOpen)
{
    StringTable().Set("leave_title", "Leave the level?");
    Menu* mainMenu = nullptr;
    // ShowMainMenu calls this hook. It opens a fresh screen and records it, so the test can tell
    // it apart from the screens opened before.
    mApp.mMainMenu = [this, &mainMenu] { mainMenu = Show(new Menu(nullptr, false, false)); };
    Show(new Menu(nullptr, false, false));
    Menu* level = Show(new Menu(nullptr, false, false));
    // The "leave" key prefix gives the keys "leave_title", "leave_confirm" and "leave_cancel".
    auto* confirm = Show(new ConfirmMainMenu(level, "leave"));
    EXPECT_EQ(confirm->GetVariable("title"), "Leave the level?");
    EXPECT_EQ(confirm->GetVariable("ok-text"), "leave_confirm");
    EXPECT_EQ(confirm->GetVariable("cancel-text"), "leave_cancel");

    confirm->DoAction("ok", "", {});
    // One step lets the closed menus go. Afterwards only the hook's screen is left open and
    // active, and the loops are stopped before the main menu is asked for.
    mHost.Step();

    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(OpenMenus(), std::vector<Menu*>{mainMenu});
    EXPECT_EQ(mApp.GetDialogCount(), 1);
    EXPECT_EQ(ActiveMenu(), mainMenu);
    EXPECT_EQ(mApp.mRequests, (std::vector<std::string>{"stop loops", "main menu"}));
}

} // namespace
