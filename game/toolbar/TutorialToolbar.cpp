/*
 * Tells the current tutorial when a toolbar script starts and when a button is pressed, and
 * applies the tutorial's rule on which buttons may be used. While restricted, each button is
 * checked as it is added and locked unless its name is allowed or released. Pressing a button
 * drops its release and, unless it launches, rebuilds the toolbar, so the rebuilt button is
 * checked again. Unlocking never edits a button in place: it goes through RestartScript, which
 * adds every button afresh.
 */
#include "game/toolbar/TutorialToolbar.h"

#include "game/tutorial/Tutorial.h"

TutorialToolbar::TutorialToolbar(Widget& levelScreen, GridManager* gridManager, int levelIndex)
    : Toolbar(levelScreen, gridManager, levelIndex)
{
}

void TutorialToolbar::StartScriptByName(const std::string& name)
{
    // The tutorial hears of the script before the toolbar runs it.
    if (Tutorial* tutorial = CurrentTutorial())
        tutorial->OnToolbarLoaded(name);
    Toolbar::StartScriptByName(name);
}

void TutorialToolbar::CallScriptByName(const std::string& name)
{
    if (Tutorial* tutorial = CurrentTutorial())
        tutorial->OnToolbarLoaded(name);
    Toolbar::CallScriptByName(name);
}

void TutorialToolbar::PlayScriptByName(const std::string& name)
{
    CallScriptByName(name);
}

// A bar button that acts shows the lock; one that does nothing when
// pressed, such as the clear area that shows a tip, has no face to lock.
void TutorialToolbar::KeepOutOfUse(const ScriptBinding& binding)
{
    ButtonWidget* button = binding.GetButton();
    // A button that is already disabled is left as it is, so keeping it out of use twice changes
    // nothing.
    if (button == nullptr || button->mDisabled)
        return;
    auto* barButton = dynamic_cast<ToolbarButton*>(button);
    // A plain ButtonWidget, or a bar button whose binding does nothing, is only disabled.
    if (barButton != nullptr && binding.mKind != BindingKind::None)
        LockButton(*barButton);
    else
        button->SetDisabled(true);
}

void TutorialToolbar::UnlockButton(const std::string& name)
{
    // Only a disabled button causes a rebuild; OnButtonAdded then spares it because its name is
    // now allowed or released.
    if (ButtonWidget* button = FindBoundButton(name); button != nullptr && button->mDisabled)
        RestartScript();
}

void TutorialToolbar::OnButtonAdded(const ScriptBinding& binding)
{
    Toolbar::OnButtonAdded(binding);
    if (mRestricted && !IsAllowed(binding.mName) && !IsReleased(binding.mName))
        KeepOutOfUse(binding);
}

void TutorialToolbar::RunBinding(const ScriptBinding& pressed)
{
    // The rebuild below replaces the bindings.
    const ScriptBinding binding = pressed;
    // Dropping the release before the rebuild locks the button again, so a released name lasts one
    // press unless it is also allowed.
    mReleasedNames.erase(binding.mName);
    Toolbar::RunBinding(binding);
    if (binding.mKind != BindingKind::Launch)
        RestartScript();
    // The tutorial is told after the rebuild has run.
    if (Tutorial* tutorial = CurrentTutorial())
        tutorial->OnButtonClicked(binding.mName);
}

void TutorialToolbar::SetRestricted(bool restrict)
{
    mRestricted = restrict;
    if (!restrict) {
        mReleasedNames.clear();
        RestartScript();
        return;
    }
    // Restricting locks the buttons already there without a rebuild; only the allowed names are
    // checked here.
    for (const auto& [id, binding] : GetBindings())
        if (!IsAllowed(binding.mName))
            KeepOutOfUse(binding);
}

void TutorialToolbar::SetButtonDisabled(const std::string& name, bool disable)
{
    if (!disable) {
        // Allowing a name that has no disabled button under it only records the name.
        mAllowedNames.insert(name);
        UnlockButton(name);
        return;
    }
    mAllowedNames.erase(name);
    // With no binding under the name, only the allowed names change.
    if (const ScriptBinding* binding = FindBinding(name))
        KeepOutOfUse(*binding);
}

void TutorialToolbar::ReleaseButton(const std::string& name)
{
    mReleasedNames.insert(name);
    UnlockButton(name);
}
