#pragma once

#include <string>

class ButtonListener;
class ButtonWidget;
class Menu;
class MenuStack;

// What the menus and screens ask of the application layer above them: the
// list of open menus, the developer codes, the application's own buttons
// and transitions, the start-up sequence, the way into the game and back
// to its main menu. The application installs itself; without one, menus use
// a plain host that keeps the menu list and does nothing else.
class MenuHost {
public:
    virtual MenuStack& GetMenuStack() = 0;
    virtual void HandleDeveloperCode(const std::string& code) = 0;
    // The menu as AddMenu shows it when its transition flag is set.
    virtual Menu* CreateScreenTransition(Menu* menu) = 0;
    // Null when the application has no button style of its own.
    virtual ButtonWidget* CreateButton(int id, ButtonListener* listener, const std::string& label) = 0;
    // The next screen of the start-up sequence (logo, splashes, title).
    virtual void ShowSplash() = 0;
    // The player leaves the title screen.
    virtual void EnterGame() = 0;
    // The game board shows its main menu; nothing without a board.
    virtual void ShowMainMenu() = 0;
    virtual void StopAllLoopedSounds() = 0;

protected:
    ~MenuHost() = default;
};

// Installs the host (or, with null, the plain one); returns the one
// installed before, null when that was the plain one.
MenuHost* SetMenuHost(MenuHost* host);
MenuHost& GetMenuHost();
