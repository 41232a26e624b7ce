#pragma once

#include <set>
#include <string>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "simulation/TutorialHooks.h"
#include "widgets/ClickListener.h"

class AnimatorCommands;
class ButtonWidget;
class TutorialGrid;
class TutorialToolbar;
struct GoalEvent;

// The lesson of a tutorial level: a script that shows popups, locks and
// unlocks toolbar buttons, grid items, plots and features, and waits for the
// player to do what it explains. Each wait suspends the script with a wait
// code; the play field and the play interface call the hook of the event,
// which resumes the script only when the code and its condition match. The
// skip button unlocks everything and ends the lesson. While it is in the
// tree it is the current tutorial, gCurrentTutorial.
class Tutorial : public AnimationWidget, public TutorialHooks, public ClickListener {
public:
    enum WaitCode {
        kWaitPopupOk = 0,
        kWaitPopupDone = 1,
        kWaitButtonClick = 2,
        kWaitToolbar = 3,
        kWaitGoalEvent = 4,
        kWaitWorker = 5,
        kWaitNewStall = 6,
        kWaitNewStalls = 7,
        kWaitNewTrashCan = 8,
        kWaitDrinksSent = 9,
        kWaitCash = 10,
        kWaitIngredients = 11,
        kWaitTrashCollected = 12,
        kWaitStartJudging = 13,
        kWaitFinishJudging = 14,
    };

    Tutorial(const std::string& scriptName, TutorialToolbar* toolbar);
    ~Tutorial() override;

    // Teaches the script checker the lesson's commands.
    static void DescribeCommands(AnimatorCommands& commands);

    void AttachedToManager(WidgetManager* manager) override;
    // Lets go of a queue order the current wait holds.
    void DetachedFromManager(WidgetManager* manager) override;
    void RemoveFromParent() override;
    int HandleCommand(const AnimationCommand& command) override;
    void AnimationComplete(int id) override;
    void ButtonPress(int id) override;
    using AnimationWidget::ButtonPress;
    // A press while the popup waits for its OK dismisses the popup.
    void BeforeMouseDown(int signedCount) override;

    // --- hooks ---
    void OnWorkerAvailable() override;
    void OnItemAdded(GridItem* stall) override;
    void OnTrashCanBuilt() override;
    void OnTrashCollected(int picks) override;
    void OnDrinksSent(int picks) override;
    void OnIngredientsGathered(int picks) override;
    void OnStartJudging() override;
    void OnFinishJudging() override;
    void OnToolbarLoaded(const std::string& scriptName);
    void OnButtonClicked(const std::string& bindingName);
    void OnGoalEvent(const GoalEvent& event);
    void OnCashChanged();

    // Unlocks every button, feature and item, rebuilds the toolbar and
    // ends the lesson.
    void EnableAll();
    bool IsWaitingFor(int code) const;
    AnimationWidget* GetPopup() const;
    ButtonWidget* GetSkipButton() const;

private:
    struct AwaitedGoal {
        std::string kind;
        std::string name;
        std::string category;
        int quantity = 0;
    };

    int WaitForEvent(int code);
    void Resume();
    void RemovePopup();
    void UnlockEverything();
    TutorialToolbar* GetToolbar() const;
    TutorialGrid* GetGrid() const;
    // The command tables, by family.
    int HandlePopupCommand(const std::string& name);
    int HandleToolbarCommand(const std::string& name);
    int HandleWaitCommand(const std::string& name);
    int HandleFieldCommand(const std::string& name);
    int AwaitGoal(const std::string& kind);
    int AwaitNewStalls();
    int HoldOrder(int code);
    void ChangePlots();
    void HighlightPlots(const std::string& scriptName);
    // A held order's picks have reached the awaited amount: they go out.
    template <typename Order>
    void SendHeldPicks(int code, int picks, Order* order);

    Handle<Widget> mToolbar;
    Handle<Widget> mPopup;
    Handle<Widget> mPlotHighlights;
    Handle<Widget> mSkipButton;
    std::set<std::string> mAwaitedStalls;
    int mWaitCode = -1;
    int mAwaitedAmount = 0;
    AwaitedGoal mAwaitedGoal;
    std::string mAwaitedToolbar;
};

// The current tutorial as the play interface reaches it; null on other
// levels and once the lesson has ended.
Tutorial* CurrentTutorial();
