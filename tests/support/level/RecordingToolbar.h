#pragma once

#include <string>
#include <vector>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "simulation/ItemToolbar.h"

namespace testing_support {

// The level's toolbar as the play field sees it, for tests: it runs the
// generic script "toolbar" or the panel script an item starts on it, keeps
// the one hover panel in the current grid, and counts what the field asks
// of it. It is the current toolbar while it lives.
class RecordingToolbar : public AnimationWidget, public ItemToolbar {
public:
    RecordingToolbar();
    ~RecordingToolbar() override;

    Animator& Script() override { return *this; }
    int GetShownItemId() const override { return mShownItemId; }
    void SetShownItem(int itemId, bool refreshOnAnyChange) override;
    void ResetToolbar() override;
    void RestartScript() override;
    void RefreshItem(int itemId) override;
    AnimationWidget* CreateItemPanel(const std::string& scriptName) override;
    void SetItemPanel(int itemId, AnimationWidget* panel) override;
    // Clearing the variables leaves item-selection mode, as the toolbar's
    // own stop does.
    void StopScript(bool clearVariables) override;
    void StartScriptByName(const std::string& name) override;

    bool RefreshesOnAnyChange() const { return mRefreshOnAnyChange; }
    // The open hover panel; null when none is open.
    AnimationWidget* GetItemPanel() const;
    int GetPanelItemId() const { return mPanelItemId; }
    // The name of the script started last; empty before any.
    std::string ScriptName() const;

    int resets = 0;
    int restarts = 0;
    std::vector<int> refreshedItems;
    std::vector<std::string> startedScripts;

private:
    int mShownItemId = -1;
    bool mRefreshOnAnyChange = false;
    int mPanelItemId = -1;
    Handle<Widget> mItemPanel;
};

} // namespace testing_support
