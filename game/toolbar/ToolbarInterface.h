#pragma once

#include <map>
#include <memory>
#include <string>

#include "animation/AnimationWidget.h"
#include "app/ObjectRegistry.h"
#include "game/toolbar/ToolbarButton.h"

class AnimatorCommands;
class Meter;

// A script-built panel of the play screen: the level's toolbar, and the
// hover panel a grid item opens. The script makes the panel's buttons,
// meters and goal list with the commands added here and asks the game for
// what it shows (level, prices, stall details, an item's state). The panel
// outlives its script and is rebuilt by running the script again whenever
// something shown may have changed; the rebuild keeps the meters and the
// hovered button that come out the same, so nothing flickers.
class ToolbarInterface : public AnimationWidget {
public:
    // The z-order that keeps the hovered button above the rest while the
    // panel is rebuilt.
    static constexpr int kKeptButtonZOrder = 0x40000000;

    explicit ToolbarInterface(const std::string& scriptName);
    ~ToolbarInterface() override;

    // Teaches the script checker the panel commands.
    static void DescribeCommands(AnimatorCommands& commands);

    // Restarts the panel when it shows that item, or whatever the item when
    // it refreshes on any change.
    virtual void RefreshItem(int itemId);
    // Back to the generic script; nothing for a plain panel.
    virtual void ResetToolbar() {}

    bool RestartIfRunning(const std::string& name) override;
    void RestartScript() override;
    // Also drops the panel's buttons and meters; clearing the variables also
    // forgets the shown item.
    void StopScript(bool clearVariables) override;
    int HandleCommand(const AnimationCommand& command) override;
    // The panel lives on until its owner removes it.
    void OnScriptFinished() override {}
    void OnScriptEmpty() override {}

    int GetShownItemId() const { return mShownItemId; }
    bool RefreshesOnAnyChange() const { return mRefreshOnAnyChange; }
    void SetShownItem(int itemId, bool refreshOnAnyChange);
    // The button bound under the name, or the meter showing the source;
    // null when the script made none.
    ToolbarButton* FindButton(const std::string& name) const;
    Meter* FindMeter(const std::string& source) const;

protected:
    // Out of use for now: the button cannot be pressed and shows the lock
    // over its greyed face.
    void LockButton(ToolbarButton& button);

private:
    struct SetAsideButton;

    int HandleToolbarCommand(const AnimationCommand& command);
    void AddToolbarButton();
    std::unique_ptr<ToolbarButton> MakeToolbarButton();
    void AddMeter();
    void AddGoalList();
    void FillLevelInfo();
    void FillStallInfo();
    void FillItemInfo();
    void FillPrice(int amount);
    // Takes the meters out of the panel without deleting them.
    std::map<std::string, std::unique_ptr<Meter>> SetMetersAside();
    void RestoreMeters(std::map<std::string, std::unique_ptr<Meter>> oldMeters);
    bool SetHoveredButtonAside(SetAsideButton& kept);
    void RestoreHoveredButton(const SetAsideButton& kept);

    int mShownItemId = -1;
    bool mRefreshOnAnyChange = false;
    std::map<std::string, Handle<Widget>> mButtonsByName;
    std::map<std::string, Handle<Widget>> mMetersBySource;
    GreyIcons mGreyIcons;
};
