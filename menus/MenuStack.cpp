#include "menus/MenuStack.h"

#include <algorithm>
#include <utility>

#include "app/ZanduAppBase.h"
#include "menus/Menu.h"
#include "widgets/WidgetManager.h"

namespace {

void CloseAtOnce(ZanduAppBase& application, Widget& menu)
{
    if (application.KillDialog(menu.mId))
        return;
    // At once, as the dialog would have gone: no outro of a popup.
    menu.Widget::RemoveFromParent();
}

} // namespace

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
        if (Widget* menu = marked.Get())
            CloseAtOnce(application, *menu);
    }
}

void MenuStack::CloseRaised(ZanduAppBase& application)
{
    // A closing menu leaves the list and may hand the focus on: the raised
    // ones are picked out first, and each is looked for again as its turn comes.
    std::vector<Handle<Widget>> raised;
    for (Menu* menu : mMenus) {
        if (menu->IsRaised())
            raised.push_back(menu->GetHandle());
    }
    for (const Handle<Widget>& each : raised) {
        if (Widget* menu = each.Get())
            CloseAtOnce(application, *menu);
    }
}

Menu* MenuStack::GetActive() const
{
    return dynamic_cast<Menu*>(mActiveMenu.Get());
}
