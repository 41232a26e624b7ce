#pragma once

#include "widgets/Widget.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class ClickListener;
class D3DInterface;
class Image;
class ZanduAppBase;

// The root of the widget tree and its one connection to the outside: routes
// mouse and keyboard input (hover, capture, focus), keeps the modal layers,
// runs the update walks and draws a frame only when something asked for one.
class WidgetManager : public WidgetContainer {
public:
    static constexpr int kKeyCount = 255;
    static constexpr int kNoOverlayPriority = 0x7FFFFFFF;

    // A widget waiting to draw its overlay once the tree reaches its priority.
    struct DeferredOverlay {
        Widget* mWidget = nullptr;
        int mPriority = 0;
    };

    struct ModalLayer {
        Widget* mWidget = nullptr;
        Widget* mSavedFocus = nullptr;
        FlagsMod mModifier;
    };

    explicit WidgetManager(ZanduAppBase* application);
    ~WidgetManager() override;

    void SetFocusWidget(Widget* widget) override;

    void SetMouseRemapRects(const IntRect& source, const IntRect& presentation);
    void RemapMousePoint(int& x, int& y) const;

    bool UpdateTick();
    bool UpdateTickFraction(float fraction);
    // True when every top-level widget is paused (so is an empty tree).
    bool IsEveryScreenPaused();
    // Draws the whole frame into the draw destination when it is owed.
    bool DrawFrame();
    // Draws the whole frame now, owed or not, leaving what is owed as it was.
    void DrawWholeFrame();
    void MarkScreenDirty() { mDirty = true; }
    // Whether some widget asked for a repaint not drawn yet.
    bool IsDirty() const { return mDirty; }
    // Draws every visible top-level widget into the given context.
    void DrawChildrenTo(Graphics* g);
    // A new image of the widget's size with the widget's tree drawn into it.
    // The widget must be attached to this manager.
    std::unique_ptr<Image> RenderWidgetToImage(Widget* widget, D3DInterface& renderer);
    // Queues the widget's DrawDeferredLayer for this frame's overlay pass,
    // after every widget of a lower priority.
    void AddDeferredOverlay(Widget* widget, int priority);
    // Draws the queued overlays of the lowest priorities, up to maxPriority.
    void DrawDeferredOverlays(int maxPriority);

    bool OnMouseMove(int x, int y);
    bool OnMouseDown(int x, int y, int signedCount);
    bool OnMouseUp(int x, int y, int signedCount);
    bool OnMouseExit();
    bool OnMouseWheel(int delta);
    bool OnCharInput(char c);
    bool OnKeyDown(int key);
    bool OnKeyUp(int key);
    void ReleaseCapture();
    void AppGotFocus();
    void AppLostFocus();

    void PushModalLayer(Widget* widget, const FlagsMod& modifier);
    void PushModalLayer(Widget* widget) { PushModalLayer(widget, mDefaultBelowModalFlagsMod); }
    void PopModalLayer(Widget* widget);
    // Drops every layer of a widget leaving the tree and every saved focus on it.
    void EraseModalReferences(Widget* widget);

    void AddClickListener(ClickListener* listener);
    void RemoveClickListener(ClickListener* listener);

    Widget* FindAnyWidgetAt(float x, float y, float* localX, float* localY);
    Widget* FindWidgetAt(float x, float y, float* localX, float* localY);
    int CurrentWidgetFlags() const;
    FlagsModRecord ComputeFlagsMod() const;

    void RefreshMouseOver();
    // Serves a hover refresh asked for while the tree could not take one:
    // at the end of the outermost AddChild and at the start of an update step.
    void RefreshMouseOverIfPending();
    void TrackMouseOver(int x, int y);
    void ForgetWidget(Widget* widget);

    // The captured-buttons bit of a signed click count: 1 left, 2 right, 4 middle.
    static int ButtonBit(int signedCount);

    bool IsKeyDown(int key) const { return key >= 0 && key < kKeyCount && mKeyDown[key]; }

    Graphics* mCurrentGraphics = nullptr;
    // Set by the loading thread too while it reports progress.
    std::atomic<bool> mDirty{false};
    ZanduAppBase* mApplication;
    Image* mDrawDestination = nullptr;
    std::vector<DeferredOverlay> mDeferredOverlays;
    int mCurrentOverlayPriority = kNoOverlayPriority;
    bool mAppActive = true;
    Widget* mFocusWidget = nullptr;
    Widget* mCapturedWidget = nullptr;
    Widget* mOverWidget = nullptr;
    Widget* mBaseModalWidget = nullptr;
    FlagsMod mInactiveAppFlagsMod;
    FlagsMod mBelowModalFlagsMod;
    FlagsMod mDefaultBelowModalFlagsMod{0, WIDGETFLAGS_MOUSE | WIDGETFLAGS_FOCUS};
    std::vector<ModalLayer> mModalLayers;
    IntRect mSourceRect;
    IntRect mPresentationRect;
    bool mMouseInWindow = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mCapturedButtons = 0;
    bool mLeftButtonOnly = false;
    bool mHoverRefreshPending = false;
    std::array<bool, kKeyCount> mKeyDown{};
    int mDefaultWidgetFlags = WIDGETFLAGS_DEFAULT;
    std::vector<ClickListener*> mClickListeners;

private:
    void DrawTopLevelWidgets(FlagsModRecord& record, const Graphics& base);
    void DrawOverlay(DeferredOverlay& overlay);
    void OnMouseDrag(int x, int y);
    void EnterWidget(Widget* widget);
    void LeaveWidget(Widget* widget);
    void ClearOverWidget();
    // The releases a widget gets when it loses the capture outside a real release.
    void ForceReleases(Widget* widget, int buttons);
    void ApplyModalLayer(const ModalLayer& layer);
};
