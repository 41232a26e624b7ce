/*
 * Keeps each container's children in a list sorted by z-order, where list order is the order of
 * drawing and updating. Each child remembers its own list node, so finding and unlinking it never
 * searches the list. Any walk over the children, whether the update iterator or a ForEachChild
 * cursor, is known to the container, so unlinking the entry a walk stands on moves that walk
 * forward instead of leaving it on a dead node. Update, draw and hit-test walks carry a
 * FlagsModRecord down the tree and mark where the manager's base modal widget is met.
 */
#include "widgets/WidgetContainer.h"

#include "app/ZanduAppBase.h"
#include "graphics/Graphics.h"
#include "widgets/Widget.h"
#include "widgets/WidgetManager.h"


namespace {

// Only the outermost AddChild of a nesting refreshes the hover state, so a
// subtree attached in one call is hover-tested once, at the end.
bool gAddChildInProgress = false;

} // namespace

// Starting at end means no real entry matches it, so removals made before any update walk move
// nothing.
WidgetContainer::WidgetContainer() : mUpdateIterator(mChildren.end()) {}

WidgetContainer::~WidgetContainer()
{
    // Children are removed but not deleted; RemoveChild queues the auto-delete ones for deferred
    // deletion.
    RemoveAllChildren(false, false);
}

WidgetContainer::ChildList::iterator WidgetContainer::Find(const Widget* child)
{
    // The stored node is valid only while the child's parent is this container; null or another
    // parent gives end.
    if (child == nullptr || child->mParent != this)
        return mChildren.end();
    return child->mPlaceInParent;
}

void WidgetContainer::AddChild(Widget* widget)
{
    // Adding a child that is already here does nothing.
    if (Find(widget) != mChildren.end())
        return;
    const bool outermost = mWidgetManager != nullptr && !gAddChildInProgress;
    if (outermost)
        gAddChildInProgress = true;

    // Inserted from the end, the child lands after every sibling that has its z-order: with
    // z-orders 0,1,1,3 and a new child at 1, it goes between the second 1 and the 3.
    InsertByZOrder(widget, mChildren.end());
    widget->mWidgetManager = mWidgetManager;
    widget->mParent = this;
    // A parent with no pause owner passes null without force, which changes nothing, so the child
    // keeps its own owner.
    widget->SetOwnerRecursive(mPauseOwner, false);
    widget->AttachedToContainer(this);
    if (mWidgetManager != nullptr)
        widget->AttachedToManager(mWidgetManager);

    if (outermost) {
        gAddChildInProgress = false;
        mWidgetManager->RefreshMouseOverIfPending();
        mWidgetManager->MarkScreenDirty();
    }
    // A removal asked for while the child was being attached is carried out now.
    if (widget->mRemovalRequested)
        RemoveChild(widget);
}

void WidgetContainer::RemoveChild(Widget* widget)
{
    auto position = Find(widget);
    if (position == mChildren.end())
        return;
    // Unlinked first, so any walk standing on this child moves on before the hooks run.
    Unlink(position);
    widget->mRemovalRequested = false;
    widget->mParent = nullptr;
    // Forced, so the pause owner is cleared through the whole subtree.
    widget->SetOwnerRecursive(nullptr, true);
    widget->DetachFromManager();
    widget->DetachedFromContainer(this);
}

void WidgetContainer::MoveWalksOffEntry(ChildList::iterator position)
{
    const auto next = std::next(position);
    // The walk's next step must not advance again: flagging it as moved makes its loop skip the
    // increment. For example, if a walk over A, B, C removes B while visiting it, C is visited
    // next.
    if (position == mUpdateIterator) {
        mUpdateIterator = next;
        mUpdateIteratorMoved = true;
    }
    for (ChildCursor* cursor : mChildCursors) {
        if (cursor->mPosition == position) {
            cursor->mPosition = next;
            cursor->mMoved = true;
        }
    }
}

void WidgetContainer::Unlink(ChildList::iterator position)
{
    MoveWalksOffEntry(position);
    mChildren.erase(position);
}

void WidgetContainer::ForEachChild(const std::function<void(Widget*)>& visit)
{
    ChildCursor cursor{mChildren.begin()};
    // The cursor is a local variable, so it is listed only while this call runs; nested walks each
    // list their own.
    mChildCursors.push_back(&cursor);
    while (cursor.mPosition != mChildren.end()) {
        cursor.mMoved = false;
        visit(*cursor.mPosition);
        if (!cursor.mMoved)
            ++cursor.mPosition;
    }
    std::erase(mChildCursors, &cursor);
}

void WidgetContainer::InsertByZOrder(Widget* child, ChildList::iterator start)
{
    auto position = start;
    // From a start inside the list, the child goes before the first sibling at or after the start
    // whose z-order is not below its own, when that sibling is the first entry or has the same
    // z-order. Otherwise the backward walk places it after the last sibling whose z-order does not
    // exceed its own. So BringToBack puts the child first among its equals, and BringToFront puts
    // it last among them.
    if (position != mChildren.end()) {
        while (position != mChildren.end() && (*position)->mZOrder < child->mZOrder)
            ++position;
        if (position != mChildren.end() &&
            (position == mChildren.begin() || (*position)->mZOrder == child->mZOrder)) {
            child->mPlaceInParent = mChildren.insert(position, child);
            return;
        }
    }
    while (position != mChildren.begin()) {
        auto previous = std::prev(position);
        if ((*previous)->mZOrder <= child->mZOrder)
            break;
        position = previous;
    }
    child->mPlaceInParent = mChildren.insert(position, child);
}

// At container level focus goes nowhere; the widget manager's version is the one that moves it.
void WidgetContainer::SetFocusWidget(Widget* /*widget*/) {}

FloatPoint WidgetContainer::LocalToParent(float x, float y) const
{
    // Only an offset: local (5, 5) in a widget at (100, 40) is (105, 45) in its parent.
    return FloatPoint{x + mX, y + mY};
}

FloatPoint WidgetContainer::ParentToLocal(float x, float y) const
{
    return FloatPoint{x - mX, y - mY};
}

void WidgetContainer::Update()
{
    // Counted even while paused; only UpdateStep is held back.
    ++mUpdateCount;
    if (!IsPaused())
        UpdateStep();
}

void WidgetContainer::UpdateStep() {}

void WidgetContainer::UpdateFraction(float fraction)
{
    if (!IsPaused())
        UpdateFractionStep(fraction);
}

void WidgetContainer::UpdateFractionStep(float /*fraction*/) {}

void WidgetContainer::Draw(Graphics* /*g*/) {}

void WidgetContainer::DrawTree(FlagsModRecord& record, Graphics* g)
{
    // Overlays of lower priority come out before this widget.
    if (mWidgetManager != nullptr && mPriority > mWidgetManager->mCurrentOverlayPriority)
        mWidgetManager->DrawDeferredOverlays(mPriority);
    ScopedFlagsMod scope(record, mWidgetFlagsMod);
    // The clip is set before the state is saved, so it also reaches the children.
    if (mClip)
        g->ClipRect(0, 0, mWidth, mHeight);
    const int flags = record.InForce();
    const bool drawn = (flags & WIDGETFLAGS_DRAW) != 0;
    if (drawn) {
        g->SetBatching((flags & WIDGETFLAGS_BATCH) != 0, mBatchLayer);
        g->SetLayerMode((flags & WIDGETFLAGS_LAYER) != 0);
    }
    // A leaf has nothing to pass on, so it skips saving the state.
    if (mChildren.empty()) {
        if (drawn)
            Draw(g);
        return;
    }
    // Saved before Draw: what Draw changes stays with this widget, while the
    // clip, batching and layer set above reach the children.
    const GraphicsState saved = g->GetState();
    if (drawn)
        Draw(g);
    DrawChildren(record, g, saved);
}

void WidgetContainer::DrawChildren(FlagsModRecord& record, Graphics* g, const GraphicsState& saved)
{
    // ForEachChild lets a child's drawing remove siblings, or the child itself, without breaking
    // the walk.
    ForEachChild([&](Widget* child) {
        if (!child->mVisible)
            return;
        if (mWidgetManager != nullptr && child == mWidgetManager->mBaseModalWidget)
            record.mIsAboveModal = true;
        // Each child starts again from the saved state, so one child's translation or clip never
        // reaches the next one.
        g->CopyState(saved);
        g->Translate(child->mX, child->mY);
        child->DrawTree(record, g);
    });
}

bool WidgetContainer::IsPaused()
{
    // A pause owner decides for its whole subtree; without one, the application-wide pause
    // applies, and with no application nothing is paused.
    if (mPauseOwner != nullptr)
        return mPauseOwner->IsPaused();
    return gAppBase != nullptr && gAppBase->IsAppPaused();
}

void WidgetContainer::RemoveAllChildren(bool deleteChildren, bool recursive)
{
    // Always takes the front child until the list is empty. With deleteChildren set, each child is
    // made auto-delete and so is queued for deletion; with recursive set, the removed child then
    // empties its own list.
    while (!mChildren.empty()) {
        Widget* child = mChildren.front();
        if (deleteChildren)
            child->mAutoDelete = true;
        RemoveChild(child);
        if (recursive)
            child->RemoveAllChildren(deleteChildren, recursive);
    }
}

void WidgetContainer::SetOwnerRecursive(WidgetContainer* owner, bool force)
{
    // An unchanged owner stops the descent. A null owner without force is ignored, so only
    // RemoveChild clears owners.
    if (owner == mPauseOwner || (owner == nullptr && !force))
        return;
    mPauseOwner = owner;
    for (Widget* child : mChildren)
        child->SetOwnerRecursive(mPauseOwner, force);
}

void WidgetContainer::MoveChild(Widget* child, const std::function<ChildList::iterator()>& startAfterUnlink)
{
    auto position = Find(child);
    if (position == mChildren.end())
        return;
    Unlink(position);
    // The start is computed once the child is out of the list. Inserting creates a new list node,
    // which InsertByZOrder records as the child's place.
    InsertByZOrder(child, startAfterUnlink());
    child->OrderChanged();
}

void WidgetContainer::BringToFront(Widget* child)
{
    MoveChild(child, [this] { return mChildren.end(); });
}

void WidgetContainer::BringToBack(Widget* child)
{
    MoveChild(child, [this] { return mChildren.begin(); });
}

void WidgetContainer::PutBehind(Widget* child, Widget* other)
{
    // If the other widget is not a child here, Find gives end, and the move acts as BringToFront.
    MoveChild(child, [this, other] { return Find(other); });
}

void WidgetContainer::PutInFront(Widget* child, Widget* other)
{
    MoveChild(child, [this, other] {
        auto position = Find(other);
        // Inserting before the entry after the other widget puts the child in front of it; if the
        // other widget is not a child, the move acts as BringToFront.
        return position == mChildren.end() ? position : std::next(position);
    });
}

WidgetContainer::ChildList::iterator WidgetContainer::FindPlaceNear(ChildList::iterator current) const
{
    // Example moving forward: z-orders 1,5,4,6, where the 5 was a 3, returns the node of the 6,
    // giving 1,4,5,6. Example moving back: 1,3,2,6, where the 2 was a 4, steps back past the 3 and
    // gives 1,2,3,6. Moving forward stops before equal siblings; moving back stops after them.
    const int zOrder = (*current)->mZOrder;
    // Further on, past the siblings that now draw behind it...
    auto position = std::next(current);
    if (position != mChildren.end() && (*position)->mZOrder < zOrder) {
        while (position != mChildren.end() && (*position)->mZOrder < zOrder)
            ++position;
        return position;
    }
    // ...or further back, before those that now draw in front of it.
    position = current;
    while (position != mChildren.begin() && (*std::prev(position))->mZOrder > zOrder)
        --position;
    return position;
}

void WidgetContainer::ReorderChild(Widget* child)
{
    const auto current = Find(child);
    if (current == mChildren.end())
        return;
    const auto position = FindPlaceNear(current);
    // Already between the right neighbours: nothing is spliced and OrderChanged is not called.
    if (position == current || position == std::next(current))
        return;
    // A walk left on the child would follow it to its new place and skip or repeat siblings.
    MoveWalksOffEntry(current);
    // Moving the list node keeps the child's place valid and allocates
    // nothing.
    mChildren.splice(position, mChildren, current);
    child->OrderChanged();
}

void WidgetContainer::SortChildren()
{
    // list::sort is stable and relinks nodes, so equal siblings keep their order and every stored
    // place stays valid. OrderChanged is not called here.
    mChildren.sort([](const Widget* a, const Widget* b) { return a->mZOrder < b->mZOrder; });
}

bool WidgetContainer::IsWithin(const WidgetContainer& other) const
{
    // Starts with this container itself, so a container counts as within itself.
    for (const WidgetContainer* walk = this; walk != nullptr; walk = walk->mParent) {
        if (walk == &other)
            return true;
    }
    return false;
}

FloatPoint WidgetContainer::LocalToAbsolute(float x, float y) const
{
    FloatPoint point = LocalToParent(x, y);
    if (mParent == nullptr)
        return point;
    // Recurses up to the root, which adds its own offset as well.
    return mParent->LocalToAbsolute(point.mX, point.mY);
}

FloatPoint WidgetContainer::AbsoluteToLocal(float x, float y) const
{
    FloatPoint point{x, y};
    // Example: a parent at (100, 0) and a child at (10, 20) turn absolute (115, 25) into (15, 25)
    // for the parent, then (5, 5) for the child.
    if (mParent != nullptr)
        point = mParent->AbsoluteToLocal(x, y);
    return ParentToLocal(point.mX, point.mY);
}

void WidgetContainer::MarkDirty()
{
    if (mWidgetManager != nullptr)
        mWidgetManager->MarkScreenDirty();
}

void WidgetContainer::UpdateTree(FlagsModRecord& record)
{
    UpdateWalk(record, std::nullopt);
}

void WidgetContainer::UpdateTreeFraction(FlagsModRecord& record, float fraction)
{
    UpdateWalk(record, fraction);
}

void WidgetContainer::UpdateWalk(FlagsModRecord& record, std::optional<float> fraction)
{
    ScopedFlagsMod scope(record, mWidgetFlagsMod);
    // A detached container updates neither itself nor its children.
    if (mWidgetManager == nullptr)
        return;
    if (record.InForce() & WIDGETFLAGS_UPDATE) {
        // Fractional updates run on every walk; whole updates are guarded by the manager's tick
        // count.
        if (fraction) {
            UpdateFraction(*fraction);
        } else if (mLastUpdateCount != mWidgetManager->mUpdateCount) {
            // A widget met twice in one tick (moved further on by a sibling) updates once.
            mLastUpdateCount = mWidgetManager->mUpdateCount;
            Update();
        }
        // A widget that took itself out of the tree in its update took its
        // children with it: they are not walked.
        if (mWidgetManager == nullptr)
            return;
    }
    // The iterator belongs to the container, so a nested update loop run from
    // a child leaves it at the end and this walk then ends instead of restarting.
    mUpdateIterator = mChildren.begin();
    while (mUpdateIterator != mChildren.end()) {
        Widget* child = *mUpdateIterator;
        mUpdateIteratorMoved = false;
        // From the base modal widget onward, the record counts every widget it reaches as above
        // the modal layer.
        if (child == mWidgetManager->mBaseModalWidget)
            record.mIsAboveModal = true;
        child->UpdateWalk(record, fraction);
        if (!mUpdateIteratorMoved)
            ++mUpdateIterator;
    }
    // A nested walk of this same container ends here with the iterator at end. Flagging it as
    // moved stops the outer loop from stepping past end.
    mUpdateIteratorMoved = true;
}

Widget* WidgetContainer::FindChildAt(float x, float y, int flags, float* localX, float* localY)
{
    flags = mWidgetFlagsMod.Apply(flags);
    bool belowModal = false;
    // Children are tested from the last drawn, so the front-most one wins.
    for (auto it = mChildren.rbegin(); it != mChildren.rend(); ++it) {
        Widget* child = *it;
        WidgetManager* manager = child->mWidgetManager;
        if (manager == nullptr)
            continue;
        int childFlags = child->mWidgetFlagsMod.Apply(flags);
        // Children met after the base modal widget lie below it and get the manager's below-modal
        // modifier. The base modal widget itself, and any child met before it, are not affected.
        if (belowModal)
            childFlags = manager->mBelowModalFlagsMod.Apply(childFlags);
        if (child->mVisible) {
            const FloatPoint p = child->ParentToLocal(x, y);
            const bool clippedOut = child->mClip && !child->Contains(static_cast<int>(p.mX), static_cast<int>(p.mY));
            // A clipping child that does not contain the point hides its whole subtree from the
            // test.
            if (!clippedOut) {
                if (!child->mChildren.empty()) {
                    // Descendants are tested before the child itself, so an inner widget wins over
                    // its container. The local point comes back in the found widget's own
                    // coordinates.
                    if (Widget* found = child->FindChildAt(p.mX, p.mY, childFlags, localX, localY))
                        return found;
                }
                if ((childFlags & WIDGETFLAGS_MOUSE) && child->mMouseVisible && child->Contains(p.mX, p.mY)) {
                    if (localX != nullptr)
                        *localX = p.mX;
                    if (localY != nullptr)
                        *localY = p.mY;
                    return child;
                }
            }
        }
        // Checked even for hidden children, so the widgets behind a hidden modal base still count
        // as below it.
        if (child == manager->mBaseModalWidget)
            belowModal = true;
    }
    return nullptr;
}

bool WidgetContainer::IsBelow(const Widget* a, const Widget* b) const
{
    // A widget is not below itself: a modal layer leaves its own widget be.
    if (a == b)
        return false;
    const Widget* met = nullptr;
    PreOrderFind(a, b, &met);
    // Example: with screens S1 then S2, and A inside S1, IsBelow(A, S2) is true because A is met
    // first. If neither widget is in this subtree, the answer is false.
    return met != nullptr && met == a;
}

bool WidgetContainer::PreOrderFind(const Widget* a, const Widget* b, const Widget** met) const
{
    for (const Widget* child : mChildren) {
        if (child == a || child == b) {
            *met = child;
            return true;
        }
        if (child->PreOrderFind(a, b, met))
            return true;
    }
    return false;
}
