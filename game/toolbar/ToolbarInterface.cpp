/*
 * Runs a toolbar or panel script and builds what it asks for: buttons, meters and goal lists, plus
 * variables such as prices and stall descriptions for the script to read. Buttons are remembered
 * by name and meters by value source, both through handles, and StopScript forgets them.
 * RestartScript rebuilds the whole panel, but first sets the meters and the hovered button aside
 * and afterwards swaps each one back in for a matching new widget. HandleCommand filters out
 * commands tied to a buildable stall, HandleToolbarCommand dispatches the rest by name, and
 * DescribeCommands declares the same commands and arguments to the script checker.
 */
#include "animation/AnimatorCommands.h"
#include "game/toolbar/ToolbarInterface.h"

#include <optional>

#include "animation/CreationCommands.h"
#include "animation/ScriptNumbers.h"
#include "animation/ScriptLookup.h"
#include "app/StringUtils.h"
#include "game/data/GameTexts.h"
#include "game/data/StallData.h"
#include "game/GoalList.h"
#include "game/Meter.h"
#include "graphics/Image.h"
#include "resources/ConstantTables.h"
#include "resources/FontsStats.h"
#include "resources/ImageTable.h"
#include "resources/Localization.h"
#include "simulation/AddWorker.h"
#include "simulation/Grid.h"
#include "simulation/GridItem.h"
#include "simulation/Stall.h"
#include "widgets/WidgetManager.h"

// A hovered button taken out of the script's bindings during a rebuild, with the binding it had.
struct ToolbarInterface::SetAsideButton {
    ScriptBinding binding;
    Handle<Widget> button;
};

ToolbarInterface::ToolbarInterface(const std::string& scriptName) : AnimationWidget(scriptName, 0, 0, true) {}

ToolbarInterface::~ToolbarInterface() = default;

void ToolbarInterface::SetShownItem(int itemId, bool refreshOnAnyChange)
{
    // Read by RefreshItem: changes to this item, or to any item when refreshOnAnyChange is set,
    // restart the script.
    mShownItemId = itemId;
    mRefreshOnAnyChange = refreshOnAnyChange;
}

ToolbarButton* ToolbarInterface::FindButton(const std::string& name) const
{
    auto found = mButtonsByName.find(name);
    // A name that is not known, whose button has gone, or that is not a ToolbarButton gives null.
    return found == mButtonsByName.end() ? nullptr : dynamic_cast<ToolbarButton*>(found->second.Get());
}

Meter* ToolbarInterface::FindMeter(const std::string& source) const
{
    auto found = mMetersBySource.find(source);
    return found == mMetersBySource.end() ? nullptr : dynamic_cast<Meter*>(found->second.Get());
}

void ToolbarInterface::RefreshItem(int itemId)
{
    if (mShownItemId == itemId || mRefreshOnAnyChange)
        RestartScript();
}

bool ToolbarInterface::RestartIfRunning(const std::string& name)
{
    // Restarts only when the named script is the one running, and reports whether it did.
    if (!GetCurrentScript() || GetCurrentScript()->mName != name)
        return false;
    RestartScript();
    return true;
}

void ToolbarInterface::StopScript(bool clearVariables)
{
    AnimationWidget::StopScript(clearVariables);
    // Button names are only forgotten here, while meters still attached are also taken out of
    // their parent.
    mButtonsByName.clear();
    for (const auto& [source, meter] : mMetersBySource)
        if (Widget* widget = meter.Get(); widget != nullptr && widget->mParent != nullptr)
            widget->RemoveFromParent();
    mMetersBySource.clear();
    // A full stop also forgets the shown item and its refresh rule.
    if (clearVariables)
        SetShownItem(-1, false);
}

// --- the rebuild ---

void ToolbarInterface::RestartScript()
{
    // The old meters and hovered button are set aside before the restart and compared with the
    // newly made widgets after it.
    std::map<std::string, std::unique_ptr<Meter>> oldMeters = SetMetersAside();
    SetAsideButton kept;
    const bool keptButton = SetHoveredButtonAside(kept);
    AnimationWidget::RestartScript();
    RestoreMeters(std::move(oldMeters));
    if (keptButton)
        RestoreHoveredButton(kept);
}

std::map<std::string, std::unique_ptr<Meter>> ToolbarInterface::SetMetersAside()
{
    std::map<std::string, std::unique_ptr<Meter>> aside;
    for (const auto& [source, handle] : mMetersBySource) {
        auto* meter = dynamic_cast<Meter*>(handle.Get());
        if (meter == nullptr || meter->mParent == nullptr)
            continue;
        // The meter is detached and the unique_ptr takes ownership of it; a meter that
        // RestoreMeters does not take back is destroyed when the map goes out of scope.
        meter->RemoveFromParentKeep();
        aside[source].reset(meter);
    }
    // Cleared because the new script fills the map again as it makes its meters.
    mMetersBySource.clear();
    return aside;
}

// A meter that the new script made again from the same source and with the
// same picture stays, with its animated value; the new one goes.
void ToolbarInterface::RestoreMeters(std::map<std::string, std::unique_ptr<Meter>> oldMeters)
{
    for (auto& [source, oldMeter] : oldMeters) {
        Meter* made = FindMeter(source);
        // The new meter must still be attached and use the same base and front images; otherwise
        // the old one stays in the map and is destroyed with it.
        if (made == nullptr || made->mParent == nullptr || made->mImage != oldMeter->mImage ||
            made->GetFrontImage() != oldMeter->GetFrontImage())
            continue;
        Meter* kept = oldMeter.release();
        // The kept meter takes the new one's depth and its place just behind it in the child order
        // before the new one is removed.
        kept->mZOrder = made->mZOrder;
        made->mParent->AddChild(kept);
        made->mParent->PutBehind(kept, made);
        made->RemoveFromParent();
        // The map now names the kept meter, so FindMeter and StopScript reach it.
        mMetersBySource[source] = kept->GetHandle();
    }
}

bool ToolbarInterface::SetHoveredButtonAside(SetAsideButton& kept)
{
    const ScriptBinding* hovered = FindHoveredBinding();
    // Only a hovered binding whose button is live and attached is set aside.
    ButtonWidget* button = hovered != nullptr ? hovered->GetButton() : nullptr;
    if (button == nullptr || button->mParent == nullptr)
        return false;
    kept.binding = *hovered;
    kept.button = button->GetHandle();
    // ReorderChild makes the parent apply the button's changed depth.
    button->mZOrder = kKeptButtonZOrder;
    button->mParent->ReorderChild(button);
    // The binding is withdrawn under the button's id; RestoreHoveredButton reinstates it only when
    // a match is found.
    SetAsideBinding(button->mId);
    return true;
}

// The kept button takes the place of a new one at the same spot with the
// same target and the same look; otherwise it goes.
void ToolbarInterface::RestoreHoveredButton(const SetAsideButton& kept)
{
    auto* keptButton = dynamic_cast<ButtonWidget*>(kept.button.Get());
    // The kept button may be gone after the restart, and then there is nothing to restore.
    if (keptButton == nullptr || keptButton->mParent == nullptr)
        return;
    ButtonWidget* match = nullptr;
    std::string matchName;
    // The first new binding whose button sits at the same x and y and has the same target counts
    // as the match.
    for (const auto& [id, binding] : GetBindings()) {
        ButtonWidget* made = binding.GetButton();
        if (made != nullptr && made != keptButton && made->mX == keptButton->mX && made->mY == keptButton->mY &&
            binding.mTarget == kept.binding.mTarget) {
            match = made;
            matchName = binding.mName;
            break;
        }
    }
    // A match that differs in disabled state or up image would look different, so the kept button
    // is dropped and the widget manager refreshes its mouse-over.
    if (match == nullptr || match->mDisabled != keptButton->mDisabled || match->mUpImage != keptButton->mUpImage) {
        keptButton->RemoveFromParent();
        if (mWidgetManager != nullptr)
            mWidgetManager->RefreshMouseOver();
        return;
    }
    // The kept button takes the match's depth and its place just in front of it, then the match is
    // removed.
    keptButton->mZOrder = match->mZOrder;
    keptButton->mParent->PutInFront(keptButton, match);
    match->RemoveFromParent();
    // The old binding goes back under the new button's script name, so name lookups find the kept
    // button.
    ScriptBinding binding = kept.binding;
    binding.mName = matchName;
    RestoreBinding(binding);
    mButtonsByName[matchName] = keptButton->GetHandle();
    // Hover begins again on the kept button, since its binding was withdrawn during the rebuild.
    OnButtonHoverBegin(keptButton->mId);
}

// --- commands ---

int ToolbarInterface::HandleCommand(const AnimationCommand& command)
{
    // Such a command shows only while the stall cannot be built.
    if (command.mArguments.count("stall-unavailable") != 0 &&
        GetStallBuildProblems(GetParamString("stall-unavailable")).empty())
        return kGoOn;
    // Reached when the command has no stall-unavailable argument, or when GetStallBuildProblems
    // reports problems for the named stall.
    return HandleToolbarCommand(command);
}

int ToolbarInterface::HandleToolbarCommand(const AnimationCommand& command)
{
    // Handled commands return kGoOn and unknown names kNotHandled.
    const std::string& name = command.mName;
    if (name == "reset")
        StopScript(GetParamBool("parameters", true));
    else if (name == "toolbar")
        AddToolbarButton();
    else if (name == "meter")
        AddMeter();
    else if (name == "goals")
        AddGoalList();
    else if (name == "load-generic") {
        // ResetToolbar is overridden by Toolbar to stop the script and start "toolbar", so this
        // command returns kWait rather than kGoOn.
        ResetToolbar();
        return kWait;
    } else if (name == "get-level-info")
        FillLevelInfo();
    else if (name == "get-grid-info")
        SetVariable("cannot-add-worker", ScriptTruth(!GetAddWorkerProblems().empty()));
    else if (name == "get-worker-info")
        FillPrice(GetAddWorkerPrice());
    else if (name == "get-info")
        FillItemInfo();
    else if (name == "get-trashcan-info")
        FillPrice(LookupIntConstant("trashcan_price"));
    else if (name == "get-stall-info")
        FillStallInfo();
    else
        return kNotHandled;
    return kGoOn;
}

// Without a type the button shows the single "image" and its text is looked up here; with a type
// it uses that type's state images and localizes the label itself.
std::unique_ptr<ToolbarButton> ToolbarInterface::MakeToolbarButton()
{
    const std::string type = GetParamString("type");
    const std::string text = GetParamString("text");
    const int x = GetParamInt("x", 0);
    const int y = GetParamInt("y", 0);
    if (type.empty())
        return std::make_unique<ToolbarButton>(LookupString(text), x, y, LookupImage(GetParamString("image")));
    auto button = std::make_unique<ToolbarButton>(x, y, type, text, true);
    const std::string margin = type + "-margin";
    // A variable named after the type plus "-margin" narrows the text wrap on both sides: a
    // 120-wide button with margin 10 wraps at 100.
    if (HasVariable(margin))
        button->mWrapWidth = button->mWidth - 2 * ParseIntText(GetVariable(margin));
    return button;
}

void ToolbarInterface::AddToolbarButton()
{
    std::unique_ptr<ToolbarButton> button = MakeToolbarButton();
    if (HasParam("font")) {
        // An unknown font name sets a null font.
        const std::optional<std::shared_ptr<Font>> font = FontTable().Find(GetParamString("font"));
        button->SetFont(font ? font->get() : nullptr);
    }
    PlaceScriptButton(*this, *button, GetParamInt("x", 0), GetParamInt("y", 0));
    // Without a depth argument the button keeps its default z-order.
    button->mZOrder = GetParamInt("depth", button->mZOrder);
    ApplyButtonSounds(*this, *button);
    if (HasParam("icon"))
        button->SetIcon(LookupImage("icon_" + GetParamString("icon")));
    const std::string feature = GetParamString("requires");
    // A locked feature takes precedence over "disabled"; without a current grid the requires check
    // is skipped and "disabled" alone applies.
    if (HasParam("requires") && gCurrentGrid != nullptr && !gCurrentGrid->IsFeatureEnabled(feature))
        LockButton(*button);
    else if (GetParamBool("disabled", false))
        button->SetDisabledLook(mGreyIcons);
    // Read before the button is moved into BindScriptButton, which takes ownership of it.
    const std::string name = GetParamString("button");
    ButtonWidget* bound = BindScriptButton(*this, std::move(button));
    // A repeated name replaces the earlier entry.
    mButtonsByName[name] = bound->GetHandle();
}

// A feature the level has not unlocked: the button cannot be pressed and
// shows the lock over its greyed face.
void ToolbarInterface::LockButton(ToolbarButton& button)
{
    button.SetDisabled(true);
    button.SetDisabledLook(mGreyIcons);
    std::shared_ptr<Image> lockImage = LookupImage("locked");
    // Without a lock image the button is still disabled and greyed.
    if (!lockImage)
        return;
    // Centred in the button's own coordinates: a 60-wide button with a 20-wide lock puts the lock
    // at x 20.
    auto* lock = new DynamicWidget((button.mWidth - lockImage->GetWidth()) / 2,
                                   (button.mHeight - lockImage->GetHeight()) / 2, lockImage.get(), 1.0f);
    lock->KeepImage(lockImage);
    button.AddChild(lock);
}

void ToolbarInterface::AddMeter()
{
    const std::string source = GetParamString("value");
    // The meter reads its value through a float handle parsed from the "value" text, and the same
    // text is its key for RestoreMeters.
    auto* meter = new Meter(GetParamInt("x", 0), GetParamInt("y", 0), Handle<float>::FromText(source),
                            LookupImage(GetParamString("base")).get(), LookupImage(GetParamString("front")).get());
    AddChild(meter);
    // A second meter with the same source replaces the first in the map.
    mMetersBySource[source] = meter->GetHandle();
}

void ToolbarInterface::AddGoalList()
{
    GoalTracker* tracker = gCurrentGrid != nullptr ? gCurrentGrid->GetGoalTracker() : nullptr;
    // Outside a level with a goal tracker no list is made.
    if (tracker == nullptr)
        return;
    auto* goals = new GoalList(*tracker, GetParamString("font"), GetParamString("font-highlight"), GetParamInt("x", 0),
                               GetParamInt("y", 0), GetParamInt("dx", 0), GetParamInt("dy", 0), GetParamInt("rows", 1));
    // The list is registered with the script under its id and is not added as a child here.
    RegisterScriptObject(GetParamString("id"), goals);
}

void ToolbarInterface::FillLevelInfo()
{
    if (gCurrentGrid == nullptr)
        return;
    // The grid's index counts from zero, so the first level shows as number 1.
    SetVariable("level-number", FormatLocalized("hud_level_number", gCurrentGrid->GetLevelIndex() + 1));
    // The level's name is the localized string keyed by the grid record's background.
    SetVariable("level-name", FormatLocalized("hud_level_name", LookupString(gCurrentGrid->GetGridRecord().background)));
}

void ToolbarInterface::FillPrice(int amount)
{
    SetVariable("price", FormatLocalized("item_price", FormatMoney(amount)));
}

void ToolbarInterface::FillItemInfo()
{
    // An object text that names no live item fills nothing; a live item writes its own variables
    // through this panel.
    if (GridItem* item = Handle<GridItem>::FromText(GetParamString("object")).Get())
        item->FillInfo(*this);
}

// Only a name the stall tables hold is described: any other would describe
// some unrelated stall, or read past tables that are empty.
void ToolbarInterface::FillStallInfo()
{
    const std::string name = GetParamString("name");
    auto found = gStallNameIndex.find(name);
    if (found == gStallNameIndex.end())
        return;
    const StallLevelRef level = found->second;
    if (level.kind < 0 || level.kind >= static_cast<int>(gStallKinds.size()))
        return;
    const StallKindRecord& kind = gStallKinds[level.kind];
    if (level.upgrade < 0 || level.upgrade >= static_cast<int>(kind.upgrades.size()))
        return;
    const StallUpgradeRecord& upgrade = kind.upgrades[level.upgrade];
    SetVariable("stall-group-name", kind.name);
    // Outside a level every stall counts as available.
    SetVariable("stall-available", ScriptTruth(gCurrentGrid == nullptr || gCurrentGrid->IsFeatureEnabled(name)));
    // The script's "price-string" argument supplies the format key for the price.
    SetVariable("price", FormatLocalized(GetParamString("price-string"), upgrade.price));
    // The variable holds a text key, the stall name plus "_info", not the text itself.
    SetVariable("description", name + "_info");
    SetVariable("stall-has-appeal", ScriptTruth(upgrade.appeal != 0));
    SetVariable("appeal", FormatLocalized("item_appeal", upgrade.appeal));
    // Counts come first so the script can loop over output-0, output-1 and on; an output without a
    // commodity price shows a price of 0.
    SetVariable("stall-outputs", static_cast<int>(upgrade.outputs.size()));
    for (std::size_t i = 0; i < upgrade.outputs.size(); ++i) {
        const std::string& output = upgrade.outputs[i];
        auto price = gCommodityPrices.find(output);
        SetVariable(StrFormat("output-%d", static_cast<int>(i)), output);
        SetVariable(StrFormat("output-%d-price", static_cast<int>(i)),
                    FormatMoney(price != gCommodityPrices.end() ? price->second.price : 0));
    }
    SetVariable("stall-inputs", static_cast<int>(upgrade.inputs.size()));
    for (std::size_t i = 0; i < upgrade.inputs.size(); ++i)
        SetVariable(StrFormat("input-%d", static_cast<int>(i)), upgrade.inputs[i]);
    // Every upgrade of the stall's kind is listed by name, not only the one described.
    SetVariable("stall-upgrades", static_cast<int>(kind.upgrades.size()));
    for (std::size_t i = 0; i < kind.upgrades.size(); ++i)
        SetVariable(StrFormat("upgrade-%d", static_cast<int>(i)), kind.upgrades[i].name);
}

// --- what the checker knows ---

void ToolbarInterface::DescribeCommands(AnimatorCommands& commands)
{
    // Every command accepts stall-unavailable, because HandleCommand checks it before any
    // dispatch.
    const ArgumentSpec unavailable{"stall-unavailable"};
    commands.Describe("reset", {{"parameters"}, unavailable});
    // "toolbar" takes the common script-button arguments plus its own.
    ArgumentList toolbar = ScriptButtonArguments();
    toolbar.insert(toolbar.end(), {{"type"},
                                   {"text"},
                                   {"image"},
                                   {"x"},
                                   {"y"},
                                   {"align"},
                                   {"valign"},
                                   {"font"},
                                   {"depth"},
                                   {"icon"},
                                   {"requires"},
                                   {"disabled"},
                                   unavailable});
    commands.Describe("toolbar", toolbar);
    commands.Describe("meter", {{"x"}, {"y"}, {"value"}, {"base"}, {"front"}, unavailable});
    commands.Describe("goals", {{"x"},
                                {"y"},
                                {"dx"},
                                {"dy"},
                                {"rows"},
                                {"font"},
                                {"font-highlight"},
                                {"id", ArgumentKind::NewObject},
                                unavailable});
    // These commands take no arguments of their own.
    for (const char* name : {"load-generic", "get-level-info", "get-grid-info", "get-worker-info", "get-trashcan-info"})
        commands.Describe(name, {unavailable});
    commands.Describe("get-info", {{"object"}, unavailable});
    commands.Describe("get-stall-info", {{"name"}, {"price-string"}, unavailable});
}
