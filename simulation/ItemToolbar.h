#pragma once

#include <string>

class AnimationWidget;
class Animator;

// The level's toolbar as the play field sees it: the command bar under the
// field whose script shows the selected item's panel, and the one hover
// panel open over an item. The play screen's toolbar implements it; the play
// field reaches it through gCurrentToolbar and skips every request while
// there is none.
class ItemToolbar {
public:
    virtual ~ItemToolbar() = default;

    // The toolbar's own script interpreter.
    virtual Animator& Script() = 0;
    // The widget id of the item whose panel script the toolbar runs; -1
    // while it runs the generic script.
    virtual int GetShownItemId() const = 0;
    // Records the item whose panel script has just been started; with
    // refreshOnAnyChange every item refresh re-runs the panel.
    virtual void SetShownItem(int itemId, bool refreshOnAnyChange) = 0;
    // Back to the generic toolbar script.
    virtual void ResetToolbar() = 0;
    // Re-evaluates whatever the toolbar and the open hover panel show.
    virtual void RestartScript() = 0;
    // Something the item's panels show has changed.
    virtual void RefreshItem(int itemId) = 0;
    // A panel running the script, for the toolbar to hold as a hover panel;
    // not yet in the tree.
    virtual AnimationWidget* CreateItemPanel(const std::string& scriptName) = 0;
    // Opens the panel over the item, closing any other; none closes the open
    // one. The toolbar adds the panel to the grid.
    virtual void SetItemPanel(int itemId, AnimationWidget* panel) = 0;
};

extern ItemToolbar* gCurrentToolbar;

// Re-evaluates the current toolbar, when there is one.
void RestartCurrentToolbar();
