#pragma once

#include "widgets/ButtonWidget.h"

class PlayerSelectMenu;

// One row of the player selection: a button showing the name of its
// profile slot, or a prompt while the slot is free. A free row that holds
// the keyboard focus takes a new name typed into it.
class ProfileNameWidget : public ButtonWidget {
public:
    ProfileNameWidget(int x, int y, int slot, PlayerSelectMenu& owner);

    // Typed characters edit a free row's name; Return commits the row. A
    // character the name cannot hold shakes the name for a moment.
    void CharInput(char c) override;
    void UpdateStep() override;
    // The row looks held down; a free row asks for a name.
    void BeginEdit();
    // The row looks as any other; a free row shows the free-slot prompt.
    void SetLooks();
    // The row is free again.
    void Clear();

    bool IsEmpty() const { return mEmpty; }
    int GetSlot() const { return mSlot; }

    // Update steps a refused character shakes the name.
    static constexpr int kShakeSteps = 24;

private:
    int mSlot;
    bool mEmpty;
    int mShakeStepsLeft = 0;
    PlayerSelectMenu& mOwner;
};
