/*
 * Gives each widget its id and lifetime and passes its state changes on to the widget manager.
 * Showing, hiding, enabling or resizing a widget marks the screen dirty and runs the hover test
 * again. Disabling or detaching a widget makes the manager forget it wherever it holds it.
 * Attaching and detaching reach the whole subtree, and removal ends in DetachedFromContainer,
 * which queues auto-delete widgets for deferred deletion.
 */
#include "widgets/Widget.h"

#include "app/ZanduAppBase.h"
#include "platform/WindowMessage.h"
#include "widgets/WidgetManager.h"

namespace {

int gWidgetIdCounter = 0;

} // namespace

// Ids count up from 1 in construction order.
Widget::Widget() : mId(++gWidgetIdCounter) {}

Widget::~Widget()
{
    // Nothing may find the widget while it is being taken apart.
    mRegistration.Release();
    if (mParent == nullptr)
        return;
    // Cleared first, so the DetachedFromContainer that RemoveChild calls does not queue for
    // deletion a widget that is already being destroyed.
    mAutoDelete = false;
    mParent->RemoveChild(this);
}

void Widget::SetVisible(bool visible)
{
    if (visible == mVisible)
        return;
    mVisible = visible;
    MarkDirty();
    if (mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}

void Widget::SetDisabled(bool disabled)
{
    if (disabled == mDisabled)
        return;
    mDisabled = disabled;
    // A disabled widget stops being hovered, captured or focused before anything redraws.
    if (disabled && mWidgetManager != nullptr)
        mWidgetManager->ForgetWidget(this);
    MarkDirty();
    if (!disabled && mWidgetManager != nullptr) {
        // When a widget is enabled under the resting mouse, the hover test runs again at the last
        // mouse point, so the widget is entered without the mouse having to move.
        const FloatPoint local = AbsoluteToLocal(static_cast<float>(mWidgetManager->mLastMouseX),
                                                 static_cast<float>(mWidgetManager->mLastMouseY));
        if (Contains(static_cast<int>(local.mX), static_cast<int>(local.mY)))
            mWidgetManager->TrackMouseOver(mWidgetManager->mLastMouseX, mWidgetManager->mLastMouseY);
    }
}

ZanduAppBase* Widget::GetApplication() const
{
    return mWidgetManager != nullptr ? mWidgetManager->mApplication : nullptr;
}

void Widget::PlaySound(SoundId sound)
{
    if (ZanduAppBase* application = GetApplication())
        application->PlaySample(sound, 0);
}

void Widget::ShowHandCursor(bool show)
{
    if (ZanduAppBase* application = GetApplication())
        application->SetCursorNumber(show ? CURSOR_HAND : CURSOR_POINTER);
}

void Widget::KeyDown(int key)
{
    if (key != platform::VK_TAB || mWidgetManager == nullptr)
        return;
    // Tab moves focus forward and Shift+Tab moves it back; a neighbour that is unset or destroyed
    // reads null, and focus stays where it is.
    Widget* next = mWidgetManager->IsKeyDown(platform::VK_SHIFT) ? mTabPrev.Get() : mTabNext.Get();
    if (next != nullptr)
        mWidgetManager->SetFocusWidget(next);
}

// For example, -2 becomes button 1 with count 2, and 0 becomes the middle button with count 1.
void Widget::MouseDown(int x, int y, int signedCount)
{
    if (signedCount > 0)
        MouseDown(x, y, 0, signedCount);
    else if (signedCount < 0)
        MouseDown(x, y, 1, -signedCount);
    else
        MouseDown(x, y, 2, 1);
}

void Widget::MouseUp(int x, int y, int signedCount)
{
    // The two-argument MouseUp hears every release before the per-button form does.
    MouseUp(x, y);
    if (signedCount > 0)
        MouseUp(x, y, 0, signedCount);
    else if (signedCount < 0)
        MouseUp(x, y, 1, -signedCount);
    else
        MouseUp(x, y, 2, 1);
}

bool Widget::Contains(float x, float y)
{
    // The test is half-open: a widget 100 wide contains x from 0 through 99, but not 100.
    return x >= 0 && x < mWidth && y >= 0 && y < mHeight;
}

bool Widget::Contains(int x, int y)
{
    return x >= 0 && x < mWidth && y >= 0 && y < mHeight;
}

void Widget::AttachedToManager(WidgetManager* manager)
{
    // Walked on a copy, since a child's attach hook may change this list.
    const ChildList children = mChildren;
    for (Widget* child : children) {
        child->mWidgetManager = manager;
        child->AttachedToManager(manager);
    }
    MarkDirty();
    // Only flagged here; the outermost AddChild refreshes hover once, after the whole subtree is
    // attached.
    if (mMouseVisible)
        manager->mHoverRefreshPending = true;
}

void Widget::DetachedFromManager(WidgetManager* manager)
{
    for (Widget* child : mChildren) {
        // Children that are already detached, as DetachFromManager leaves them, are skipped.
        if (child->mWidgetManager == nullptr)
            continue;
        manager->ForgetWidget(child);
        child->DetachedFromManager(manager);
        child->mWidgetManager = nullptr;
    }
}

void Widget::DetachFromManager()
{
    WidgetManager* manager = mWidgetManager;
    if (manager == nullptr)
        return;
    const ChildList children = mChildren;
    for (Widget* child : children)
        child->DetachFromManager();
    // Children go first, so the manager forgets the deepest widgets before their ancestors.
    manager->ForgetWidget(this);
    manager->EraseModalReferences(this);
    DetachedFromManager(manager);
    MarkDirty();
    mWidgetManager = nullptr;
}

void Widget::DetachedFromContainer(WidgetContainer* /*container*/)
{
    // Queued rather than deleted here, so callers further up the stack can still use the widget.
    if (mAutoDelete && gAppBase != nullptr)
        gAppBase->QueueDeferredDelete(this);
}

void Widget::RemoveFromParent()
{
    // Set even when there is no parent: a later AddChild then takes the widget straight back out.
    mRemovalRequested = true;
    if (mParent != nullptr)
        mParent->RemoveChild(this);
}

void Widget::RemoveFromParentKeep()
{
    // Auto-delete is off only for the removal, so the widget is not queued and keeps its own
    // setting afterwards.
    const bool autoDelete = mAutoDelete;
    mAutoDelete = false;
    RemoveFromParent();
    mAutoDelete = autoDelete;
}

void Widget::ResizeWidget(float x, float y, int width, int height)
{
    if (x == mX && y == mY && width == mWidth && height == mHeight)
        return;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
    MarkDirty();
    if (mMouseVisible && mWidgetManager != nullptr)
        mWidgetManager->RefreshMouseOver();
}
