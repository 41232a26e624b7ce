/*
 * Builds a name entry panel: an edit field limited to the name length and an ok button, with the
 * field focused once the menu joins a manager. Keys and characters pass through AcceptKey and
 * AcceptChar before the field takes them; a refused character starts a countdown that UpdateStep
 * runs down and Draw shows as the warning font. Confirm makes the profile, removes the panel and
 * enters the game on the title screen.
 */
#include "game/menus/EnterNameMenu.h"

#include <optional>

#include "game/data/ProfileManager.h"
#include "game/menus/PlayerName.h"
#include "graphics/Color.h"
#include "graphics/Graphics.h"
#include "menus/TitleScreen.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "widgets/ButtonWidget.h"
#include "widgets/EditWidget.h"
#include "widgets/WidgetManager.h"

namespace {

constexpr int kReturnKey = 13;
constexpr int kTitleY = 36;
constexpr int kRuleY = 123;

// An empty optional when the table has no such name.
std::optional<std::shared_ptr<Font>> FindFont(const std::string& name)
{
    return FontTable().Find(name);
}

} // namespace

EnterNameMenu::EnterNameMenu(TitleScreen& titleScreen)
    : Menu(LookupImage("EnterName").get(), true, true), mTitleScreen(titleScreen.GetHandle()),
      mPanel(LookupImage("EnterName"))
{
    auto* edit = new EditWidget(*this);
    if (std::optional<std::shared_ptr<Font>> font = FindFont("bold4"); font && *font)
        edit->SetFont(**font);
    // A transparent background and outline leave only the white text and the cursor colour over
    // the panel.
    const Color clear{0, 0, 0, 0};
    edit->SetColor(EditWidget::kColorBackground, clear);
    edit->SetColor(EditWidget::kColorOutline, clear);
    edit->SetColor(EditWidget::kColorText, Color{255, 255, 255, 255});
    edit->SetColor(EditWidget::kColorSelection, ColorConstantTable().Lookup("enter_name_cursor"));
    // A paste keeps what of it a name holds, from its start.
    edit->mMaxChars = kMaxNameLength;
    edit->Resize(35, 68, 224, 30);
    edit->SetVisible(true);
    mEditBox = edit->GetHandle();
    AddChild(edit);

    ButtonWidget* ok = AddButton(278, 50, "EnterNameOk", "", true);
    ok->mListener = this;
    mOkButton = ok->GetHandle();
}

EditWidget* EnterNameMenu::GetEditBox() const
{
    return dynamic_cast<EditWidget*>(mEditBox.Get());
}

ButtonWidget* EnterNameMenu::GetOkButton() const
{
    return dynamic_cast<ButtonWidget*>(mOkButton.Get());
}

void EnterNameMenu::AttachedToManager(WidgetManager* manager)
{
    Menu::AttachedToManager(manager);
    if (mWidgetManager != nullptr)
        mWidgetManager->SetFocusWidget(GetEditBox());
}

bool EnterNameMenu::AcceptKey(int id, int key)
{
    EditWidget* edit = GetEditBox();
    // True lets the field take the key; only Return on a non-empty name is kept from it and
    // confirms.
    if (edit == nullptr || id != edit->mId || key != kReturnKey || edit->GetText().empty())
        return true;
    Confirm();
    return false;
}

bool EnterNameMenu::AcceptChar(int id, char c)
{
    EditWidget* edit = GetEditBox();
    // An allowed character goes to the field; a refused one is dropped and starts the warning.
    if (edit == nullptr || id != edit->mId || IsNameCharAllowed(edit->GetText(), c))
        return true;
    mRefusalStepsLeft = kRefusalSteps;
    MarkDirty();
    return false;
}

void EnterNameMenu::UpdateStep()
{
    Menu::UpdateStep();
    // Counts down from 120; the step that reaches 0 redraws so the rule returns to its normal
    // font.
    if (mRefusalStepsLeft > 0 && --mRefusalStepsLeft == 0)
        MarkDirty();
}

void EnterNameMenu::ButtonClick(int id)
{
    if (ButtonWidget* ok = GetOkButton(); ok != nullptr && ok->mId == id)
        Confirm();
}

void EnterNameMenu::Confirm()
{
    EditWidget* edit = GetEditBox();
    if (edit == nullptr || edit->GetText().empty())
        return;
    if (gProfileManager != nullptr)
        gProfileManager->CreateProfile(edit->GetText());
    // The title screen is fetched before this panel leaves its parent, and then enters the game.
    auto* title = dynamic_cast<TitleScreen*>(mTitleScreen.Get());
    RemoveFromParent();
    if (title != nullptr)
        title->EnterGame();
}

void EnterNameMenu::Draw(Graphics* g)
{
    Menu::Draw(g);
    std::optional<std::shared_ptr<Font>> font = FindFont("bold5");
    g->SetFont(font ? font->get() : nullptr);
    g->SetColor(Color{255, 255, 255, 255});
    g->DrawTextAligned(LookupString("enter_name_menu"), mWidth / 2, kTitleY, 0, kJustifyCentre);
    // The rule's font follows the refusal countdown.
    std::optional<std::shared_ptr<Font>> ruleFont = FindFont(mRefusalStepsLeft > 0 ? "small_warning" : "small");
    g->SetFont(ruleFont ? ruleFont->get() : nullptr);
    g->DrawTextAligned(LookupString("enter_name_rule"), mWidth / 2, kRuleY, 0, kJustifyCentre);
}
