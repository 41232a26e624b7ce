#pragma once

#include <vector>

#include "app/ObjectRegistry.h"

class Menu;
class Widget;
class WidgetManager;
class ZanduAppBase;

// The application's open menus in the order they were attached, the one
// that holds the keyboard focus, and the menus marked to be closed together.
// A menu is listed from its attachment to the widget manager until its
// detachment or until it is marked for closing. The marked menus and the
// focused one are held by checked handles: a menu deleted meanwhile is
// simply not there any more.
class MenuStack {
public:
    // Appends the menu (no check for duplicates).
    void Add(Menu* menu);
    // Takes the first entry of the menu out. When it was the focused menu,
    // no menu is focused any more and, when menus remain, the manager gives
    // the keyboard focus to the one attached last (whose focus handler makes
    // it the active menu). A menu not listed only stops being the focused one.
    void Remove(Menu* menu, WidgetManager* manager);
    // The previous focused menu is told it lost the focus, the new one (if
    // any) that it has it.
    void SetActive(Menu* menu);
    // Every listed menu, in order, joins the marked ones; the list is then
    // empty. The focused menu stays as it is.
    void MarkAllForClose();
    // Kills each marked menu that is still there as the application's
    // dialog (its deletion is deferred when inside an update), or takes it
    // out of its container when it is no dialog; then forgets them.
    void CloseMarked(ZanduAppBase& application);
    // Closes at once every listed raised menu: the popups and dialogs open
    // over the screens, which a new screen replaces. Screens stay.
    void CloseRaised(ZanduAppBase& application);

    Menu* GetActive() const;
    const std::vector<Menu*>& GetMenus() const { return mMenus; }
    int GetMarkedCount() const { return static_cast<int>(mClosingMenus.size()); }

private:
    std::vector<Menu*> mMenus;
    std::vector<Handle<Widget>> mClosingMenus;
    Handle<Widget> mActiveMenu;
};
