/*
 * Runs a tutorial script over a level: its commands put up popups, restrict the toolbar and the
 * grid, and suspend the script until a game event comes. A wait stores a code, and sometimes a
 * target such as an amount or a set of stall names; the game's hooks compare each event with it
 * and call Resume, which runs the script on. The tutorial sets itself as gCurrentTutorial when
 * made and clears it on detach or destruction, so the toolbar and the game reach it through
 * CurrentTutorial. Orders and the judge may be held during a wait and are let go if the tutorial
 * is detached mid-wait. The skip button lifts every restriction and removes the tutorial.
 */
#include "animation/AnimatorCommands.h"
#include "game/tutorial/Tutorial.h"

#include "app/StringUtils.h"
#include "game/level/GoalTracker.h"
#include "game/toolbar/TutorialToolbar.h"
#include "game/data/ProfileState.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "text/Font.h"
#include "simulation/CleanTrash.h"
#include "simulation/DeliverDrinks.h"
#include "simulation/FoodStall.h"
#include "simulation/GetInputs.h"
#include "simulation/Judge.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/Stall.h"
#include "simulation/TutorialGrid.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

// The tutorial and its skip button stand over the field and the toolbar.
constexpr int kTutorialZOrder = 1;

// The goal commands name what they wait for by the first of these present.
const char* const kGoalCategories[] = {"stall", "commodity", "worker", "action", "type"};

} // namespace

Tutorial* CurrentTutorial()
{
    // Null when no tutorial is current or the global holds another kind of widget.
    return dynamic_cast<Tutorial*>(gCurrentTutorial);
}

Tutorial::Tutorial(const std::string& scriptName, TutorialToolbar* toolbar) : AnimationWidget(scriptName, 0, 0, true)
{
    // The toolbar is kept as a handle and reached through GetToolbar, which gives null when no
    // TutorialToolbar is behind it.
    if (toolbar != nullptr)
        mToolbar = toolbar->GetHandle();
    // Making a tutorial replaces any tutorial that was current.
    gCurrentTutorial = this;
    mZOrder = kTutorialZOrder;
    auto* skip = new ButtonWidget(0, 0, "SkipTutorial", "skip_tutorial", true);
    skip->MoveWidget(static_cast<float>(LookupIntConstant("skip_tutorial_x")),
                     static_cast<float>(LookupIntConstant("skip_tutorial_y")));
    if (const std::shared_ptr<Font> font = FontTable().Lookup("bold2"))
        skip->SetFont(font.get());
    skip->mZOrder = kTutorialZOrder;
    // The skip press comes back to ButtonPress.
    skip->mListener = this;
    mSkipButton = skip->GetHandle();
    AddChild(skip);
}

Tutorial::~Tutorial()
{
    // Cleared only if still this one, so a newer tutorial stays current.
    if (gCurrentTutorial == this)
        gCurrentTutorial = nullptr;
}

void Tutorial::AttachedToManager(WidgetManager* manager)
{
    AnimationWidget::AttachedToManager(manager);
    // Registering for clicks is what lets BeforeMouseDown end an ok-popup wait.
    if (mWidgetManager != nullptr)
        mWidgetManager->AddClickListener(this);
}

void Tutorial::DetachedFromManager(WidgetManager* manager)
{
    // Only one wait is in progress at a time, so at most one held order or the judge is let go;
    // otherwise it would stay held after the tutorial leaves.
    if (IsWaitingFor(kWaitIngredients) && gCurrentGetInputs != nullptr)
        gCurrentGetInputs->SetHeld(false);
    else if (IsWaitingFor(kWaitDrinksSent) && gCurrentDeliverDrinks != nullptr)
        gCurrentDeliverDrinks->SetHeld(false);
    else if (IsWaitingFor(kWaitTrashCollected) && gCurrentCleanTrash != nullptr)
        gCurrentCleanTrash->SetHeld(false);
    else if (IsWaitingFor(kWaitStartJudging) && gCurrentJudge != nullptr)
        gCurrentJudge->SetHeld(false);
    if (gCurrentTutorial == this)
        gCurrentTutorial = nullptr;
    if (manager != nullptr)
        manager->RemoveClickListener(this);
    AnimationWidget::DetachedFromManager(manager);
}

void Tutorial::RemoveFromParent()
{
    // The skip button is taken away and its handle dropped before the tutorial itself.
    if (Widget* skip = mSkipButton.Get())
        skip->RemoveFromParent();
    mSkipButton = {};
    AnimationWidget::RemoveFromParent();
}

TutorialToolbar* Tutorial::GetToolbar() const
{
    return dynamic_cast<TutorialToolbar*>(mToolbar.Get());
}

TutorialGrid* Tutorial::GetGrid() const
{
    return dynamic_cast<TutorialGrid*>(gCurrentGrid);
}

AnimationWidget* Tutorial::GetPopup() const
{
    return dynamic_cast<AnimationWidget*>(mPopup.Get());
}

ButtonWidget* Tutorial::GetSkipButton() const
{
    return dynamic_cast<ButtonWidget*>(mSkipButton.Get());
}

// --- waiting ---

int Tutorial::WaitForEvent(int code)
{
    mWaitCode = code;
    // Returning kWait tells the script runner to suspend until Resume.
    Wait(WaitState::GameEvent);
    return kWait;
}

bool Tutorial::IsWaitingFor(int code) const
{
    // Both the state and the code must match, so a wait begun any other way never counts as a
    // game-event wait.
    return mWaitState == WaitState::GameEvent && mWaitCode == code;
}

void Tutorial::Resume()
{
    // Resume does nothing when the script cannot run.
    if (CanRunScript())
        RunScript(true);
}

// --- the popup and the skip button ---

void Tutorial::RemovePopup()
{
    if (Widget* popup = mPopup.Get())
        popup->RemoveFromParent();
    mPopup = {};
}

void Tutorial::BeforeMouseDown(int)
{
    AnimationWidget* popup = GetPopup();
    // Any click during an ok wait plays the popup's closing script and turns the wait into a
    // popup-done wait; the popup finishing its animation then resumes.
    if (IsWaitingFor(kWaitPopupOk) && popup != nullptr) {
        popup->StartScriptByName("tutorial_popup_done");
        WaitForEvent(kWaitPopupDone);
    }
}

void Tutorial::AnimationComplete(int id)
{
    AnimationWidget::AnimationComplete(id);
    Widget* popup = mPopup.Get();
    // Only the completion of the current popup counts; other animations end here.
    if (popup == nullptr || popup->mId != id)
        return;
    // The handle is dropped first because the finished popup is gone; both popup waits resume.
    mPopup = {};
    if (IsWaitingFor(kWaitPopupOk) || IsWaitingFor(kWaitPopupDone))
        Resume();
}

void Tutorial::ButtonPress(int id)
{
    // Pressing skip unlocks everything and removes the tutorial.
    if (Widget* skip = mSkipButton.Get(); skip != nullptr && skip->mId == id)
        EnableAll();
}

void Tutorial::UnlockEverything()
{
    // Lifting the toolbar restriction also forgets its released names and rebuilds it.
    if (TutorialToolbar* toolbar = GetToolbar())
        toolbar->SetRestricted(false);
    if (TutorialGrid* grid = GetGrid()) {
        grid->ClearDisabledFeatures();
        grid->SetItemsLocked(false);
    }
    if (Widget* skip = mSkipButton.Get())
        skip->SetVisible(false);
}

void Tutorial::EnableAll()
{
    UnlockEverything();
    // The toolbar is rebuilt, then the tutorial removes itself.
    if (TutorialToolbar* toolbar = GetToolbar())
        toolbar->RestartScript();
    RemoveFromParent();
}

// --- hooks ---

void Tutorial::OnToolbarLoaded(const std::string& scriptName)
{
    // Only the toolbar script named by the waiting command resumes.
    if (IsWaitingFor(kWaitToolbar) && scriptName == mAwaitedToolbar)
        Resume();
}

void Tutorial::OnButtonClicked(const std::string& bindingName)
{
    // GetParamString reads the command that began the wait, so the click must match its id.
    if (IsWaitingFor(kWaitButtonClick) && bindingName == GetParamString("id"))
        Resume();
}

void Tutorial::OnGoalEvent(const GoalEvent& event)
{
    if (!IsWaitingFor(kWaitGoalEvent))
        return;
    const AwaitedGoal& goal = mAwaitedGoal;
    // The category word itself stands for any name of the category.
    const bool nameMatches = event.name == goal.name || goal.name == goal.category;
    if (event.kind != goal.kind || event.category != goal.category || !nameMatches)
        return;
    // The quantity counts down: awaiting 3, events of amount 2 then 1 leave 1 and then 0, and the
    // second resumes.
    mAwaitedGoal.quantity -= event.amount;
    if (mAwaitedGoal.quantity < 1)
        Resume();
}

void Tutorial::OnCashChanged()
{
    // Money at or above the awaited amount resumes; a drop below changes nothing.
    if (IsWaitingFor(kWaitCash) && gCurrentProfileState != nullptr && gCurrentProfileState->money >= mAwaitedAmount)
        Resume();
}

void Tutorial::OnWorkerAvailable()
{
    if (IsWaitingFor(kWaitWorker))
        Resume();
}

void Tutorial::OnItemAdded(GridItem* item)
{
    auto* stall = dynamic_cast<Stall*>(item);
    if (stall == nullptr)
        return;
    const std::string& name = stall->GetUpgrade().name;
    // Each new stall's upgrade name is struck from the set; names outside the set change nothing,
    // and the script resumes when the set is empty.
    if (IsWaitingFor(kWaitNewStalls)) {
        mAwaitedStalls.erase(name);
        if (mAwaitedStalls.empty())
            Resume();
        return;
    }
    // The single-stall wait only counts a stall whose upgrade name equals the command's name
    // attribute.
    if (!IsWaitingFor(kWaitNewStall) || name != GetParamString("name"))
        return;
    DynamicWidget* sprite = stall->GetSelfSprite();
    if (HasParam("x") && sprite != nullptr) {
        // The attributes name the variables that take the stall's place.
        const FloatPoint where = sprite->GetAbsolutePosition();
        // The position is truncated to whole pixels; y is written whenever x is given.
        SetVariable(GetParam("x"), static_cast<int>(where.mX));
        SetVariable(GetParam("y"), static_cast<int>(where.mY));
    }
    Resume();
}

void Tutorial::OnTrashCanBuilt()
{
    if (IsWaitingFor(kWaitNewTrashCan))
        Resume();
}

template <typename Order>
void Tutorial::SendHeldPicks(int code, int picks, Order* order)
{
    // Counts below the awaited amount are ignored; once reached, the held order is sent before the
    // script runs on.
    if (!IsWaitingFor(code) || picks < mAwaitedAmount)
        return;
    if (order != nullptr)
        order->Dispatch();
    Resume();
}

void Tutorial::OnTrashCollected(int picks)
{
    SendHeldPicks(kWaitTrashCollected, picks, gCurrentCleanTrash);
}

void Tutorial::OnDrinksSent(int picks)
{
    SendHeldPicks(kWaitDrinksSent, picks, gCurrentDeliverDrinks);
}

void Tutorial::OnIngredientsGathered(int picks)
{
    SendHeldPicks(kWaitIngredients, picks, gCurrentGetInputs);
}

void Tutorial::OnStartJudging()
{
    if (IsWaitingFor(kWaitStartJudging))
        Resume();
}

void Tutorial::OnFinishJudging()
{
    if (IsWaitingFor(kWaitFinishJudging))
        Resume();
}

// --- commands ---

int Tutorial::HandleCommand(const AnimationCommand& command)
{
    const std::string& name = command.mName;
    // The families are tried in order and the first answer other than kNotHandled is returned.
    for (auto family : {&Tutorial::HandlePopupCommand, &Tutorial::HandleToolbarCommand, &Tutorial::HandleWaitCommand,
                        &Tutorial::HandleFieldCommand}) {
        const int result = (this->*family)(name);
        if (result != kNotHandled)
            return result;
    }
    return kNotHandled;
}

int Tutorial::HandlePopupCommand(const std::string& name)
{
    if (name == "popup") {
        RemovePopup();
        // A new popup replaces the old one; its text, textbox and width variables are copied as
        // strings.
        auto* popup = new AnimationWidget("tutorial_popup", GetParamInt("x", 0), GetParamInt("y", 0), true);
        for (const char* variable : {"text", "textbox", "width"})
            popup->SetVariable(variable, GetParamString(variable));
        mPopup = popup->GetHandle();
        AddChild(popup);
        return kGoOn;
    }
    if (name == "remove-popup") {
        RemovePopup();
        return kGoOn;
    }
    AnimationWidget* popup = GetPopup();
    // Without a popup, ok and popup-done are not handled and no wait begins.
    if ((name == "ok" || name == "popup-done") && popup == nullptr)
        return kNotHandled;
    if (name == "ok") {
        popup->StartScriptByName("tutorial_popup_ok");
        // The script stays suspended until a click and the popup's closing animation.
        return WaitForEvent(kWaitPopupOk);
    }
    if (name == "popup-done") {
        popup->StartScriptByName("tutorial_popup_done");
        return kGoOn;
    }
    if (name == "show-skip" || name == "hide-skip") {
        if (Widget* skip = mSkipButton.Get())
            skip->SetVisible(name == "show-skip");
        return kGoOn;
    }
    return kNotHandled;
}

int Tutorial::HandleToolbarCommand(const std::string& name)
{
    TutorialToolbar* toolbar = GetToolbar();
    if (name == "toolbar") {
        // load starts the toolbar script and load-after calls it; with neither the command is not
        // handled.
        if (HasParam("load")) {
            if (toolbar != nullptr)
                toolbar->StartScriptByName(GetParamString("load"));
        } else if (HasParam("load-after")) {
            if (toolbar != nullptr)
                toolbar->CallScriptByName(GetParamString("load-after"));
        } else {
            return kNotHandled;
        }
        return kGoOn;
    }
    if (name == "wait-for-toolbar") {
        mAwaitedToolbar = GetParamString("load");
        return WaitForEvent(kWaitToolbar);
    }
    if (name == "disable-buttons" || name == "enable-buttons") {
        if (toolbar != nullptr)
            toolbar->SetRestricted(name == "disable-buttons");
        return kGoOn;
    }
    if (name == "disable-button" || name == "enable-button") {
        int result = kGoOn;
        // The wait is set before the button changes, so one command both changes the button and
        // suspends until that toolbar script loads.
        if (HasParam("wait-for-toolbar")) {
            mAwaitedToolbar = GetParamString("wait-for-toolbar");
            result = WaitForEvent(kWaitToolbar);
        }
        if (toolbar != nullptr)
            toolbar->SetButtonDisabled(GetParamString("id"), name == "disable-button");
        return result;
    }
    if (name == "wait-for-button-click") {
        // The release lets the button work for one press, and its press reaches OnButtonClicked
        // through the toolbar.
        if (toolbar != nullptr)
            toolbar->ReleaseButton(GetParamString("id"));
        return WaitForEvent(kWaitButtonClick);
    }
    if (name == "enable-all") {
        UnlockEverything();
        return kGoOn;
    }
    return kNotHandled;
}

int Tutorial::AwaitGoal(const std::string& kind)
{
    // The first category present wins; with none the script goes on without waiting. For example,
    // sell with stall set and quantity 2 awaits two sells of that stall.
    for (const char* category : kGoalCategories) {
        if (!HasParam(category))
            continue;
        mAwaitedGoal = AwaitedGoal{kind, GetParamString(category), category, GetParamInt("quantity", 1)};
        return WaitForEvent(kWaitGoalEvent);
    }
    return kGoOn;
}

int Tutorial::AwaitNewStalls()
{
    mAwaitedStalls.clear();
    // Reads name1, name2 and on up to the first empty one, so a gap hides the names after it; with
    // none given there is no wait.
    for (int i = 1;; ++i) {
        const std::string stall = GetParamString(StrFormat("name%d", i));
        if (stall.empty())
            break;
        mAwaitedStalls.insert(stall);
    }
    return mAwaitedStalls.empty() ? kGoOn : WaitForEvent(kWaitNewStalls);
}

// The order counts the player's picks without sending them until the
// awaited number is reached.
int Tutorial::HoldOrder(int code)
{
    // The amount defaults to 0; if no order of that kind exists the script goes on without
    // waiting.
    mAwaitedAmount = GetParamInt("amount", 0);
    if (code == kWaitIngredients && gCurrentGetInputs != nullptr)
        gCurrentGetInputs->SetHeld(true);
    else if (code == kWaitTrashCollected && gCurrentCleanTrash != nullptr)
        gCurrentCleanTrash->SetHeld(true);
    else if (code == kWaitDrinksSent && gCurrentDeliverDrinks != nullptr)
        gCurrentDeliverDrinks->SetHeld(true);
    else
        return kGoOn;
    return WaitForEvent(code);
}

int Tutorial::HandleWaitCommand(const std::string& name)
{
    // These goal kinds are passed as the goal kind itself.
    for (const char* kind : {"sell", "cash", "buy", "own", "achieve", "do"})
        if (name == kind)
            return AwaitGoal(name);
    if (name == "wait-for-worker") {
        Office* office = gCurrentGrid != nullptr ? gCurrentGrid->GetOffice() : nullptr;
        // An idle worker already there lets the script go on at once.
        return office != nullptr && office->GetIdleWorkers() > 0 ? kGoOn : WaitForEvent(kWaitWorker);
    }
    if (name == "wait-for-new-stall")
        return WaitForEvent(kWaitNewStall);
    if (name == "wait-for-new-stalls")
        return AwaitNewStalls();
    if (name == "wait-for-new-trashcan")
        return WaitForEvent(kWaitNewTrashCan);
    if (name == "wait-for-cash") {
        mAwaitedAmount = GetParamInt("amount", 0);
        // An amount already reached needs no wait.
        const bool reached = gCurrentProfileState != nullptr && gCurrentProfileState->money >= mAwaitedAmount;
        return reached ? kGoOn : WaitForEvent(kWaitCash);
    }
    if (name == "wait-for-ingredients-gathered")
        return HoldOrder(kWaitIngredients);
    if (name == "wait-for-trash-collected")
        return HoldOrder(kWaitTrashCollected);
    if (name == "wait-for-drinks-sent")
        return HoldOrder(kWaitDrinksSent);
    if (name == "wait-for-start-judging") {
        if (gCurrentJudge != nullptr)
            gCurrentJudge->SetHeld(true);
        return WaitForEvent(kWaitStartJudging);
    }
    if (name == "wait-for-finish-judging")
        return WaitForEvent(kWaitFinishJudging);
    return kNotHandled;
}

int Tutorial::HandleFieldCommand(const std::string& name)
{
    TutorialGrid* grid = GetGrid();
    // x and y default to 0 and are read for every field command.
    const int x = GetParamInt("x", 0);
    const int y = GetParamInt("y", 0);
    if (name == "fill-trash") {
        if (grid != nullptr)
            grid->FillTrashAt(x, y);
    } else if (name == "make-thirsty") {
        // Only a food stall at that grid position is made thirsty.
        if (auto* stall = dynamic_cast<FoodStall*>(grid != nullptr ? grid->FindItemAt(x, y) : nullptr))
            stall->BecomeThirsty();
    } else if (name == "plots") {
        ChangePlots();
    } else if (name == "can-add") {
        if (HasParam("name"))
            SetVariable(GetParam("name"), GetStallBuildProblems(GetParamString("stall")).empty() ? "1" : "0");
    } else if (name == "enable" || name == "disable") {
        if (grid != nullptr && HasParam("feature"))
            grid->SetFeatureDisabled(GetParamString("feature"), name == "disable");
    } else if (name == "disable-items" || name == "enable-items") {
        if (grid != nullptr)
            grid->SetItemsLocked(name == "disable-items");
    } else if (name == "enable-item") {
        if (grid != nullptr)
            grid->UnlockItemAt(x, y);
    } else {
        return kNotHandled;
    }
    return kGoOn;
}

void Tutorial::ChangePlots()
{
    TutorialGrid* grid = GetGrid();
    if (grid == nullptr)
        return;
    if (HasParam("enable")) {
        const bool enable = GetParamBool("enable", true);
        // The enable attribute turns mouse input on or off for every plot.
        for (Plot* plot : grid->GetPlotList())
            plot->mWidgetFlagsMod.SetRemoved(WIDGETFLAGS_MOUSE, !enable);
    }
    if (HasParam("highlight"))
        HighlightPlots(GetParamString("highlight"));
}

void Tutorial::HighlightPlots(const std::string& scriptName)
{
    if (Widget* old = mPlotHighlights.Get())
        old->RemoveFromParent();
    mPlotHighlights = {};
    TutorialGrid* grid = GetGrid();
    // An empty script name only takes the old highlights away.
    if (scriptName.empty() || grid == nullptr)
        return;
    auto* group = new PassiveWidget(0, 0, nullptr, false);
    // The group covers the tutorial's whole area so the highlights can be placed anywhere on it.
    group->ResizeWidget(0, 0, mWidth, mHeight);
    mPlotHighlights = group->GetHandle();
    AddChild(group);
    for (Plot* plot : grid->GetPlotList()) {
        DynamicWidget* sprite = plot->GetSelfSprite();
        if (sprite == nullptr)
            continue;
        // Each highlight sits at its plot sprite's centre in group coordinates: a sprite at local
        // (100, 40) that is 60 by 30 gets one at (130, 55).
        const FloatPoint corner = group->AbsoluteToLocal(sprite->GetAbsolutePosition().mX,
                                                         sprite->GetAbsolutePosition().mY);
        group->AddChild(new AnimationWidget(scriptName, static_cast<int>(corner.mX + sprite->mWidth * 0.5f),
                                            static_cast<int>(corner.mY + sprite->mHeight * 0.5f), true));
    }
}

// --- what the checker knows ---

void Tutorial::DescribeCommands(AnimatorCommands& commands)
{
    // Each entry names the attributes a command accepts; Script and Variable mark those that name
    // a script or a variable.
    const ArgumentList none;
    const ArgumentList point = {{"x"}, {"y"}};
    const ArgumentList amount = {{"amount"}};
    commands.Describe("toolbar", {{"load", ArgumentKind::Script}, {"load-after", ArgumentKind::Script}});
    commands.Describe("wait-for-toolbar", {{"load", ArgumentKind::Script}});
    commands.Describe("popup", {{"x"}, {"y"}, {"text"}, {"textbox"}, {"width"}});
    for (const char* name : {"remove-popup", "ok", "popup-done", "disable-buttons", "enable-buttons", "wait-for-worker",
                             "wait-for-new-trashcan", "wait-for-start-judging", "wait-for-finish-judging",
                             "disable-items", "enable-items", "enable-all", "show-skip", "hide-skip"})
        commands.Describe(name, none);
    for (const char* name : {"disable-button", "enable-button"})
        commands.Describe(name, {{"id"}, {"wait-for-toolbar", ArgumentKind::Script}});
    commands.Describe("wait-for-button-click", {{"id"}});
    for (const char* name : {"sell", "cash", "buy", "own", "achieve", "do"})
        commands.Describe(name, {{"stall"}, {"commodity"}, {"worker"}, {"action"}, {"type"}, {"quantity"}});
    commands.Describe("wait-for-new-stall", {{"name"}, {"x", ArgumentKind::Variable}, {"y", ArgumentKind::Variable}});
    commands.Describe("wait-for-new-stalls", {{"name*"}});
    for (const char* name : {"fill-trash", "make-thirsty", "enable-item"})
        commands.Describe(name, point);
    for (const char* name : {"wait-for-cash", "wait-for-ingredients-gathered", "wait-for-trash-collected",
                             "wait-for-drinks-sent"})
        commands.Describe(name, amount);
    // An empty highlight only takes the highlights away.
    commands.Describe("plots", {{"enable"}, {"highlight"}});
    commands.Describe("can-add", {{"stall"}, {"name", ArgumentKind::Variable}});
    for (const char* name : {"enable", "disable"})
        commands.Describe(name, {{"feature"}});
}
