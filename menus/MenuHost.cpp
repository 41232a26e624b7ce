/*
 * Holds the menu host the framework calls: the installed one, or else a built-in host that keeps a
 * menu stack and does nothing for every other request.
 */
#include "menus/MenuHost.h"

#include <utility>

#include "menus/Menu.h"
#include "menus/MenuStack.h"

namespace {

// Keeps the menu list of an application without a menu layer of its own.
class PlainMenuHost : public MenuHost {
public:
    MenuStack& GetMenuStack() override { return mMenus; }
    void HandleDeveloperCode(const std::string&) override {}
    Menu* CreateScreenTransition(Menu* menu) override { return menu; }
    ButtonWidget* CreateButton(int, ButtonListener*, const std::string&) override { return nullptr; }
    void ShowSplash() override {}
    void EnterGame() override {}
    void ShowMainMenu() override {}
    void StopAllLoopedSounds() override {}

private:
    MenuStack mMenus;
};

PlainMenuHost gPlainHost;
MenuHost* gInstalledHost = nullptr;

} // namespace

MenuHost* SetMenuHost(MenuHost* host)
{
    // Returns the host installed before, so a caller can put it back; installing null brings back
    // the built-in host.
    return std::exchange(gInstalledHost, host);
}

MenuHost& GetMenuHost()
{
    return gInstalledHost ? *gInstalledHost : gPlainHost;
}
