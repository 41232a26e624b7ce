/*
 * Builds the in-game base screen and keeps track of which worker order is current. Adding an
 * Action child makes its handle current, removing that same widget clears it, and cancelling asks
 * the current order to remove itself from its parent. A refused order's problems become numbered
 * notice animations, each with an icon chosen by the words in its problem key.
 */
#include "game/InteractiveMenu.h"

#include "app/GameApp.h"
#include "app/StringUtils.h"
#include "resources/AssetCatalogue.h"
#include "simulation/Action.h"

InteractiveMenu::InteractiveMenu() : Menu(nullptr, false, false)
{
    mTransition = true;
    SetPauseWhenUnfocused(true);
    // Without the app or its catalogue the menu still works, only without music.
    if (gGameApp == nullptr || gGameApp->GetAssetCatalogue() == nullptr)
        return;
    // A negative pick means no track matched, and the music then playing is left alone.
    const int song = gGameApp->GetAssetCatalogue()->PickMusicByText("Track");
    if (song >= 0)
        gGameApp->PlayMusic(song);
}

void InteractiveMenu::AddChild(Widget* widget)
{
    // Only the latest Action added is tracked; an earlier one stays a child but is no longer
    // current.
    if (auto* action = dynamic_cast<Action*>(widget))
        mCurrentAction = action->GetActionHandle();
    Menu::AddChild(widget);
}

void InteractiveMenu::RemoveChild(Widget* widget)
{
    // Cleared before the base removes the widget, and only for the tracked one; a null widget
    // never clears it.
    if (widget != nullptr && widget == mCurrentAction.Get())
        mCurrentAction = {};
    Menu::RemoveChild(widget);
}

void InteractiveMenu::CancelCurrentAction()
{
    if (Action* action = mCurrentAction.Get())
        action->RemoveFromParent();
}

const char* InteractiveMenu::NoticeIconFor(const std::string& key)
{
    if (key.find("afford") != std::string::npos)
        return "CashBad";
    if (key.find("worker") != std::string::npos)
        return "WorkerBad";
    return "GeneralBad";
}

void InteractiveMenu::ShowProblems(const ProblemList& problems)
{
    for (int index = 0; index < static_cast<int>(problems.size()); ++index) {
        auto* notice = new AnimationWidget("add_notice", 0, 0, true);
        notice->SetVariable("message", problems[index]);
        notice->SetVariable("index", StrFormat("%d", index));
        notice->SetVariable("icon", NoticeIconFor(problems[index]));
        // Added through AddChild above, which leaves the current order alone because a notice is
        // not an Action.
        notice->mZOrder = kNoticeZOrder;
        AddChild(notice);
    }
}
