#pragma once

#include <set>
#include <string>

#include "game/toolbar/Toolbar.h"

// The toolbar of a tutorial level: it tells the tutorial which toolbar
// scripts start and which buttons are pressed, and lets the tutorial keep
// buttons out of use. While restricted, every button it makes is locked
// unless its name is allowed (for good) or released (for one press); a
// locked button looks as one the level does not have.
class TutorialToolbar : public Toolbar {
public:
    TutorialToolbar(Widget& levelScreen, GridManager* gridManager, int levelIndex);

    void StartScriptByName(const std::string& name) override;
    // Scripts asked to play run as calls.
    void CallScriptByName(const std::string& name) override;
    void PlayScriptByName(const std::string& name) override;
    void OnButtonAdded(const ScriptBinding& binding) override;
    void RunBinding(const ScriptBinding& binding) override;

    // Restricting locks every button outside the allowed names; lifting
    // the restriction forgets the released names and rebuilds the toolbar.
    void SetRestricted(bool restrict);
    bool IsRestricted() const { return mRestricted; }
    // Takes the name out of the allowed ones, or puts it in, and locks or
    // unlocks the button bound under it.
    void SetButtonDisabled(const std::string& name, bool disable);
    // The named button may be pressed once.
    void ReleaseButton(const std::string& name);
    bool IsAllowed(const std::string& name) const { return mAllowedNames.count(name) != 0; }
    bool IsReleased(const std::string& name) const { return mReleasedNames.count(name) != 0; }

private:
    void KeepOutOfUse(const ScriptBinding& binding);
    // A locked button under the name gets its own look back with the
    // toolbar made again.
    void UnlockButton(const std::string& name);

    bool mRestricted = false;
    std::set<std::string> mAllowedNames;
    std::set<std::string> mReleasedNames;
};
