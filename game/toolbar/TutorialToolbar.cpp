#include "game/toolbar/TutorialToolbar.h"

#include "game/tutorial/Tutorial.h"

TutorialToolbar::TutorialToolbar(Widget& levelScreen, GridManager* gridManager, int levelIndex)
    : Toolbar(levelScreen, gridManager, levelIndex)
{
}

void TutorialToolbar::StartScriptByName(const std::string& name)
{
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

// The look of a disabled button without its own disabled image.
void TutorialToolbar::LockButton(ButtonWidget& button)
{
    button.SetDisabled(true);
    button.mDisabledImage = nullptr;
}

void TutorialToolbar::OnButtonAdded(const ScriptBinding& binding)
{
    Toolbar::OnButtonAdded(binding);
    ButtonWidget* button = binding.GetButton();
    if (mRestricted && button != nullptr && !button->mDisabled && !IsAllowed(binding.mName) &&
        !IsReleased(binding.mName))
        LockButton(*button);
}

void TutorialToolbar::RunBinding(const ScriptBinding& pressed)
{
    // The rebuild below replaces the bindings.
    const ScriptBinding binding = pressed;
    mReleasedNames.erase(binding.mName);
    Toolbar::RunBinding(binding);
    if (binding.mKind != BindingKind::Launch)
        RestartScript();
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
    for (const auto& [id, binding] : GetBindings()) {
        ButtonWidget* button = binding.GetButton();
        if (button != nullptr && !button->mDisabled && !IsAllowed(binding.mName))
            LockButton(*button);
    }
}

void TutorialToolbar::SetButtonDisabled(const std::string& name, bool disable)
{
    if (disable)
        mAllowedNames.erase(name);
    else
        mAllowedNames.insert(name);
    if (ButtonWidget* button = FindBoundButton(name))
        button->SetDisabled(disable);
}

void TutorialToolbar::ReleaseButton(const std::string& name)
{
    mReleasedNames.insert(name);
    if (ButtonWidget* button = FindBoundButton(name); button != nullptr && button->mDisabled)
        button->SetDisabled(false);
}
