#include "menus/PopupMenu.h"

#include "animation/ScriptLookup.h"
#include "menus/OverlayAnimation.h"

namespace {

constexpr const char* kIntroScript = "popup_intro";
constexpr const char* kOutroScript = "popup_outro";

// An overlay with no script to run would never end, and would swallow
// every click until then.
bool HasScript(const std::string& name)
{
    const ScriptRef script = LookupAnimation(name);
    return script && !script->mBody.empty();
}

// The overlay that animates the popup; the popup is named in it without
// being put in its layer or watched, so the overlay's end leaves it be.
OverlayAnimation* MakeOverlay(const std::string& script, PopupMenu& popup)
{
    auto* overlay = new OverlayAnimation(script);
    overlay->SetNamedObject("menu", &popup);
    return overlay;
}

} // namespace

PopupMenu::PopupMenu(Image* background) : Menu(background, true, true) {}

void PopupMenu::AttachedToManager(WidgetManager* manager)
{
    Menu::AttachedToManager(manager);
    if (mIntro && mWidgetManager != nullptr && HasScript(kIntroScript))
        AddChild(MakeOverlay(kIntroScript, *this));
}

void PopupMenu::RemoveFromParent()
{
    const bool drawn = mVisible && (mWidgetFlagsMod.mRemoveFlags & WIDGETFLAGS_DRAW) == 0;
    if (mOutroId != 0)
        return;
    if (!mIntro || !drawn || mWidgetManager == nullptr || !HasScript(kOutroScript)) {
        Menu::RemoveFromParent();
        return;
    }
    // The screen below must not stop the outro by taking the focus.
    SetPauseWhenUnfocused(false);
    OverlayAnimation* outro = MakeOverlay(kOutroScript, *this);
    ListenTo(*outro);
    mOutroId = outro->mId;
    AddChild(outro);
}

void PopupMenu::AnimationComplete(int id)
{
    Menu::AnimationComplete(id);
    if (id == mOutroId && mOutroId != 0)
        Menu::RemoveFromParent();
}
