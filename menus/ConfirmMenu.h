#pragma once

#include <string>

#include "menus/DialogMenu.h"

// A two-button question run by the script "confirm_menu", which reads the
// variables "title" and "text" (texts) and "ok-text" and "cancel-text"
// (text keys). The action "ok" confirms; "close" closes as any dialog.
class ConfirmMenu : public DialogMenu {
public:
    ConfirmMenu(const std::string& title, const std::string& text, const std::string& okKey,
                const std::string& cancelKey, Widget* screenBelow);

    void DoAction(const std::string& action, const std::string& parameter, ObjectHandle object) override;
    // What confirming does; by default the dialog closes.
    virtual void Confirm();
};

// "Quit Plenova?": confirming ends the program.
class ConfirmQuitMenu : public ConfirmMenu {
public:
    ConfirmQuitMenu();
    void Confirm() override;
};

// Leaving for the main menu: the texts are the localized prefix + "_title"
// and "_text", the buttons prefix + "_confirm" and "_cancel". Confirming
// stops the looping sounds and closes every open menu, this dialog too,
// leaving the main menu that the board shows.
class ConfirmMainMenu : public ConfirmMenu {
public:
    ConfirmMainMenu(Widget* screenBelow, const std::string& keyPrefix);
    void Confirm() override;
};
