/*
 * The root container of the widget tree. It turns window input into widget events and keeps the
 * shared state those events rest on: the hovered widget, the captured widget with its held
 * buttons, the focused widget and the base modal widget. ForgetWidget clears these when a widget
 * is removed or disabled. It runs update ticks and draws frames, and deferred overlays are drawn
 * in rising priority between the widgets. A stack of modal layers chooses the base modal widget
 * and the flag modifier applied to the widgets below it.
 */
#include "widgets/WidgetManager.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "graphics/Image.h"
#include "widgets/ClickListener.h"

#include <algorithm>

WidgetManager::WidgetManager(ZanduAppBase* application) : mApplication(application)
{
    // The manager is its own manager, so AddChild attaches screens to it and MarkDirty reaches it.
    mWidgetManager = this;
}

WidgetManager::~WidgetManager()
{
    // Detach the screens while the lists still exist, so each is forgotten and
    // its layers erased as on any removal.
    RemoveAllChildren(false, false);
}

void WidgetManager::SetMouseRemapRects(const IntRect& source, const IntRect& presentation)
{
    mSourceRect = source;
    mPresentationRect = presentation;
    // The source's offset is kept as a margin on both sides: an 800-wide source at x 10 gives a
    // width of 820.
    mWidth = source.mWidth + 2 * source.mX;
    mHeight = source.mHeight + 2 * source.mY;
}

namespace {

// One axis of the window-to-draw-buffer mapping. A presentation of no extent
// (a window shrunk to nothing) maps every point to the source's start.
int RemapAxis(int value, int presentationStart, int presentationLength, int sourceStart, int sourceLength)
{
    if (presentationLength == 0)
        return sourceStart;
    // Example: with the presentation at x 100, 400 wide, and the source at 0, 800 wide, window x
    // 300 maps to (300 - 100) * 800 / 400 = 400. Integer division truncates.
    return (value - presentationStart) * sourceLength / presentationLength + sourceStart;
}

} // namespace

void WidgetManager::RemapMousePoint(int& x, int& y) const
{
    x = RemapAxis(x, mPresentationRect.mX, mPresentationRect.mWidth, mSourceRect.mX, mSourceRect.mWidth);
    y = RemapAxis(y, mPresentationRect.mY, mPresentationRect.mHeight, mSourceRect.mY, mSourceRect.mHeight);
}

bool WidgetManager::UpdateTick()
{
    // A pending hover refresh runs first, so widgets update against the current hover state.
    RefreshMouseOverIfPending();
    FlagsModRecord record = ComputeFlagsMod();
    ++mUpdateCount;
    // The manager marks itself as already updated this tick, so the walk updates only the widgets
    // below it. The return value tells the caller whether a frame is owed.
    mLastUpdateCount = mUpdateCount;
    UpdateTree(record);
    return mDirty;
}

bool WidgetManager::UpdateTickFraction(float fraction)
{
    // Neither the tick count nor the hover state changes here.
    FlagsModRecord record = ComputeFlagsMod();
    UpdateTreeFraction(record, fraction);
    return mDirty;
}

bool WidgetManager::IsEveryScreenPaused()
{
    // True when there are no screens.
    return std::all_of(mChildren.begin(), mChildren.end(), [](Widget* screen) { return screen->IsPaused(); });
}

bool WidgetManager::DrawFrame()
{
    // Without a buffer the frame stays owed until there is one to draw into.
    if (!mDirty || mDrawDestination == nullptr)
        return false;
    DrawWholeFrame();
    // Cleared only once the frame is drawn.
    mDirty = false;
    return true;
}

void WidgetManager::DrawWholeFrame()
{
    if (mDrawDestination == nullptr)
        return;
    FlagsModRecord record = ComputeFlagsMod();
    // Overlays left from an earlier frame are dropped before anything draws.
    mCurrentOverlayPriority = kNoOverlayPriority;
    mDeferredOverlays.clear();
    mDrawDestination->Clear();
    Graphics frame(mDrawDestination);
    mCurrentGraphics = &frame;
    Graphics origin(frame);
    // Widgets are placed in source coordinates; shifting by the source start puts that start at
    // the buffer's origin.
    origin.Translate(static_cast<float>(-mSourceRect.mX), static_cast<float>(-mSourceRect.mY));
    DrawTopLevelWidgets(record, origin);
    // Overlays with priority above every widget drawn so far come out last.
    DrawDeferredOverlays(kNoOverlayPriority);
    mCurrentGraphics = nullptr;
}

// Draws into the caller's graphics, without clearing them and without resetting the overlay list.
void WidgetManager::DrawChildrenTo(Graphics* g)
{
    mCurrentGraphics = g;
    FlagsModRecord record = ComputeFlagsMod();
    DrawTopLevelWidgets(record, *g);
    mCurrentGraphics = nullptr;
}

std::unique_ptr<Image> WidgetManager::RenderWidgetToImage(Widget* widget, D3DInterface& renderer)
{
    auto image = std::make_unique<Image>(renderer);
    // The widget draws from its own origin, not from its position in the tree.
    image->Create(widget->mWidth, widget->mHeight);
    {
        Graphics g(image.get());
        mCurrentGraphics = &g;
        FlagsModRecord record = ComputeFlagsMod();
        widget->DrawTree(record, &g);
    }
    mCurrentGraphics = nullptr;
    return image;
}

void WidgetManager::DrawTopLevelWidgets(FlagsModRecord& record, const Graphics& base)
{
    ForEachChild([&](Widget* widget) {
        // Checked before visibility, so a hidden base modal widget still marks the screens after
        // it as above the modal layer.
        if (widget == mBaseModalWidget)
            record.mIsAboveModal = true;
        if (!widget->mVisible)
            return;
        // A copy per screen: whatever one screen leaves batched or layered
        // is sent or composited before the next one draws.
        Graphics copy(base);
        copy.Translate(widget->mX, widget->mY);
        widget->DrawTree(record, &copy);
    });
}

void WidgetManager::AddDeferredOverlay(Widget* widget, int priority)
{
    mDeferredOverlays.push_back(DeferredOverlay{widget, priority});
    // mCurrentOverlayPriority always holds the lowest priority still waiting.
    mCurrentOverlayPriority = std::min(mCurrentOverlayPriority, priority);
    MarkScreenDirty();
}

void WidgetManager::DrawDeferredOverlays(int maxPriority)
{
    // Each pass draws every overlay at the current lowest priority, then moves to the next lowest.
    // Example: overlays at 1, 3 and 7, drawn before a widget of priority 5, come out as 1 then 3;
    // the 7 waits because 7 >= 5. Once none are left, the list is emptied.
    for (;;) {
        int next = kNoOverlayPriority;
        for (DeferredOverlay& overlay : mDeferredOverlays) {
            if (overlay.mWidget == nullptr)
                continue;
            if (overlay.mPriority == mCurrentOverlayPriority)
                DrawOverlay(overlay);
            else
                next = std::min(next, overlay.mPriority);
        }
        mCurrentOverlayPriority = next;
        if (next == kNoOverlayPriority) {
            mDeferredOverlays.clear();
            return;
        }
        if (next >= maxPriority)
            return;
    }
}

void WidgetManager::DrawOverlay(DeferredOverlay& overlay)
{
    Widget* widget = overlay.mWidget;
    // Cleared before drawing, so a later pass over the list cannot draw the overlay a second time.
    overlay.mWidget = nullptr;
    Graphics copy(*mCurrentGraphics);
    const FloatPoint position = widget->GetAbsolutePosition();
    // Uses the same source-start shift as DrawWholeFrame, since it draws from mCurrentGraphics,
    // which is not translated.
    copy.Translate(position.mX - static_cast<float>(mSourceRect.mX), position.mY - static_cast<float>(mSourceRect.mY));
    widget->DrawDeferredLayer(&copy, overlay.mPriority);
}

int WidgetManager::ButtonBit(int signedCount)
{
    // Left (positive) gives 1, right (negative) gives 2, and middle (0) gives 4.
    if (signedCount < 0)
        return 2;
    return signedCount == 0 ? 4 : 1;
}

void WidgetManager::EnterWidget(Widget* widget)
{
    widget->mIsOver = true;
    if (widget->mWantsHandCursor)
        widget->ShowHandCursor(true);
    widget->MouseEnter();
}

void WidgetManager::LeaveWidget(Widget* widget)
{
    widget->mIsOver = false;
    // The hand cursor is not undone while the application's cursor is hidden.
    if (widget->mWantsHandCursor && (mApplication == nullptr || mApplication->mCursorNumber != CURSOR_NONE))
        widget->ShowHandCursor(false);
    widget->MouseLeave();
}

void WidgetManager::ClearOverWidget()
{
    Widget* old = mOverWidget;
    // Cleared before MouseLeave runs, so a call from the handler back into the manager finds no
    // widget to leave again.
    mOverWidget = nullptr;
    if (old != nullptr)
        LeaveWidget(old);
}

void WidgetManager::TrackMouseOver(int x, int y)
{
    const bool moved = x != mLastMouseX || y != mLastMouseY;
    mLastMouseX = x;
    mLastMouseY = y;
    float localX = 0;
    float localY = 0;
    Widget* widget = FindWidgetAt(static_cast<float>(x), static_cast<float>(y), &localX, &localY);
    // Disabled widgets are never hit. A new widget is entered and then gets a MouseMove; the same
    // widget gets a MouseMove only when the point changed.
    if (widget != mOverWidget) {
        ClearOverWidget();
        mOverWidget = widget;
        if (widget != nullptr) {
            EnterWidget(widget);
            widget->MouseMove(static_cast<int>(localX), static_cast<int>(localY));
        }
    } else if (widget != nullptr && moved) {
        widget->MouseMove(static_cast<int>(localX), static_cast<int>(localY));
    }
}

void WidgetManager::RefreshMouseOver()
{
    // While a widget holds the capture, hover never moves to another widget; it is only dropped
    // when the captured widget is no longer under the mouse.
    if (mCapturedWidget != nullptr) {
        if (mOverWidget != nullptr &&
            FindWidgetAt(static_cast<float>(mLastMouseX), static_cast<float>(mLastMouseY), nullptr, nullptr) !=
                mCapturedWidget)
            ClearOverWidget();
    } else if (mMouseInWindow) {
        TrackMouseOver(mLastMouseX, mLastMouseY);
    }
}

void WidgetManager::RefreshMouseOverIfPending()
{
    if (!mHoverRefreshPending)
        return;
    mHoverRefreshPending = false;
    RefreshMouseOver();
}

bool WidgetManager::OnMouseMove(int x, int y)
{
    // Any held button turns movement into a drag.
    if (mCapturedButtons != 0) {
        OnMouseDrag(x, y);
    } else {
        mMouseInWindow = true;
        TrackMouseOver(x, y);
    }
    return true;
}

void WidgetManager::OnMouseDrag(int x, int y)
{
    mMouseInWindow = true;
    mLastMouseX = x;
    mLastMouseY = y;
    if (mOverWidget != nullptr && mOverWidget != mCapturedWidget)
        ClearOverWidget();
    if (mCapturedWidget == nullptr)
        return;
    const FloatPoint local = mCapturedWidget->AbsoluteToLocal(static_cast<float>(x), static_cast<float>(y));
    // The drag goes to the captured widget in its own coordinates, even when the mouse is outside
    // it.
    mCapturedWidget->MouseDrag(static_cast<int>(local.mX), static_cast<int>(local.mY));
    // The drag handler may have ended the capture, for example by removing the widget.
    if (mCapturedWidget == nullptr)
        return;
    if (FindWidgetAt(static_cast<float>(x), static_cast<float>(y), nullptr, nullptr) == mCapturedWidget) {
        if (mOverWidget == nullptr) {
            mOverWidget = mCapturedWidget;
            EnterWidget(mCapturedWidget);
        }
    } else {
        ClearOverWidget();
    }
}

bool WidgetManager::OnMouseDown(int x, int y, int signedCount)
{
    // With mLeftButtonOnly set, right and middle presses are swallowed.
    if (mLeftButtonOnly && signedCount < 1)
        return true;
    // The hover test runs first, so the pressed widget is also the hovered one.
    TrackMouseOver(x, y);
    if (!mClickListeners.empty()) {
        // Listeners are called from a copy, so they may add or remove listeners while being
        // called.
        const std::vector<ClickListener*> listeners = mClickListeners;
        for (ClickListener* listener : listeners)
            listener->BeforeMouseDown(signedCount);
    }
    Widget* widget = FindWidgetAt(static_cast<float>(x), static_cast<float>(y), nullptr, nullptr);
    // A second button pressed while another is held goes to the widget that already holds the
    // capture.
    if (mCapturedWidget != nullptr)
        widget = mCapturedWidget;
    mCapturedButtons |= ButtonBit(signedCount);
    mCapturedWidget = widget;
    if (widget != nullptr) {
        // Focus moves before the widget hears the press.
        if (widget->AcceptsFocus())
            SetFocusWidget(widget);
        widget->mIsDown = true;
        const FloatPoint local = widget->AbsoluteToLocal(static_cast<float>(x), static_cast<float>(y));
        widget->MouseDown(static_cast<int>(local.mX), static_cast<int>(local.mY), signedCount);
    }
    if (!mClickListeners.empty()) {
        const std::vector<ClickListener*> listeners = mClickListeners;
        for (ClickListener* listener : listeners)
            listener->AfterMouseDown(signedCount);
    }
    return true;
}

bool WidgetManager::OnMouseUp(int x, int y, int signedCount)
{
    if (mLeftButtonOnly && signedCount < 1)
        return true;
    const int bit = ButtonBit(signedCount);
    // Example: left then right pressed on W gives bits 3. Releasing right leaves 1, and W keeps
    // the capture; releasing left leaves 0 and ends the capture before W hears it. A release of a
    // button the capture does not hold only clears its bit.
    if (mCapturedWidget != nullptr && (mCapturedButtons & bit) != 0) {
        Widget* widget = mCapturedWidget;
        mCapturedButtons &= ~bit;
        if (mCapturedButtons == 0)
            mCapturedWidget = nullptr;
        widget->mIsDown = false;
        const FloatPoint local = widget->AbsoluteToLocal(static_cast<float>(x), static_cast<float>(y));
        widget->MouseUp(static_cast<int>(local.mX), static_cast<int>(local.mY), signedCount);
    } else {
        mCapturedButtons &= ~bit;
    }
    // After a release, hover may move to the widget now under the mouse.
    TrackMouseOver(x, y);
    return true;
}

void WidgetManager::ForceReleases(Widget* widget, int buttons)
{
    // Each release is made up at the last mouse point, in left, right, middle order.
    const FloatPoint local =
        widget->AbsoluteToLocal(static_cast<float>(mLastMouseX), static_cast<float>(mLastMouseY));
    constexpr struct {
        int bit;
        int signedCount;
    } kReleases[] = {{1, 1}, {2, -1}, {4, 0}};
    for (const auto& release : kReleases) {
        if ((buttons & release.bit) == 0)
            continue;
        widget->mIsDown = false;
        widget->MouseUp(static_cast<int>(local.mX), static_cast<int>(local.mY), release.signedCount);
    }
}

void WidgetManager::ReleaseCapture()
{
    if (mCapturedWidget == nullptr || mCapturedButtons == 0)
        return;
    Widget* widget = mCapturedWidget;
    const int buttons = mCapturedButtons;
    // The releases run while the widget still holds the capture, and the capture is cleared after
    // them.
    ForceReleases(widget, buttons);
    mCapturedButtons = 0;
    mCapturedWidget = nullptr;
}

bool WidgetManager::OnMouseExit()
{
    mMouseInWindow = false;
    ClearOverWidget();
    return true;
}

bool WidgetManager::OnMouseWheel(int delta)
{
    // The wheel goes to the hovered widget, not the focused one.
    if (mOverWidget != nullptr)
        mOverWidget->MouseWheel(delta);
    return true;
}

bool WidgetManager::OnKeyDown(int key)
{
    // Only keys in range are recorded as held, but every key goes to the focused widget.
    if (key >= 0 && key < kKeyCount)
        mKeyDown[key] = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyDown(key);
    return true;
}

bool WidgetManager::OnKeyUp(int key)
{
    if (key >= 0 && key < kKeyCount)
        mKeyDown[key] = false;
    if (mFocusWidget != nullptr)
        mFocusWidget->KeyUp(key);
    return true;
}

bool WidgetManager::OnCharInput(char c)
{
    if (mFocusWidget != nullptr)
        mFocusWidget->CharInput(c);
    return true;
}

void WidgetManager::SetFocusWidget(Widget* widget)
{
    if (widget == mFocusWidget)
        return;
    // The old widget loses focus first. A widget outside this manager's tree, or null, leaves
    // nothing focused.
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
    if (widget == nullptr || widget->mWidgetManager != this) {
        mFocusWidget = nullptr;
        return;
    }
    mFocusWidget = widget;
    // While the application is inactive the widget only becomes the focus; AppGotFocus delivers
    // GotFocus later.
    if (mAppActive)
        widget->GotFocus();
}

void WidgetManager::AppLostFocus()
{
    if (!mAppActive)
        return;
    // Held keys are released while the focused widget still has focus, so no widget keeps a key
    // stuck down.
    for (int key = 0; key < kKeyCount; ++key) {
        if (mKeyDown[key])
            OnKeyUp(key);
    }
    // The focused widget is kept, so AppGotFocus gives focus back to it.
    mAppActive = false;
    if (mFocusWidget != nullptr)
        mFocusWidget->LostFocus();
}

void WidgetManager::AppGotFocus()
{
    if (mAppActive)
        return;
    mAppActive = true;
    if (mFocusWidget != nullptr)
        mFocusWidget->GotFocus();
}

// A widget that goes from under the resting mouse, out of its hold or out of
// the modal layer may leave another widget there: that one is entered as
// soon as the tree can take it, not only when the mouse moves. Not at once:
// the widget is forgotten in the middle of its removal or disabling.
void WidgetManager::ForgetWidget(Widget* widget)
{
    if (widget == mOverWidget) {
        mOverWidget = nullptr;
        LeaveWidget(widget);
        mHoverRefreshPending = true;
    }
    if (widget == mCapturedWidget) {
        mCapturedWidget = nullptr;
        // The capture is cleared before the released-button calls, so their handlers see no
        // capture.
        ForceReleases(widget, mCapturedButtons);
        mCapturedButtons = 0;
        mHoverRefreshPending = true;
    }
    if (widget == mFocusWidget) {
        mFocusWidget = nullptr;
        widget->LostFocus();
    }
    if (widget == mBaseModalWidget) {
        mBaseModalWidget = nullptr;
        mHoverRefreshPending = true;
    }
}

void WidgetManager::EraseModalReferences(Widget* widget)
{
    // Layers based on the leaving widget are dropped, and saved focus that names it is cleared.
    std::erase_if(mModalLayers, [widget](const ModalLayer& layer) { return layer.mWidget == widget; });
    for (ModalLayer& layer : mModalLayers) {
        if (layer.mSavedFocus == widget)
            layer.mSavedFocus = nullptr;
    }
}

void WidgetManager::PushModalLayer(Widget* widget, const FlagsMod& modifier)
{
    // The focus is saved on the layer below, so popping back to that layer restores it.
    if (!mModalLayers.empty())
        mModalLayers.back().mSavedFocus = mFocusWidget;
    mModalLayers.push_back(ModalLayer{widget, nullptr, modifier});
    ApplyModalLayer(mModalLayers.back());
}

void WidgetManager::ApplyModalLayer(const ModalLayer& layer)
{
    Widget* base = layer.mWidget;
    mBaseModalWidget = base;
    mBelowModalFlagsMod = layer.mModifier;
    // A layer that takes mouse input from the widgets below drops hover and capture there,
    // clearing the capture before the releases. The base widget itself is not below itself, so it
    // keeps both.
    if (layer.mModifier.mRemoveFlags & WIDGETFLAGS_MOUSE) {
        if (mOverWidget != nullptr && IsBelow(mOverWidget, base))
            ClearOverWidget();
        if (mCapturedWidget != nullptr && IsBelow(mCapturedWidget, base)) {
            Widget* captured = mCapturedWidget;
            const int buttons = mCapturedButtons;
            mCapturedButtons = 0;
            mCapturedWidget = nullptr;
            ForceReleases(captured, buttons);
        }
    }
    if ((layer.mModifier.mRemoveFlags & WIDGETFLAGS_FOCUS) && mFocusWidget != nullptr && IsBelow(mFocusWidget, base)) {
        Widget* focus = mFocusWidget;
        mFocusWidget = nullptr;
        focus->LostFocus();
    }
    // Which widget is under the mouse may have changed with the new flags.
    RefreshMouseOver();
}

void WidgetManager::PopModalLayer(Widget* widget)
{
    if (mModalLayers.empty())
        return;
    if (mModalLayers.back().mWidget == widget) {
        mModalLayers.pop_back();
        if (mModalLayers.empty())
            return;
        // A copy, because the handlers ApplyModalLayer runs may change mModalLayers.
        const ModalLayer layer = mModalLayers.back();
        ApplyModalLayer(layer);
        if (mFocusWidget == nullptr && layer.mSavedFocus != nullptr) {
            mFocusWidget = layer.mSavedFocus;
            mFocusWidget->GotFocus();
        }
        return;
    }
    // A layer below the top is only removed; the flags in force stay those of the top layer.
    auto lower = std::find_if(mModalLayers.begin(), mModalLayers.end(),
                              [widget](const ModalLayer& layer) { return layer.mWidget == widget; });
    if (lower != mModalLayers.end())
        mModalLayers.erase(lower);
}

void WidgetManager::AddClickListener(ClickListener* listener)
{
    // A listener already present is not added twice.
    if (std::find(mClickListeners.begin(), mClickListeners.end(), listener) == mClickListeners.end())
        mClickListeners.push_back(listener);
}

void WidgetManager::RemoveClickListener(ClickListener* listener)
{
    std::erase(mClickListeners, listener);
}

Widget* WidgetManager::FindAnyWidgetAt(float x, float y, float* localX, float* localY)
{
    return FindChildAt(x, y, CurrentWidgetFlags(), localX, localY);
}

Widget* WidgetManager::FindWidgetAt(float x, float y, float* localX, float* localY)
{
    Widget* widget = FindAnyWidgetAt(x, y, localX, localY);
    // A disabled widget that is hit hides the widgets behind it: the result is null, not the next
    // widget back.
    return widget != nullptr && widget->mDisabled ? nullptr : widget;
}

int WidgetManager::CurrentWidgetFlags() const
{
    // An inactive application applies its modifier to the default flags.
    return mAppActive ? mDefaultWidgetFlags : mInactiveAppFlagsMod.Apply(mDefaultWidgetFlags);
}

FlagsModRecord WidgetManager::ComputeFlagsMod() const
{
    FlagsModRecord record;
    record.mFlags = CurrentWidgetFlags();
    record.mBelowModalFlags = mBelowModalFlagsMod.Apply(record.mFlags);
    // With no modal base, every widget counts as above the modal layer from the start.
    record.mIsAboveModal = mBaseModalWidget == nullptr;
    return record;
}
