#include "menus/PopupMenu.h"

#include "animation/ScriptLookup.h"
#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "menus/OverlayAnimation.h"

namespace {

constexpr const char* kIntroScript = "popup_intro";
constexpr const char* kOutroScript = "popup_outro";
// The warm dark of the panels' outlines, over half the picture behind.
const Color kDim = Color::FromRgba(31, 20, 13, 128);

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

void PopupMenu::Draw(Graphics* g)
{
    if (gAppBase != nullptr) {
        // Wider than the screen by half a screen on every side: the intro
        // scales the popup and what it draws about its middle.
        const int width = gAppBase->GetAppWidth();
        const int height = gAppBase->GetAppHeight();
        g->SetColor(kDim);
        g->FillRect(-static_cast<int>(mX) - width / 2, -static_cast<int>(mY) - height / 2, width * 2, height * 2);
    }
    Menu::Draw(g);
}

void PopupMenu::AnimationComplete(int id)
{
    Menu::AnimationComplete(id);
    if (id == mOutroId && mOutroId != 0)
        Menu::RemoveFromParent();
}
