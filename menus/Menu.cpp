/*
 * Implements the base menu. Construction sizes and places the menu and makes it owner of its
 * children. Attaching registers the menu with the host's menu stack and takes the focus; detaching
 * and destruction take it off again. While paused, the menu removes its mouse flags through the
 * widget flag modifier and gives them back when it resumes. AddMenu closes raised menus before a
 * new screen, then hands the menu, or its transition, to the application.
 */
#include "menus/Menu.h"

#include "app/CursorNumber.h"
#include "app/ZanduAppBase.h"
#include "graphics/D3DInterface.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "menus/MenuHost.h"
#include "menus/MenuStack.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace {

int ScreenWidth()
{
    return gAppBase ? gAppBase->GetAppWidth() : 0;
}

int ScreenHeight()
{
    return gAppBase ? gAppBase->GetAppHeight() : 0;
}

} // namespace

Menu::Menu(Image* background, bool raised, bool centred) : AnimationWidget("", 0, 0, false), mRaised(raised)
{
    mMouseVisible = true;
    // Children find their menu as their owner, and pause with it.
    SetOwnerRecursive(this, true);
    int x = 0;
    int y = 0;
    if (background != nullptr) {
        SetImageCentered(background);
        if (centred) {
            // Centring uses the size just taken from the background: a 400x300 picture on 1024x768
            // sits at (312, 234).
            x = ScreenWidth() / 2 - mWidth / 2;
            y = ScreenHeight() / 2 - mHeight / 2;
        }
    } else {
        ResizeWidget(0, 0, ScreenWidth(), ScreenHeight());
    }
    MoveTo(static_cast<float>(x), static_cast<float>(y), kLeaveUnchanged, 0, 0, 0, false, 0);
    if (raised) {
        mPriority = 2;
        mZOrder = 2;
    }
    if (gAppBase != nullptr)
        gAppBase->SetCursorNumber(CURSOR_POINTER);
}

Menu::~Menu()
{
    // Being deleted already: whatever takes it out must not queue it again.
    mAutoDelete = false;
    // The menu leaves the application's dialogs, then any parent, then the menu stack, so no list
    // keeps a pointer to the deleted menu.
    if (gAppBase != nullptr)
        gAppBase->KillDialogEx(mId, true, false);
    if (mParent != nullptr)
        mParent->RemoveChild(this);
    GetMenuHost().GetMenuStack().Remove(this, nullptr);
}

bool Menu::IsPaused()
{
    if (gAppBase != nullptr && gAppBase->IsAppPaused())
        return true;
    // A screen-saver preview runs inside another program's window, which
    // has the focus: the preview must play on regardless.
    const bool inPreview = gAppBase != nullptr && gAppBase->mPreviewParent != 0;
    // Losing the focus pauses a menu only while it is attached to a manager.
    return mPauseWhenUnfocused && mWidgetManager != nullptr && !mFocused && !inPreview;
}

void Menu::UpdateMouseBlock()
{
    if (IsPaused()) {
        // Only bits not already removed are recorded, so resuming gives back just what pausing
        // took; a mouse bit removed beforehand stays removed.
        if (mBlockedMouseBits == 0) {
            mBlockedMouseBits = WIDGETFLAGS_MOUSE & ~mWidgetFlagsMod.mRemoveFlags;
            mWidgetFlagsMod.mRemoveFlags |= mBlockedMouseBits;
        }
    } else {
        mWidgetFlagsMod.mRemoveFlags &= ~mBlockedMouseBits;
        mBlockedMouseBits = 0;
    }
}

void Menu::GotFocus()
{
    AnimationWidget::GotFocus();
    GetMenuHost().GetMenuStack().SetActive(this);
    MarkDirty();
}

void Menu::CharInput(char c)
{
    mTypedCharacters += c;
    // The characters form a sliding window: typing "abcdefghi" keeps "bcdefghi". Once the window
    // is full, every further character sends it again.
    if (mTypedCharacters.size() > kTypedCodeLength)
        mTypedCharacters.erase(0, mTypedCharacters.size() - kTypedCodeLength);
    if (mTypedCharacters.size() == kTypedCodeLength)
        GetMenuHost().HandleDeveloperCode(mTypedCharacters);
}

void Menu::MouseDown(int x, int y, int signedCount)
{
    AnimationWidget::MouseDown(x, y, signedCount);
    // A click on a paused menu brings the focus back to it, then the mouse block is checked again.
    if (!IsPaused() || mWidgetManager == nullptr)
        return;
    mWidgetManager->SetFocusWidget(this);
    UpdateMouseBlock();
}

void Menu::AttachedToManager(WidgetManager* manager)
{
    GetMenuHost().GetMenuStack().Add(this);
    // The focus comes before the script starts: a popup that the script
    // opens at once keeps the focus it takes.
    if (!mRemovalRequested)
        manager->SetFocusWidget(this);
    AnimationWidget::AttachedToManager(manager);
}

void Menu::DetachedFromManager(WidgetManager* manager)
{
    AnimationWidget::DetachedFromManager(manager);
    GetMenuHost().GetMenuStack().Remove(this, manager);
}

void Menu::RemoveFromParent()
{
    mRemovalRequested = true;
    // A menu the application does not kill as a dialog leaves its parent directly.
    if (gAppBase == nullptr || !gAppBase->KillDialogWidget(this))
        AnimationWidget::RemoveFromParent();
}

Menu* Menu::CreateTransition()
{
    return GetMenuHost().CreateScreenTransition(this);
}

ButtonWidget* Menu::AddButton(int x, int y, const std::string& imageBaseName, const std::string& label,
                              bool localize)
{
    auto* button = new ButtonWidget(x, y, imageBaseName, label, localize);
    AddChild(button);
    return button;
}

ButtonWidget* Menu::AddAppButton(int x, int y, const std::string& label)
{
    ButtonWidget* button = GetMenuHost().CreateButton(0, this, label);
    if (button == nullptr)
        return nullptr;
    // x is the button's centre, so its left edge sits half its width to the left.
    button->MoveWidget(static_cast<float>(x - button->mWidth / 2), static_cast<float>(y));
    AddChild(button);
    return button;
}

bool Menu::SetPauseWhenUnfocused(bool pause)
{
    const bool before = mPauseWhenUnfocused;
    mPauseWhenUnfocused = pause;
    if (pause != before)
        UpdateMouseBlock();
    return before;
}

void Menu::SetFocused(bool focused)
{
    mFocused = focused;
    UpdateMouseBlock();
}

void Menu::CaptureScreen(bool drawWidgets)
{
    // The old picture is dropped first, so without a renderer the menu keeps no picture.
    mCapturedImage.reset();
    D3DInterface* renderer = gAppBase ? gAppBase->mRenderer.get() : nullptr;
    if (renderer == nullptr)
        return;
    if (!drawWidgets) {
        mCapturedImage = renderer->CaptureDrawBuffer();
        return;
    }
    // Draws the application manager's whole widget tree into a fresh image at this menu's size.
    // The Graphics goes out of scope before the image is kept.
    auto image = std::make_unique<Image>(*renderer);
    image->Create(mWidth, mHeight);
    {
        Graphics g(image.get());
        gAppBase->mWidgetManager->DrawChildrenTo(&g);
    }
    mCapturedImage = std::move(image);
}

Image* Menu::ReadPicture(const std::string& fileName)
{
    // The image is released from its owner, so the caller owns the returned picture.
    return gAppBase ? gAppBase->GetImage(fileName, true, 1, 1, 0).release() : nullptr;
}

void Menu::OwnPictureAndCoverScreen()
{
    // The menu frees the picture itself, and its bounds become the screen's rather than the
    // picture's.
    mOwnsImage = true;
    ResizeWidget(0, 0, ScreenWidth(), ScreenHeight());
}

void AddMenu(Menu* menu)
{
    if (gAppBase == nullptr) {
        // Without an application nothing can take ownership, so the menu is deleted here.
        delete menu;
        return;
    }
    // Nothing of the old screen stays drawn over the new one, or answers
    // the clicks meant for it.
    if (!menu->IsRaised())
        GetMenuHost().GetMenuStack().CloseRaised(*gAppBase);
    // When the transition yields null, the menu itself is shown.
    Menu* shown = menu->mTransition ? menu->CreateTransition() : menu;
    gAppBase->AddDialog(shown != nullptr ? shown : menu);
}
