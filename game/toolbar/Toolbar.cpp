/*
 * Implements the level's command bar. While it lives it is gCurrentToolbar, and each attachment to
 * a widget manager restarts its "toolbar" script. DoAction handles "options" and "cancel" itself;
 * any other action goes through MakeOrder, which resolves the action's object handle to the grid
 * item kind the order needs and builds the order, or nothing. StartOrder names the order, logs it
 * and adds it to the level screen. A single hover panel over an item is tracked by handle and item
 * id, and it restarts whenever that item is refreshed.
 */
#include "game/toolbar/Toolbar.h"

#include "app/Log.h"
#include "app/StringUtils.h"
#include "game/menus/OptionsMenu.h"
#include "resources/Parser.h"
#include "simulation/AddWorker.h"
#include "simulation/CleanTrash.h"
#include "simulation/DeliverDrinks.h"
#include "simulation/FoodStall.h"
#include "simulation/GetInputs.h"
#include "simulation/Grid.h"
#include "simulation/Judge.h"
#include "simulation/Plot.h"
#include "simulation/ServiceStalls.h"
#include "simulation/SiteConstruction.h"
#include "simulation/TrashCan.h"

namespace {

// The toolbar draws over the field.
constexpr int kToolbarZOrder = 1;

// The live grid item of kind T that the handle names; null when the handle
// is stale, forged or names an item of another kind.
template <typename T>
T* ItemOf(ObjectHandle object)
{
    return dynamic_cast<T*>(Handle<GridItem>(object).Get());
}

} // namespace

Toolbar::Toolbar(Widget& levelScreen, GridManager* gridManager, int levelIndex)
    : ToolbarInterface(""), mLevelScreen(levelScreen), mGridManager(gridManager), mLevelIndex(levelIndex)
{
    // A newer toolbar replaces any earlier one as current; the destructor clears the global only
    // while it still names this toolbar, so a newer one stays set.
    gCurrentToolbar = this;
    mZOrder = kToolbarZOrder;
}

Toolbar::~Toolbar()
{
    if (gCurrentToolbar == this)
        gCurrentToolbar = nullptr;
}

void Toolbar::AttachedToManager(WidgetManager* manager)
{
    ToolbarInterface::AttachedToManager(manager);
    // Each attachment starts the bar over from the "toolbar" script.
    ResetToolbar();
}

void Toolbar::SetShownItem(int itemId, bool refreshOnAnyChange)
{
    ToolbarInterface::SetShownItem(itemId, refreshOnAnyChange);
}

void Toolbar::ResetToolbar()
{
    StopScript(true);
    StartScriptByName("toolbar");
}

void Toolbar::RestartScript()
{
    ToolbarInterface::RestartScript();
    // An open hover panel restarts together with the bar.
    if (ToolbarInterface* panel = GetItemPanel())
        panel->RestartScript();
}

void Toolbar::RefreshItem(int itemId)
{
    ToolbarInterface::RefreshItem(itemId);
    ToolbarInterface* panel = GetItemPanel();
    // The panel restarts only for the item it was opened on, whatever rule the bar itself follows.
    if (panel != nullptr && mPanelItemId == itemId)
        panel->RestartScript();
}

// --- the hover panel ---

AnimationWidget* Toolbar::CreateItemPanel(const std::string& scriptName)
{
    return new ToolbarInterface(scriptName);
}

ToolbarInterface* Toolbar::GetItemPanel() const
{
    // A panel still known by handle but already taken out of its parent counts as closed.
    auto* panel = dynamic_cast<ToolbarInterface*>(mItemPanel.Get());
    return panel != nullptr && panel->mParent != nullptr ? panel : nullptr;
}

void Toolbar::SetItemPanel(int itemId, AnimationWidget* panel)
{
    // Any open panel is removed first, so at most one is open; passing null only closes it.
    if (ToolbarInterface* open = GetItemPanel()) {
        mPanelItemId = -1;
        open->RemoveFromParent();
    }
    if (panel == nullptr)
        return;
    // Without a current grid the new panel has no parent to join, so it is deleted here.
    if (gCurrentGrid == nullptr) {
        delete panel;
        return;
    }
    mPanelItemId = itemId;
    // Listening to the panel lets AnimationComplete clear the handle and the item id when its
    // animation ends.
    ListenTo(*panel);
    mItemPanel = panel->GetHandle();
    gCurrentGrid->AddChild(panel);
}

void Toolbar::AnimationComplete(int id)
{
    ToolbarInterface::AnimationComplete(id);
    if (Widget* panel = mItemPanel.Get(); panel != nullptr && panel->mId == id) {
        mItemPanel = {};
        mPanelItemId = -1;
    }
}

// --- orders ---

void Toolbar::DoAction(const std::string& action, const std::string& parameter, ObjectHandle object)
{
    if (action == "options") {
        AddMenu(new OptionsMenu("game", mLevelIndex));
        return;
    }
    if (action == "cancel") {
        // "cancel" needs the object to name a live Action; any other handle is ignored.
        if (Action* order = Handle<Action>(object).Get())
            order->Cancel();
        return;
    }
    // An action that makes no order, or whose object is of the wrong kind, does nothing.
    if (Action* order = MakeOrder(action, parameter, object))
        StartOrder(*order, action);
}

Action* Toolbar::MakeOrder(const std::string& action, const std::string& parameter, ObjectHandle object)
{
    if (action == "demolish") {
        GridItem* item = ItemOf<GridItem>(object);
        return item != nullptr ? new Demolish(item, mGridManager) : nullptr;
    }
    if (action == "build-stall") {
        Plot* plot = ItemOf<Plot>(object);
        return plot != nullptr ? new BuildStall(parameter, plot, mGridManager) : nullptr;
    }
    if (action == "build-trashcan") {
        SmallPlot* plot = ItemOf<SmallPlot>(object);
        return plot != nullptr ? new BuildTrashCan(plot, mGridManager) : nullptr;
    }
    if (action == "get-inputs") {
        FoodStall* stall = ItemOf<FoodStall>(object);
        return stall != nullptr ? new GetInputs(stall, mGridManager) : nullptr;
    }
    if (action == "clean-trash") {
        // The order may start without a can; a handle that names no can
        // starts nothing.
        TrashCan* can = ItemOf<TrashCan>(object);
        return can != nullptr || object.IsNull() ? new CleanTrash(can, mGridManager) : nullptr;
    }
    if (action == "add-worker")
        return new AddWorker(mGridManager);
    if (action == "upgrade") {
        Stall* stall = ItemOf<Stall>(object);
        // The parameter text becomes the integer argument of UpgradeStall.
        return stall != nullptr ? new UpgradeStall(stall, ParseIntText(parameter), mGridManager) : nullptr;
    }
    if (action == "deliver-drinks") {
        DrinkStand* stand = ItemOf<DrinkStand>(object);
        return stand != nullptr ? new DeliverDrinks(stand, mGridManager) : nullptr;
    }
    if (action == "judge") {
        JudgingBooth* booth = ItemOf<JudgingBooth>(object);
        return booth != nullptr ? new Judge(booth, mGridManager) : nullptr;
    }
    return nullptr;
}

// Joining the level screen runs the order's checks: it starts, or shows its
// problems and cancels itself.
void Toolbar::StartOrder(Action& order, const std::string& action)
{
    order.SetName(action);
    // The log line records the action's name and the order's address.
    LogMessage(StrFormat("Created action %s at %s", action.c_str(), FormatAddress(&order).c_str()), true);
    mLevelScreen.AddChild(&order);
}
