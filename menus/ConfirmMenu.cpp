/*
 * Confirmation dialogs built on DialogMenu. The base constructor sets the four script variables
 * and then starts the "confirm_menu" script. The "ok" action goes to the virtual Confirm, and
 * other actions go to DialogMenu. Subclasses replace Confirm to end the program or return to the
 * main menu.
 */
#include "menus/ConfirmMenu.h"

#include "app/ZanduAppBase.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"
#include "resources/Localization.h"

ConfirmMenu::ConfirmMenu(const std::string& title, const std::string& text, const std::string& okKey,
                         const std::string& cancelKey, Widget* screenBelow)
    : DialogMenu(screenBelow)
{
    // The variables are set before the script starts, so it can read them.
    SetVariable("title", title);
    SetVariable("text", text);
    SetVariable("ok-text", okKey);
    SetVariable("cancel-text", cancelKey);
    StartScriptByName("confirm_menu");
}

void ConfirmMenu::DoAction(const std::string& action, const std::string& parameter, ObjectHandle object)
{
    if (action == "ok")
        Confirm();
    else
        DialogMenu::DoAction(action, parameter, object);
}

void ConfirmMenu::Confirm()
{
    Close();
}

ConfirmQuitMenu::ConfirmQuitMenu()
    : ConfirmMenu(LookupString("quit_title"), LookupString("quit_text"), "quit_confirm", "quit_cancel", nullptr)
{
}

void ConfirmQuitMenu::Confirm()
{
    // Only asks the app to shut down, when there is one; this dialog is not closed here.
    if (gAppBase != nullptr)
        gAppBase->Shutdown();
}

ConfirmMainMenu::ConfirmMainMenu(Widget* screenBelow, const std::string& keyPrefix)
    : ConfirmMenu(LookupString(keyPrefix + "_title"), LookupString(keyPrefix + "_text"), keyPrefix + "_confirm",
                  keyPrefix + "_cancel", screenBelow)
{
}

void ConfirmMainMenu::Confirm()
{
    // Sounds stop and every open menu is marked before ShowMainMenu runs. Marked menus close only
    // when an app exists. The base Confirm then closes this dialog with its fade-out.
    MenuHost& host = GetMenuHost();
    host.StopAllLoopedSounds();
    host.GetMenuStack().MarkAllForClose();
    host.ShowMainMenu();
    if (gAppBase != nullptr)
        host.GetMenuStack().CloseMarked(*gAppBase);
    ConfirmMenu::Confirm();
}
