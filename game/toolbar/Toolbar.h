#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "game/toolbar/ToolbarInterface.h"
#include "simulation/ItemToolbar.h"

class Action;
class GridManager;

// The level's command bar: a panel that runs the generic "toolbar" script
// or, while the player has selected a grid item, that item's panel script.
// Its action buttons become worker orders, made by the action's name and
// added to the level screen; the object an action works on comes back from
// the script as a checked handle and must be of the kind the order needs.
// It also keeps the one hover panel open over an item. While it lives it is
// the current toolbar, gCurrentToolbar.
class Toolbar : public ToolbarInterface, public ItemToolbar {
public:
    // The orders go into the level screen as children, with the grid
    // manager as their owner.
    Toolbar(Widget& levelScreen, GridManager* gridManager, int levelIndex);
    ~Toolbar() override;

    // --- the play field's view ---
    Animator& Script() override { return *this; }
    int GetShownItemId() const override { return ToolbarInterface::GetShownItemId(); }
    void SetShownItem(int itemId, bool refreshOnAnyChange) override;
    void ResetToolbar() override;
    void RestartScript() override;
    void RefreshItem(int itemId) override;
    AnimationWidget* CreateItemPanel(const std::string& scriptName) override;
    void SetItemPanel(int itemId, AnimationWidget* panel) override;

    void AttachedToManager(WidgetManager* manager) override;
    void AnimationComplete(int id) override;
    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;

    // Null while none is open.
    ToolbarInterface* GetItemPanel() const;
    int GetPanelItemId() const { return mPanelItemId; }
    int GetLevelIndex() const { return mLevelIndex; }

private:
    // The order the action names for the object, or null when the action
    // makes none or the object is not one it works on.
    Action* MakeOrder(const std::string& action, const std::string& parameter, ObjectHandle object);
    void StartOrder(Action& order, const std::string& action);

    Widget& mLevelScreen;
    GridManager* mGridManager;
    int mLevelIndex;
    int mPanelItemId = -1;
    Handle<Widget> mItemPanel;
};
