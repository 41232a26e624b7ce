/*
 * Implements the grid item as a scripted widget whose visible parts hang off a registered "self"
 * sprite, with an "object" sprite for its picture and up to three overlays (construction,
 * highlight, front) kept by handles that WidgetRemoved clears when an overlay goes. Attaching to a
 * widget manager makes the item its own button listener, re-applies its z-order and marks it on
 * the grid. Detaching does the reverse: it tears down the overlays, unlinks the visitors, releases
 * the registration and resets or restarts the toolbar. Entering with the mouse starts a countdown
 * that UpdateStep runs down to open the hover panel, while a press selects the item and starts its
 * panel script on the toolbar. Each walk over the visitors goes over a copy, because calling into
 * a person can change the list.
 */
#include "simulation/GridItem.h"

#include <algorithm>

#include "animation/ScriptNumbers.h"
#include "app/ZanduAppBase.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "simulation/Action.h"
#include "simulation/Grid.h"
#include "simulation/GridTransform.h"
#include "simulation/ItemToolbar.h"
#include "simulation/OrderProblems.h"
#include "simulation/Person.h"

namespace {

// Brightness factor above 1 used while the mouse is over the item; FadeHover(1.0f) brings it back.
constexpr float kHoverOpacity = 1.2f;
// Step that FadeTo is given for each fade.
constexpr float kHoverFadeStep = 0.02f;
// The panel variables FillInfo sets for an action, and removes when there is none.
constexpr const char* kActionVariables[] = {"action-name", "action-progress", "action-ptr", "can-cancel-action"};

} // namespace

GridItem::GridItem(const std::string& name, const std::string& panelScriptName, bool small)
    : AnimationWidget("", 0, 0, false),
      mName(name),
      mPanelScriptName(panelScriptName),
      mSmall(small),
      mPopupDelay(LookupIntConstant("popup_delay"))
{
    // The item covers the playing area; Contains decides where it is hit.
    mMouseVisible = true;
    // Without the app base the item keeps the size the base constructor gave it.
    if (gAppBase != nullptr)
        ResizeWidget(0, 0, gAppBase->mWidth, gAppBase->mHeight);
    auto* self = new DynamicWidget(0, 0, nullptr, 1.0f);
    RegisterScriptObject("self", self);
    mSelfSprite = self->GetHandle();
    // Whatever the item's scripts and subclasses add goes onto the self
    // sprite, so moving it moves the whole item.
    SetLayer(self);
    // Contains skips names in this set, so hits are tested only against the other named objects,
    // such as "object".
    mHitExclusions.insert("self");
}

GridItem::~GridItem()
{
    // Walks a copy, so the loop does not depend on mVisitors if DropLink changes it.
    const std::vector<Person*> visitors = mVisitors;
    for (Person* person : visitors)
        person->DropLink(this);
}

void GridItem::SetItemServices(Grid* grid, GridManager* gridManager, GoalTracker* goalTracker)
{
    mGrid = grid;
    mGridManager = gridManager;
    mGoalTracker = goalTracker;
}

void GridItem::AddedToGrid()
{
    mOnGrid = true;
    if (mGrid != nullptr)
        mGrid->OnItemAdded(this);
}

void GridItem::RemovedFromGrid()
{
    mOnGrid = false;
}

int GridItem::GetDepthKey()
{
    // The key of the screen point of the row below, so the overlay sorts with that row; for cell
    // (3, 4) it is the key of cell (3, 5).
    return GetCellKey(mCell.x, mCell.y + 1, true);
}

void GridItem::SetZOrder(int zOrder)
{
    mZOrder = zOrder;
    // Without a parent only the value is stored; AttachedToManager calls this again once there is
    // one.
    if (mParent != nullptr)
        mParent->BringToFront(this);
}

void GridItem::MoveSprite(int x, int y)
{
    if (DynamicWidget* self = GetSelfSprite())
        self->MoveWidget(static_cast<float>(x), static_cast<float>(y));
}

void GridItem::PlaceSelfOnCell()
{
    // The self sprite goes to the cell's anchor point, truncated to whole pixels.
    const ScreenPoint p = GridToScreen(mCell);
    MoveSprite(p.x, p.y);
}

DynamicWidget* GridItem::GetSelfSprite() const
{
    return dynamic_cast<DynamicWidget*>(mSelfSprite.Get());
}

DynamicWidget* GridItem::GetObjectSprite() const
{
    return dynamic_cast<DynamicWidget*>(mObjectSprite.Get());
}

void GridItem::SetPicture(std::shared_ptr<Image> image)
{
    mPicture = std::move(image);
    Image* picture = mPicture.get();
    // Centres the cel on the self sprite's origin: a 64 by 48 cel puts the sprite at (-32, -24).
    const int x = picture != nullptr ? -(picture->GetCelWidth() / 2) : 0;
    const int y = picture != nullptr ? -(picture->GetCelHeight() / 2) : 0;
    auto* sprite = new DynamicWidget(x, y, picture, 1.0f);
    RegisterScriptObject("object", sprite);
    mObjectSprite = sprite->GetHandle();
}

void GridItem::ChangePicture(std::shared_ptr<Image> image)
{
    // The old picture stays alive until both sprites have let it go.
    const std::shared_ptr<Image> old = std::exchange(mPicture, std::move(image));
    if (DynamicWidget* object = GetObjectSprite())
        object->SetImageCentered(mPicture.get());
    if (DynamicWidget* front = GetFrontOverlay()) {
        // The overlay's frame is saved and put back around SetImageCentered, so it keeps the
        // second-row frame chosen in AddFrontOverlay.
        const int frame = front->mFrames.mFrame;
        front->SetImageCentered(mPicture.get());
        front->mFrames.mFrame = frame;
    }
}

Action* GridItem::GetCurrentAction() const
{
    return mCurrentAction.Get();
}

void GridItem::SetCurrentAction(Action* action)
{
    // A null action stores an empty handle, so GetCurrentAction then returns null.
    mCurrentAction = action != nullptr ? action->GetActionHandle() : Handle<Action>();
}

// --- visitors ---

void GridItem::RemoveVisitor(Person* person)
{
    // Removes only the first match, so a person added twice stays listed once.
    auto found = std::find(mVisitors.begin(), mVisitors.end(), person);
    if (found != mVisitors.end())
        mVisitors.erase(found);
}

void GridItem::NotifyVisitorsGone()
{
    // Forgetting unlinks the person, which changes the list being walked.
    const std::vector<Person*> visitors = mVisitors;
    // Each person is looked up again in the live list, so one already unlinked during the walk is
    // not told twice.
    for (Person* person : visitors)
        if (std::find(mVisitors.begin(), mVisitors.end(), person) != mVisitors.end())
            person->ForgetItem(this);
}

void GridItem::SendCustomersAway()
{
    // Same walk as NotifyVisitorsGone, but it only tells persons whose kind name is "customer".
    const std::vector<Person*> visitors = mVisitors;
    for (Person* person : visitors)
        if (person->GetKindName() == "customer" &&
            std::find(mVisitors.begin(), mVisitors.end(), person) != mVisitors.end())
            person->ForgetItem(this);
}

int GridItem::CountWorkingVisitors() const
{
    // Counts the visitors whose CountsMiles() is true.
    return static_cast<int>(
        std::count_if(mVisitors.begin(), mVisitors.end(), [](const Person* person) { return person->CountsMiles(); }));
}

bool GridItem::HasVisitorNamed(const std::string& kindName) const
{
    return std::any_of(mVisitors.begin(), mVisitors.end(),
                       [&](const Person* person) { return person->GetKindName() == kindName; });
}

// --- overlays and selection ---

int GridItem::SpriteMiddleX() const
{
    const DynamicWidget* self = GetSelfSprite();
    // The sprite's middle, truncated: x 100 and width 50 give 125.
    return self != nullptr ? static_cast<int>(self->mX + self->mWidth * 0.5f) : 0;
}

int GridItem::SpriteMiddleY() const
{
    const DynamicWidget* self = GetSelfSprite();
    return self != nullptr ? static_cast<int>(self->mY + self->mHeight * 0.5f) : 0;
}

void GridItem::ShowConstruction(const std::string& type)
{
    // With no parent there is nowhere to put the overlay, so nothing is shown.
    if (IsShowingConstruction() || mParent == nullptr)
        return;
    auto* overlay = new AnimationWidget(mSmall ? "smallplot_construction" : "plot_construction", SpriteMiddleX(),
                                        SpriteMiddleY(), true);
    overlay->SetVariable("item", mName);
    overlay->SetVariable("type", type);
    // Sorts the overlay with the row below the item.
    overlay->mZOrder = GetDepthKey();
    // Watching it lets WidgetRemoved clear mConstruction if the overlay is removed elsewhere.
    AddWatchedWidget(overlay);
    mConstruction = overlay->GetHandle();
    mParent->AddChild(overlay);
}

void GridItem::EndConstruction()
{
    auto* overlay = dynamic_cast<AnimationWidget*>(mConstruction.Get());
    if (overlay == nullptr)
        return;
    // The overlay is not removed here; its script sees "done" and finishes on its own.
    overlay->SetVariable("done", "1");
    Unwatch(overlay);
    mConstruction = {};
}

void GridItem::RemoveHighlight()
{
    auto* highlight = dynamic_cast<DynamicWidget*>(mHighlight.Get());
    // The handle is cleared before the null check, so a stale handle is reset as well.
    mHighlight = {};
    if (highlight == nullptr)
        return;
    Unwatch(highlight);
    highlight->RemoveFromParent();
}

void GridItem::AddFrontOverlay()
{
    DynamicWidget* object = GetObjectSprite();
    if (object == nullptr || mGrid == nullptr || GetFrontOverlay() != nullptr)
        return;
    // The overlay is a child of the grid, not of the item, so the picture's origin is carried
    // through absolute coordinates into the grid's space.
    const FloatPoint absolute = object->LocalToAbsolute(0, 0);
    const FloatPoint p = mGrid->AbsoluteToLocal(absolute.mX, absolute.mY);
    auto* front = new DynamicWidget(static_cast<int>(p.mX), static_cast<int>(p.mY), object->mImage, 1.0f);
    // The same frame on the picture's second row; a picture without one has
    // no such frame, and the overlay then draws nothing.
    const int columns = object->mImage != nullptr ? object->mImage->GetColumns() : 1;
    // With 4 columns, frame 2 becomes frame 6, the cel below it.
    front->mFrames.mFrame = object->mFrames.mFrame + columns;
    // One less than the key of the row below, so the overlay sorts just ahead of whatever carries
    // that key.
    front->mZOrder = GetCellKey(mCell.x, mCell.y + 1, true) - 1;
    AddWatchedWidget(front);
    mFrontOverlay = front->GetHandle();
    mGrid->AddChild(front);
}

DynamicWidget* GridItem::GetFrontOverlay() const
{
    return dynamic_cast<DynamicWidget*>(mFrontOverlay.Get());
}

void GridItem::RemoveFrontOverlay()
{
    DynamicWidget* front = GetFrontOverlay();
    mFrontOverlay = {};
    if (front == nullptr)
        return;
    Unwatch(front);
    front->RemoveFromParent();
}

void GridItem::FadeHover(float opacity)
{
    // Fades both the picture and the front overlay, skipping either one that is missing.
    for (DynamicWidget* sprite : {GetObjectSprite(), GetFrontOverlay()})
        if (sprite != nullptr)
            sprite->FadeTo(opacity, kHoverFadeStep, false);
}

void GridItem::OpenHoverPanel()
{
    if (gCurrentToolbar == nullptr)
        return;
    // The hover script's name is the panel script's name plus "_hover".
    AnimationWidget* panel = gCurrentToolbar->CreateItemPanel(mPanelScriptName + "_hover");
    if (panel == nullptr)
        return;
    if (const DynamicWidget* self = GetSelfSprite()) {
        panel->SetVariable("item-x", self->mX);
        panel->SetVariable("item-y", self->mY);
    }
    panel->SetVariable("object", GetItemHandle().ToText());
    // A very high z-order keeps the hover panel above the other panels.
    panel->mZOrder = kHoverPanelZOrder;
    gCurrentToolbar->SetItemPanel(mId, panel);
}

void GridItem::Select()
{
    ItemToolbar* toolbar = gCurrentToolbar;
    // Pressing an item whose panel is already shown does nothing, so its script is not restarted.
    if (toolbar == nullptr || toolbar->GetShownItemId() == mId)
        return;
    if (mGrid != nullptr)
        mGrid->SetHighlightedItem(this);
    if (mParent != nullptr) {
        auto* highlight =
            new AnimationWidget(mSmall ? "smallplot_highlight" : "plot_highlight", SpriteMiddleX(), SpriteMiddleY(), true);
        AddWatchedWidget(highlight);
        mHighlight = highlight->GetHandle();
        mParent->AddChild(highlight);
    }
    Animator& script = toolbar->Script();
    // Stops the running script before "object" is set, so the old script never sees the new item.
    script.StopScript(true);
    script.SetVariable("object", GetItemHandle().ToText());
    script.StartScriptByName(mPanelScriptName);
    // The toolbar is told whether this item's panel refreshes on any change.
    toolbar->SetShownItem(mId, mRefreshOnAnyChange);
}

// --- panels ---

void GridItem::FillInfo(Animator& panel)
{
    // True when the item cannot be demolished at all, or when there is any worker availability
    // problem.
    panel.SetVariable("cannot-demolish", ScriptTruth(!CanBeDemolished() || !GetWorkerAvailabilityProblems().empty()));
    Action* action = GetCurrentAction();
    panel.SetVariable("performing-action", ScriptTruth(action != nullptr));
    if (action == nullptr) {
        // A panel shown for another item before must not keep naming that
        // item's order.
        for (const char* name : kActionVariables)
            panel.RemoveVariable(name);
        return;
    }
    panel.SetVariable("action-name", action->GetName());
    panel.SetVariable("action-progress", action->GetProgressHandle().ToText());
    panel.SetVariable("action-ptr", action->GetActionHandle().ToText());
    panel.SetVariable("can-cancel-action", ScriptTruth(action->CanCancel()));
}

// --- the widget ---

void GridItem::RemoveChild(Widget* widget)
{
    // The base removes the child first; only then is the whole item taken off its parent if the
    // child was the self sprite.
    AnimationWidget::RemoveChild(widget);
    // A script that removes "self" removes the whole item.
    if (widget == mSelfSprite.Get())
        RemoveFromParent();
}

void GridItem::UpdateStep()
{
    AnimationWidget::UpdateStep();
    // Counts down only while positive and opens the panel once on reaching zero: with a delay of
    // 30, it opens on the 30th step after the mouse enters.
    if (mPopupCountdown > 0 && --mPopupCountdown == 0)
        OpenHoverPanel();
}

void GridItem::MouseEnter()
{
    AnimationWidget::MouseEnter();
    // With the hover panel disabled no countdown starts.
    if (mHoverPanelEnabled)
        mPopupCountdown = mPopupDelay;
}

void GridItem::MouseLeave()
{
    // Leaving clears the toolbar's panel for this item and cancels a pending popup.
    if (mHoverPanelEnabled) {
        if (gCurrentToolbar != nullptr)
            gCurrentToolbar->SetItemPanel(mId, nullptr);
        mPopupCountdown = 0;
    }
    AnimationWidget::MouseLeave();
}

bool GridItem::Contains(float x, float y)
{
    const DynamicWidget* self = GetSelfSprite();
    // Object positions are relative to the self sprite, so the point is shifted by both: with self
    // at (100, 50) and an object at (-32, -24), point (80, 40) is tested as (12, 14).
    const float selfX = self != nullptr ? self->mX : 0;
    const float selfY = self != nullptr ? self->mY : 0;
    for (const auto& [name, handle] : GetNamedObjects()) {
        if (mHitExclusions.contains(name))
            continue;
        auto* object = dynamic_cast<DynamicWidget*>(handle.Get());
        if (object == nullptr || !object->mVisible)
            continue;
        if (object->Contains(x - (selfX + object->mX), y - (selfY + object->mY)))
            return true;
    }
    return false;
}

void GridItem::AttachedToManager(WidgetManager* manager)
{
    AnimationWidget::AttachedToManager(manager);
    // Clearing the flag lets GetItemHandle return the registration's handle again.
    mLeftManager = false;
    // The item's own hover and press events come back to it.
    mButtonListener = this;
    // Re-applies the stored z-order now that the item has a parent.
    SetZOrder(mZOrder);
    AddedToGrid();
}

void GridItem::DetachedFromManager(WidgetManager* manager)
{
    // Overlays, grid state and visitors are cleared before the base detaches, while the parent and
    // grid are still reachable.
    RemoveFrontOverlay();
    if (mOnGrid)
        RemovedFromGrid();
    EndConstruction();
    RemoveHighlight();
    NotifyVisitorsGone();
    AnimationWidget::DetachedFromManager(manager);
    // Panels and bindings that still name the item find nothing from now on.
    mRegistration.Release();
    mLeftManager = true;
    if (gCurrentToolbar == nullptr)
        return;
    // The toolbar showing this item is reset; any other toolbar script is restarted.
    if (gCurrentToolbar->GetShownItemId() == mId)
        gCurrentToolbar->ResetToolbar();
    else
        gCurrentToolbar->RestartScript();
}

void GridItem::ButtonPress(int id)
{
    // The item is its own button listener, so only events carrying its own id count.
    if (id == mId)
        Select();
}

void GridItem::ButtonHoverBegin(int id)
{
    if (id == mId)
        FadeHover(kHoverOpacity);
}

void GridItem::ButtonHoverEnd(int id)
{
    if (id == mId)
        FadeHover(1.0f);
}

void GridItem::WidgetRemoved(int widgetId)
{
    // Each watched handle is compared by widget id and emptied on a match.
    for (Handle<Widget>* watched : {&mConstruction, &mHighlight, &mFrontOverlay}) {
        const Widget* widget = watched->Get();
        if (widget != nullptr && widget->mId == widgetId)
            *watched = {};
    }
}
