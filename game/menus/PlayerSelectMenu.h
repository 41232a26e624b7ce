#pragma once

#include <array>

#include "app/ObjectRegistry.h"
#include "game/data/ProfileState.h"
#include "menus/InterpreterMenu.h"
#include "widgets/EditListener.h"

class ButtonWidget;
class ProfileNameWidget;

// The player selection, run by the script "player_select": the eight
// player slots as rows of names. Clicking a named row selects that player;
// clicking a free row lets a new name be typed into it, committed by Return
// or the row's ok button; the highlighted player can be deleted after a
// question. Without a named player selected the screen cannot be left.
class PlayerSelectMenu : public InterpreterMenu, public EditListener {
public:
    static constexpr int kButtonsY = 555;
    static constexpr int kFirstRowY = 170;
    static constexpr int kRowSpacing = 42;
    // Between a row and its ok button, so that a row full of wide letters
    // stays clear of it.
    static constexpr int kOkButtonGap = 8;

    PlayerSelectMenu();

    // The rows come once the screen's script has played.
    void OnScriptFinished() override;
    void ButtonClick(int id) override;
    using InterpreterMenu::ButtonClick;

    // The highlighted row's name becomes the selected player, or the slot
    // is freed when the row has none.
    void ApplySelection();
    void CommitRow();
    void DeleteSelected();

    int GetHighlightedRow() const { return mHighlightedRow; }
    ProfileNameWidget* GetRow(int slot) const;
    ButtonWidget* GetRowOkButton(int slot) const;
    ButtonWidget* GetCancelButton() const;
    ButtonWidget* GetDeleteButton() const;

private:
    void ClickRow(int slot);
    void TakeFocus(Widget* widget);

    std::array<Handle<Widget>, kProfileSlotCount> mRows;
    std::array<Handle<Widget>, kProfileSlotCount> mOkButtons;
    Handle<Widget> mCancelButton;
    Handle<Widget> mDeleteButton;
    int mHighlightedRow;
};
