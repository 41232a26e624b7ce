#pragma once

#include "app/ObjectRegistry.h"
#include "audio/SoundManager.h"
#include "widgets/WidgetContainer.h"

class ZanduAppBase;

// A node of the widget tree: identity, visibility, enabled, focus and hover
// state, tab neighbours, and the events the widget manager delivers.
class Widget : public WidgetContainer {
public:
    Widget();
    // A widget deleted while still in a container leaves it first, without
    // being queued for deletion again.
    ~Widget() override;

    virtual void OrderChanged() {}
    virtual void SetVisible(bool visible);
    virtual void SetDisabled(bool disabled);
    virtual void ShowHandCursor(bool show);
    virtual bool AcceptsFocus() { return mAcceptsFocus; }
    virtual void DrawDeferredLayer(Graphics* g, int /*priority*/) { DrawDeferredLayer(g); }
    virtual void DrawDeferredLayer(Graphics* /*g*/) {}
    virtual void GotFocus() { mHasFocus = true; }
    virtual void LostFocus() { mHasFocus = false; }
    virtual void CharInput(char /*c*/) {}
    virtual void KeyDown(int key);
    virtual void KeyUp(int /*key*/) {}
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void MouseMove(int /*x*/, int /*y*/) {}
    // Buttons: 0 left, 1 right, 2 middle.
    virtual void MouseDown(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {}
    // Signed count: left positive (2 double click), right negative, middle 0.
    virtual void MouseDown(int x, int y, int signedCount);
    virtual void MouseUp(int /*x*/, int /*y*/, int /*button*/, int /*clickCount*/) {}
    virtual void MouseUp(int x, int y, int signedCount);
    virtual void MouseUp(int /*x*/, int /*y*/) {}
    virtual void MouseDrag(int /*x*/, int /*y*/) {}
    virtual void MouseWheel(int /*delta*/) {}
    virtual bool Contains(float x, float y);
    virtual IntRect GetRect() { return IntRect{0, 0, mWidth, mHeight}; }
    virtual void AttachedToManager(WidgetManager* manager);
    virtual void DetachedFromManager(WidgetManager* manager);
    virtual void AttachedToContainer(WidgetContainer* /*container*/) {}
    virtual void DetachedFromContainer(WidgetContainer* container);
    virtual void RemoveFromParent();
    virtual void RemoveFromParentKeep();
    virtual bool Contains(int x, int y);
    // As a dialog of the application (a screen shown by id): whether it
    // keeps mouse and focus from the widgets below it, and the notice that
    // it has been registered and put in the tree.
    virtual bool IsModal() { return false; }
    virtual void DialogAdded() {}

    void ResizeWidget(float x, float y, int width, int height);
    void MoveWidget(float x, float y) { ResizeWidget(x, y, mWidth, mHeight); }
    void DetachFromManager();
    // The application of the tree the widget is in; null while detached.
    ZanduAppBase* GetApplication() const;
    // Plays the sound through the application, at once; nothing while detached.
    void PlaySound(SoundId sound);
    // How scripts and game data name this widget: a checked handle that goes
    // stale when the widget is destroyed.
    Handle<Widget> GetHandle() { return mRegistration.GetHandle(); }

    int mId;
    bool mVisible = true;
    bool mMouseVisible = true;
    bool mDisabled = false;
    bool mHasFocus = false;
    bool mIsDown = false;
    bool mIsOver = false;
    bool mWantsHandCursor = false;
    bool mAcceptsFocus = false;
    bool mAutoDelete = true;
    bool mRemovalRequested = false;
    // Named by handle: a neighbour that is deleted is no longer found.
    Handle<Widget> mTabPrev;
    Handle<Widget> mTabNext;

private:
    RegisteredObject<Widget> mRegistration{this};
};
