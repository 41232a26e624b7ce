/*
 * Stands in for the play field's toolbar and records resets, restarts, refreshed items and started
 * scripts, while the script work itself is left to AnimationWidget. Construction makes it
 * gCurrentToolbar. SetItemPanel keeps at most one hover panel: it holds the panel by handle and
 * parents it to the current grid. GetItemPanel reports that panel only while it still has a
 * parent.
 */
#include "tests/support/level/RecordingToolbar.h"

#include "simulation/Grid.h"

namespace testing_support {

RecordingToolbar::RecordingToolbar() : AnimationWidget("toolbar", 0, 0, false)
{
    gCurrentToolbar = this;
}

RecordingToolbar::~RecordingToolbar()
{
    // The global is cleared only if it still points here, so a toolbar registered later is left in
    // place.
    if (gCurrentToolbar == this)
        gCurrentToolbar = nullptr;
}

void RecordingToolbar::SetShownItem(int itemId, bool refreshOnAnyChange)
{
    mShownItemId = itemId;
    mRefreshOnAnyChange = refreshOnAnyChange;
}

void RecordingToolbar::StopScript(bool clearVariables)
{
    AnimationWidget::StopScript(clearVariables);
    if (clearVariables)
        SetShownItem(-1, false);
}

void RecordingToolbar::ResetToolbar()
{
    ++resets;
    // The call goes through this class's StopScript, so the shown item is reset to -1 before
    // "toolbar" starts and is recorded in startedScripts.
    StopScript(true);
    StartScriptByName("toolbar");
}

void RecordingToolbar::RestartScript()
{
    ++restarts;
    AnimationWidget::RestartScript();
    // An open hover panel restarts its script together with the toolbar.
    if (AnimationWidget* panel = GetItemPanel())
        panel->RestartScript();
}

void RecordingToolbar::RefreshItem(int itemId)
{
    refreshedItems.push_back(itemId);
}

AnimationWidget* RecordingToolbar::CreateItemPanel(const std::string& scriptName)
{
    return new AnimationWidget(scriptName, 0, 0, false);
}

void RecordingToolbar::SetItemPanel(int itemId, AnimationWidget* panel)
{
    // The previous panel is taken out of its parent before it is replaced, even when the new panel
    // is null.
    if (Widget* open = mItemPanel.Get())
        open->RemoveFromParent();
    mItemPanel = {};
    mPanelItemId = -1;
    if (panel == nullptr)
        return;
    mPanelItemId = itemId;
    mItemPanel = panel->GetHandle();
    // With no current grid to take the panel, it is deleted here.
    if (gCurrentGrid != nullptr)
        gCurrentGrid->AddChild(panel);
    else
        delete panel;
}

AnimationWidget* RecordingToolbar::GetItemPanel() const
{
    auto* panel = dynamic_cast<AnimationWidget*>(mItemPanel.Get());
    // A panel that has been removed from its parent counts as closed.
    return panel != nullptr && panel->mParent != nullptr ? panel : nullptr;
}

void RecordingToolbar::StartScriptByName(const std::string& name)
{
    startedScripts.push_back(name);
    AnimationWidget::StartScriptByName(name);
}

std::string RecordingToolbar::ScriptName() const
{
    return startedScripts.empty() ? "" : startedScripts.back();
}

} // namespace testing_support
