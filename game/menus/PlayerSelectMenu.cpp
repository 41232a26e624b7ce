/*
 * Builds the player selection screen once its script has finished, then keeps the highlighted row,
 * the profile manager's selection and the enabled state of Cancel and Delete in step. Rows and
 * buttons are held only as handles and looked up again through Live on each use. ButtonWidget
 * clicks are routed by widget id to leaving, asking to delete, switching rows or committing a row.
 * Row switches, commits and deletions end in ApplySelection, which writes the highlighted slot to
 * the profile manager. The application's player name follows whichever named row is chosen or
 * committed.
 */
#include "game/menus/PlayerSelectMenu.h"

#include <algorithm>

#include "app/GameApp.h"
#include "game/data/ProfileManager.h"
#include "game/menus/ConfirmDeleteMenu.h"
#include "game/menus/ProfileNameWidget.h"
#include "menus/MenuHost.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kButtonSpacing = 100;

// Resolves the handle and casts it; a widget of another type gives null through dynamic_cast.
template <typename T>
T* Live(const Handle<Widget>& handle)
{
    return dynamic_cast<T*>(handle.Get());
}

void SetPlayerName(const std::string& name)
{
    if (gGameApp != nullptr)
        gGameApp->mPlayerName = name;
}

} // namespace

// Starts on the profile manager's selected slot, or on -1, meaning no highlighted row, when there
// is no manager.
PlayerSelectMenu::PlayerSelectMenu()
    : InterpreterMenu("player_select"), mHighlightedRow(gProfileManager != nullptr ? gProfileManager->GetSelectedSlot() : -1)
{
}

ProfileNameWidget* PlayerSelectMenu::GetRow(int slot) const
{
    // Out-of-range slots, including the -1 for no highlighted row, give null, so callers can pass
    // mHighlightedRow straight in.
    return slot >= 0 && slot < kProfileSlotCount ? Live<ProfileNameWidget>(mRows[slot]) : nullptr;
}

ButtonWidget* PlayerSelectMenu::GetRowOkButton(int slot) const
{
    return slot >= 0 && slot < kProfileSlotCount ? Live<ButtonWidget>(mOkButtons[slot]) : nullptr;
}

ButtonWidget* PlayerSelectMenu::GetCancelButton() const
{
    return Live<ButtonWidget>(mCancelButton);
}

ButtonWidget* PlayerSelectMenu::GetDeleteButton() const
{
    return Live<ButtonWidget>(mDeleteButton);
}

void PlayerSelectMenu::OnScriptFinished()
{
    InterpreterMenu::OnScriptFinished();
    // A row in slot 0 means an earlier finish already built the controls; returning keeps them
    // from being added twice.
    if (GetRow(0) != nullptr)
        return;
    const int middle = mWidth / 2;
    // Cancel goes left of the centre (side -1) and Delete right of it (side 1).
    for (auto [handle, side, label] : {std::tuple{&mCancelButton, -1, "player_select_cancel"},
                                       std::tuple{&mDeleteButton, 1, "player_select_delete"}}) {
        // When AddAppButton gives null, that button is left out and its handle stays unset, so its
        // getter reports null.
        if (ButtonWidget* button = AddAppButton(middle, kButtonsY, label)) {
            // Buttons wider than the spacing move apart rather than overlap.
            const int offset = std::max(kButtonSpacing, (button->mWidth + 1) / 2);
            // With middle 400 and a 250-wide button the offset is max(100, 125) = 125: Cancel's
            // left edge is 400 - 125 - 125 = 150 and Delete's is 400, so they meet at the centre.
            // A 120-wide button keeps offset 100, putting Cancel at 240..360 and Delete at
            // 440..560.
            button->MoveWidget(static_cast<float>(middle + side * offset - button->mWidth / 2), button->mY);
            button->mListener = this;
            *handle = button->GetHandle();
        }
    }
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        // Rows stack down from kFirstRowY by kRowSpacing; slot 2 sits at 170 + 42 * 2 = 254.
        const int y = kFirstRowY + kRowSpacing * slot;
        // The row holds this menu as its owner, so Return typed into it reaches CommitRow.
        auto* row = new ProfileNameWidget(middle, y, slot, *this);
        AddChild(row);
        row->mListener = this;
        mRows[slot] = row->GetHandle();
        ButtonWidget* ok = AddButton(0, y, "ProfileButtonOk", "player_select_ok", true);
        // The ok button is moved after creation because its x depends on the row's width; it stays
        // hidden until a free row is picked.
        ok->MoveWidget(row->mX + static_cast<float>(row->mWidth + kOkButtonGap), ok->mY);
        ok->SetVisible(false);
        ok->mListener = this;
        mOkButtons[slot] = ok->GetHandle();
    }
    // The row highlighted on entry starts with the held-down look but does not take the keyboard
    // focus.
    if (ProfileNameWidget* row = GetRow(mHighlightedRow))
        row->BeginEdit();
    // Brings the profile manager and the Cancel and Delete buttons in line with the starting row
    // before any click.
    ApplySelection();
}

void PlayerSelectMenu::ApplySelection()
{
    ProfileNameWidget* row = GetRow(mHighlightedRow);
    // Only the row's own empty flag counts; the prompt text a free row shows does not make it
    // named.
    const bool named = row != nullptr && !row->IsEmpty();
    if (gProfileManager != nullptr) {
        if (named) {
            // Chosen before the new name is saved: the file never holds a
            // full list with no player chosen.
            gProfileManager->SelectProfile(mHighlightedRow);
            // The slot is written with the row's current label.
            gProfileManager->ResetProfile(mHighlightedRow, row->mLabel);
        } else {
            // With no highlighted row no slot is written, but the selection is still cleared.
            if (row != nullptr)
                gProfileManager->ResetProfile(mHighlightedRow, "");
            gProfileManager->SelectProfile(-1);
        }
    }
    // Both buttons are disabled whenever no named row is highlighted.
    for (ButtonWidget* button : {GetCancelButton(), GetDeleteButton()})
        if (button != nullptr)
            button->SetDisabled(!named);
}

void PlayerSelectMenu::TakeFocus(Widget* widget)
{
    if (mWidgetManager != nullptr && widget != nullptr)
        mWidgetManager->SetFocusWidget(widget);
}

void PlayerSelectMenu::ButtonClick(int id)
{
    // Each live control's id is compared in turn; an id that matches none of them is ignored.
    if (ButtonWidget* cancel = GetCancelButton(); cancel != nullptr && cancel->mId == id) {
        GetMenuHost().ShowMainMenu();
        RemoveFromParent();
        return;
    }
    if (ButtonWidget* remove = GetDeleteButton(); remove != nullptr && remove->mId == id) {
        // The question carries the highlighted row's label; with no highlighted row nothing opens.
        if (ProfileNameWidget* row = GetRow(mHighlightedRow))
            AddMenu(new ConfirmDeleteMenu(row->mLabel, *this));
        return;
    }
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        if (Widget* row = mRows[slot].Get(); row != nullptr && row->mId == id) {
            ClickRow(slot);
            return;
        }
        if (Widget* ok = mOkButtons[slot].Get(); ok != nullptr && ok->mId == id) {
            CommitRow();
            return;
        }
    }
}

// A free row takes the name typed next; a named row selects its player.
void PlayerSelectMenu::ClickRow(int slot)
{
    // Clicking the row that is already highlighted changes nothing.
    if (slot == mHighlightedRow)
        return;
    // The row being left gets its normal look and is committed first; a free row left without a
    // name goes back to its prompt there.
    if (ProfileNameWidget* previous = GetRow(mHighlightedRow)) {
        previous->SetLooks();
        CommitRow();
    }
    mHighlightedRow = slot;
    ProfileNameWidget* row = GetRow(slot);
    row->BeginEdit();
    // A free row takes the keyboard focus, so typed characters reach it, and shows its ok button;
    // a named row becomes the player at once and hands the focus back to the menu.
    if (row->IsEmpty()) {
        TakeFocus(row);
        if (ButtonWidget* ok = GetRowOkButton(slot))
            ok->SetVisible(true);
    } else {
        SetPlayerName(row->mLabel);
        TakeFocus(this);
    }
    ApplySelection();
}

void PlayerSelectMenu::CommitRow()
{
    ProfileNameWidget* row = GetRow(mHighlightedRow);
    if (row == nullptr)
        return;
    // The ok button hides and the focus returns to the menu whether or not a name was typed.
    if (ButtonWidget* ok = GetRowOkButton(mHighlightedRow))
        ok->SetVisible(false);
    TakeFocus(this);
    // Runs before the check below, so a typed name is selected and saved, while a row left empty
    // frees its slot and clears the selection.
    ApplySelection();
    if (!row->IsEmpty()) {
        SetPlayerName(row->mLabel);
        return;
    }
    // A row left empty shows the free-slot prompt again and loses the highlight.
    row->SetLooks();
    mHighlightedRow = -1;
}

void PlayerSelectMenu::DeleteSelected()
{
    ProfileNameWidget* row = GetRow(mHighlightedRow);
    if (row == nullptr)
        return;
    // Clearing the row first makes ApplySelection see it as empty, so its slot is freed and the
    // selection cleared before the highlight is dropped.
    row->Clear();
    ApplySelection();
    mHighlightedRow = -1;
}
