#pragma once

#include <string>

#include "app/ObjectRegistry.h"
#include "menus/Menu.h"
#include "widgets/EditListener.h"

class ButtonWidget;
class EditWidget;
class TitleScreen;

// The panel over the title screen where a new player types a name; the ok
// button (or Return) makes the player and enters the game. An empty name
// cannot be confirmed. The rule of names stands under the field, and turns
// to the warning colour for a moment when a key is refused.
class EnterNameMenu : public Menu, public EditListener {
public:
    explicit EnterNameMenu(TitleScreen& titleScreen);

    void Draw(Graphics* g) override;
    void UpdateStep() override;
    void AttachedToManager(WidgetManager* manager) override;
    void ButtonClick(int id) override;
    using Menu::ButtonClick;

    // Return with a name acts as the ok button.
    bool AcceptKey(int id, int key) override;
    bool AcceptChar(int id, char c) override;

    EditWidget* GetEditBox() const;
    ButtonWidget* GetOkButton() const;

    // Update steps a refused key keeps the rule in the warning colour.
    static constexpr int kRefusalSteps = 120;

private:
    void Confirm();

    Handle<Widget> mTitleScreen;
    Handle<Widget> mEditBox;
    Handle<Widget> mOkButton;
    std::shared_ptr<Image> mPanel;
    int mRefusalStepsLeft = 0;
};
