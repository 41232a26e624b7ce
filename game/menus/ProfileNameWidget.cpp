/*
 * Implements one player-selection row, whose label shows the stored name, the free-slot prompt or
 * the enter-name prompt. Typed characters build a new name under IsNameCharAllowed, Return hands
 * the row back to its menu through CommitRow, and a refused printable character starts a short
 * sideways shake that UpdateStep plays out.
 */
#include "game/menus/ProfileNameWidget.h"

#include "game/data/ProfileManager.h"
#include "game/menus/PlayerName.h"
#include "game/menus/PlayerSelectMenu.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"

namespace {

constexpr char kBackspace = 8;
constexpr char kReturn = 13;
constexpr char kFirstPrintable = 32;
constexpr int kShakeAmplitude = 3;
constexpr int kShakeStride = 3;

std::string SlotName(int slot)
{
    return gProfileManager != nullptr ? gProfileManager->GetProfile(slot).name : std::string();
}

} // namespace

ProfileNameWidget::ProfileNameWidget(int x, int y, int slot, PlayerSelectMenu& owner)
    : ButtonWidget(x, y, "ProfileButton", "", true), mSlot(slot), mEmpty(SlotName(slot).empty()), mOwner(owner)
{
    mLabel = mEmpty ? LookupString("no_profile") : SlotName(slot);
}

void ProfileNameWidget::BeginEdit()
{
    // All three states take the pressed image, so hovering leaves a row being edited unchanged;
    // SetLooks brings the up and over images back.
    mUpImage = mOverImage = mDownImage;
    if (mEmpty)
        mLabel = LookupString("enter_name");
    MarkDirty();
}

void ProfileNameWidget::SetLooks()
{
    mUpImage = HoldImage(LookupImage("ProfileButtonUp"));
    mOverImage = HoldImage(LookupImage("ProfileButtonOver"));
    if (mEmpty)
        mLabel = LookupString("no_profile");
    MarkDirty();
}

void ProfileNameWidget::Clear()
{
    mEmpty = true;
    SetLooks();
}

void ProfileNameWidget::CharInput(char c)
{
    // A free row's label holds a prompt, which is dropped before the first character is added.
    if (mEmpty)
        mLabel.clear();
    if (IsNameCharAllowed(mLabel, c)) {
        mLabel += c;
        mEmpty = false;
    } else if (c == kBackspace) {
        if (!mLabel.empty())
            mLabel.pop_back();
        mEmpty = mLabel.empty();
    } else if (c == kReturn) {
        mOwner.CommitRow();
    } else if (static_cast<unsigned char>(c) >= kFirstPrintable) {
        mShakeStepsLeft = kShakeSteps;
    }
    if (mLabel.empty())
        mLabel = LookupString("enter_name");
    MarkDirty();
}

void ProfileNameWidget::UpdateStep()
{
    ButtonWidget::UpdateStep();
    if (mShakeStepsLeft == 0)
        return;
    --mShakeStepsLeft;
    // The label swings every three steps: with 23, 22 or 21 steps left, 7 is odd and the label
    // moves left; with 20, 19 or 18 left, 6 is even and it moves right. At 0 it ends centred.
    const bool right = mShakeStepsLeft / kShakeStride % 2 == 0;
    mLabelOffsetX = mShakeStepsLeft == 0 ? 0 : (right ? kShakeAmplitude : -kShakeAmplitude);
    MarkDirty();
}
