#pragma once

#include "widgets/FlagsMod.h"
#include "graphics/Geometry.h"

#include <functional>
#include <list>
#include <optional>
#include <vector>

class Graphics;
struct GraphicsState;
class Widget;
class WidgetManager;

// Owns an ordered list of child widgets and walks them for updating, drawing
// and hit testing. The list stays sorted by z-order; list order is draw order.
// A container never deletes its children: removal hands an auto-delete child
// to the application's deferred-delete list.
class WidgetContainer {
public:
    using ChildList = std::list<Widget*>;

    WidgetContainer();
    virtual ~WidgetContainer();
    WidgetContainer(const WidgetContainer&) = delete;
    WidgetContainer& operator=(const WidgetContainer&) = delete;

    virtual void AddChild(Widget* widget);
    virtual void RemoveChild(Widget* widget);
    virtual void SetFocusWidget(Widget* widget);
    virtual FloatPoint LocalToParent(float x, float y) const;
    virtual FloatPoint ParentToLocal(float x, float y) const;
    virtual void Update();
    virtual void UpdateStep();
    virtual void UpdateFraction(float fraction);
    virtual void UpdateFractionStep(float fraction);
    virtual void Draw(Graphics* g);
    virtual void DrawTree(FlagsModRecord& record, Graphics* g);
    virtual bool IsPaused();

    void RemoveAllChildren(bool deleteChildren, bool recursive);
    void SetOwnerRecursive(WidgetContainer* owner, bool force);
    void BringToFront(Widget* child);
    void BringToBack(Widget* child);
    void PutBehind(Widget* child, Widget* other);
    void PutInFront(Widget* child, Widget* other);
    // The child's z-order has changed: it moves to its new place by passing
    // only the siblings between its old and new place, so a widget re-sorted
    // every step costs no walk over the whole list.
    void ReorderChild(Widget* child);
    void SortChildren();

    FloatPoint LocalToAbsolute(float x, float y) const;
    FloatPoint AbsoluteToLocal(float x, float y) const;
    FloatPoint GetAbsolutePosition() const { return LocalToAbsolute(0, 0); }

    void MarkDirty();

    void UpdateTree(FlagsModRecord& record);
    void UpdateTreeFraction(FlagsModRecord& record, float fraction);
    Widget* FindChildAt(float x, float y, int flags, float* localX, float* localY);
    // Whether a comes before b in a pre-order walk of this subtree.
    bool IsBelow(const Widget* a, const Widget* b) const;
    // Whether this is the other container or lies somewhere inside it.
    bool IsWithin(const WidgetContainer& other) const;

    ChildList mChildren;
    WidgetManager* mWidgetManager = nullptr;
    WidgetContainer* mParent = nullptr;
    WidgetContainer* mPauseOwner = nullptr;
    bool mUpdateIteratorMoved = false;
    ChildList::iterator mUpdateIterator;
    int mLastUpdateCount = 0;
    int mUpdateCount = 0;
    float mX = 0;
    float mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    bool mClip = false;
    FlagsMod mWidgetFlagsMod;
    int mPriority = 0;
    int mZOrder = 0;
    int mBatchLayer = 0;

protected:
    // Visits every child in list order. The visit may take any child out of
    // the list, itself included: the walk goes on from the entry after it.
    void ForEachChild(const std::function<void(Widget*)>& visit);

private:
    // Where one ForEachChild walk stands; moved on when its entry is unlinked.
    struct ChildCursor {
        ChildList::iterator mPosition;
        bool mMoved = false;
    };

    // Draws every visible child in list order, each from the saved state
    // moved to the child's position.
    void DrawChildren(FlagsModRecord& record, Graphics* g, const GraphicsState& saved);
    void UpdateWalk(FlagsModRecord& record, std::optional<float> fraction);
    // Walks standing on the entry go on with the entry after it.
    void MoveWalksOffEntry(ChildList::iterator position);
    // Unlinks a child; walks standing on it move on.
    void Unlink(ChildList::iterator position);
    void InsertByZOrder(Widget* child, ChildList::iterator start);
    // Unlinks a child and inserts it again by z-order from the position the
    // caller picks once the child is out of the list.
    void MoveChild(Widget* child, const std::function<ChildList::iterator()>& startAfterUnlink);
    ChildList::iterator Find(const Widget* child);
    // Where the child goes among its siblings once its z-order has changed,
    // searched from its current place.
    ChildList::iterator FindPlaceNear(ChildList::iterator current) const;
    bool PreOrderFind(const Widget* a, const Widget* b, const Widget** met) const;

    std::vector<ChildCursor*> mChildCursors;
    // This widget's place in its parent's list, while it has a parent: it
    // finds a child without searching the list.
    ChildList::iterator mPlaceInParent;
};
