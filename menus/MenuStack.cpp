#include "menus/MenuStack.h"

#include <algorithm>
#include <utility>

#include "app/ZanduAppBase.h"
#include "menus/Menu.h"
#include "widgets/WidgetManager.h"

void MenuStack::Add(Menu* menu)
{
    mMenus.push_back(menu);
}

void MenuStack::Remove(Menu* menu, WidgetManager* manager)
{
    const bool wasActive = GetActive() == menu;
    if (wasActive)
        mActiveMenu = {};
    const auto listed = std::find(mMenus.begin(), mMenus.end(), menu);
    if (listed == mMenus.end())
        return;
    mMenus.erase(listed);
    if (wasActive && !mMenus.empty() && manager != nullptr)
        manager->SetFocusWidget(mMenus.back());
}

void MenuStack::SetActive(Menu* menu)
{
    if (Menu* previous = GetActive())
        previous->SetFocused(false);
    mActiveMenu = menu ? menu->GetHandle() : Handle<Widget>();
    if (menu != nullptr)
        menu->SetFocused(true);
}

void MenuStack::MarkAllForClose()
{
    for (Menu* menu : std::exchange(mMenus, {}))
        mClosingMenus.push_back(menu->GetHandle());
}

void MenuStack::CloseMarked(ZanduAppBase& application)
{
    // Closing one menu may mark or close others: work on what is marked now.
    for (const Handle<Widget>& marked : std::exchange(mClosingMenus, {})) {
        Widget* menu = marked.Get();
        if (menu == nullptr || application.KillDialog(menu->mId))
            continue;
        // At once, as the dialog would have gone: no outro of a popup.
        menu->Widget::RemoveFromParent();
    }
}

Menu* MenuStack::GetActive() const
{
    return dynamic_cast<Menu*>(mActiveMenu.Get());
}
