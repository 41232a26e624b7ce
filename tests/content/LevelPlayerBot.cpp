/*
 * Plays a level as a player would, through the bot's clicks and the level's own toolbar. Run
 * resets the per-level state and follows any tutorial lesson. It then alternates one Look with
 * kStepsPerLook updates until the level is over or patience runs out, and reads the outcome from
 * the HUD and the result screen. Each Look gives at most one order: upkeep chores first, then the
 * plan's next purchase, then purchases for open goals. Orders go through Select,
 * ClickToolbarButton and, for queued orders, Pick, while mLastOrders makes an item rest between
 * orders of the same kind.
 */
#include "tests/content/LevelPlayerBot.h"

#include <algorithm>
#include <cstdio>

#include "game/Hud.h"
#include "game/LevelCompleteMenu.h"
#include "game/LevelFailMenu.h"
#include "game/PlayLevelMenu.h"
#include "game/data/ProfileState.h"
#include "game/data/StallData.h"
#include "game/tutorial/Tutorial.h"
#include "simulation/Action.h"
#include "simulation/AddWorker.h"
#include "simulation/FoodStall.h"
#include "simulation/Grid.h"
#include "simulation/ItemQueueAction.h"
#include "simulation/ItemToolbar.h"
#include "simulation/Judge.h"
#include "simulation/Office.h"
#include "simulation/Plot.h"
#include "simulation/ServiceStalls.h"
#include "simulation/Stall.h"
#include "simulation/TrashCan.h"
#include "tests/content/GameBot.h"
#include "tests/content/LessonFollower.h"
#include "widgets/ButtonWidget.h"
#include "widgets/WidgetManager.h"

namespace testing_support {
namespace {

// How long, in looks, an item is left alone after an order of a kind, so
// the worker sent has time to get there.
constexpr int kRestLooks = 30;
// A can is emptied once it is half full; a crafting stall is supplied once
// an input runs low.
constexpr int kTrashFrameToEmpty = 2;
constexpr int kLowInputs = 2;
// Where the pointer rests between orders: on the toolbar's board, over no
// item, so no hover panel opens over the field.
constexpr int kRestX = 640;
constexpr int kRestY = 712;

// Centiseconds to minutes:seconds: 12345 gives 2:03, with the hundredths dropped.
std::string ClockText(int centiseconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", centiseconds / 6000, centiseconds / 100 % 60);
    return text;
}

// The buttons a queue order shows over the items it lets the player pick;
// null for any other order.
const ItemButtonSet* PickButtonsOf(Action* order)
{
    // Item picking and judging both show pick buttons. Any other order gives null, and Pick then
    // picks nothing.
    if (auto* picking = dynamic_cast<ItemPickAction*>(order))
        return &picking->GetButtons();
    if (auto* judging = dynamic_cast<Judge*>(order))
        return &judging->GetButtons();
    return nullptr;
}

// The name index gives the stall's kind and its place among that kind's upgrades, or null for an
// unknown name.
const StallUpgradeRecord* UpgradeNamed(const std::string& name)
{
    const auto level = gStallNameIndex.find(name);
    if (level == gStallNameIndex.end())
        return nullptr;
    return &gStallKinds[level->second.kind].upgrades[level->second.upgrade];
}

// The price of the first commodity the stall sells.
int PriceOfGoods(const FoodStall& stall)
{
    // 0 when the stall sells nothing or its first output has no price.
    const std::vector<std::string>& outputs = stall.GetOutputNames();
    if (outputs.empty())
        return 0;
    const auto price = gCommodityPrices.find(outputs.front());
    return price != gCommodityPrices.end() ? price->second.price : 0;
}

// The first item of that type in the grid's item order, or null.
template <typename Item>
Item* FirstItemOf(const Grid& grid)
{
    for (GridItem* item : grid.GetItems())
        if (auto* found = dynamic_cast<Item*>(item))
            return found;
    return nullptr;
}

} // namespace

std::string LevelOutcome::Summary() const
{
    // Reads as, for example, "level 3: won in 2:03 of 5:00 (expert 3:30), 17 orders", with the
    // index shown from 1.
    return "level " + std::to_string(levelIndex + 1) + ": " + (won ? "won in " : "lost after ") +
           ClockText(timeUsed) + " of " + ClockText(timeLimit) + " (expert " + ClockText(expertTime) + "), " +
           std::to_string(orders) + " orders";
}

LevelPlayerBot::LevelPlayerBot(GameBot& bot, PurchaseOrder plan) : mBot(bot), mPlan(std::move(plan))
{
}

LevelOutcome LevelPlayerBot::Play(PlayLevelMenu& level)
{
    return Run(level, false);
}

LevelOutcome LevelPlayerBot::PlayBadly(PlayLevelMenu& level)
{
    return Run(level, true);
}

// Every per-level field is reset here, so one bot can play level after level.
LevelOutcome LevelPlayerBot::Run(PlayLevelMenu& level, bool badly)
{
    mLevel = &level;
    mNextPurchase = 0;
    mOrders = 0;
    mMisses = 0;
    mLooks = 0;
    mLastOrders.clear();
    Hud& hud = *level.GetHud();
    // The clock runs only once a worker is out; a level that never starts
    // it is given up on after its time and as long again.
    const int patience = 2 * hud.GetClockTotal();
    // A tutorial lesson is followed to its end before free play, with patience as its step limit.
    // A failed follow is recorded, but play goes on.
    if (CurrentTutorial() != nullptr) {
        LessonFollower lesson(mBot, level);
        EXPECT_TRUE(lesson.FollowToTheEnd(patience));
    }
    // When playing badly, the bot looks only until its first order is given and after that only
    // steps.
    for (int steps = 0; !hud.IsLevelOver() && steps < patience; steps += kStepsPerLook) {
        if (!badly || mOrders == 0)
            Look();
        mBot.Step(kStepsPerLook);
    }
    LevelOutcome outcome;
    outcome.levelIndex = level.GetLevelIndex();
    outcome.timeLimit = Field().GetLevelRecord().time;
    outcome.expertTime = Field().GetLevelRecord().expert;
    // The clock counts down from its total, so the time used is the total minus what remains.
    outcome.timeUsed = hud.GetClockTotal() - hud.GetClock();
    outcome.orders = mOrders;
    outcome.misses = mMisses;
    // A win needs the level to be over, a result screen within StepUntil's limit, and that screen
    // being the complete one. The && chain stops at the first false.
    outcome.won = hud.IsLevelOver() &&
                  mBot.StepUntil([this] { return mBot.Open<LevelCompleteMenu>() || mBot.Open<LevelFailMenu>(); },
                                 "the level's result screen") &&
                  mBot.Open<LevelCompleteMenu>() != nullptr;
    mLevel = nullptr;
    return outcome;
}

// --- one look at the field: at most one order ---

void LevelPlayerBot::Look()
{
    // mLooks counts every look, even idle ones, and IsResting measures against it.
    ++mLooks;
    // No order can be given without an idle worker.
    if (IdleWorkers() == 0)
        return;
    bool ordered = Maintain();
    if (!ordered) {
        // Goal purchases are tried only once the plan is used up. A plan purchase that is waiting
        // for money holds them off.
        const Plan plan = BuyNext();
        ordered = plan == Plan::Played || (plan == Plan::Done && BuyForOpenGoals() == Plan::Played);
    }
    if (ordered) {
        ++mOrders;
        mBot.Widgets().OnMouseMove(kRestX, kRestY);
    }
}

bool LevelPlayerBot::Maintain()
{
    // The first chore that gives an order wins, and the rest wait for a later look.
    return EmptyTrash() || WaterStalls() || SupplyCraftingStalls() || JudgeAStall();
}

bool LevelPlayerBot::EmptyTrash()
{
    for (TrashCan* can : Field().GetTrashCans()) {
        // A can is skipped below fill frame 2, with a janitor already visiting, or while it rests
        // from its last clean-trash order.
        if (can->GetFillFrame() < kTrashFrameToEmpty || can->HasVisitorNamed("janitor") ||
            IsResting(*can, "clean-trash"))
            continue;
        // A refused order ends the search instead of trying the next can.
        if (!Order(*can, "clean-trash"))
            return false;
        Remember(*can, "clean-trash");
        return true;
    }
    return false;
}

bool LevelPlayerBot::WaterStalls()
{
    auto* stand = FirstItemOf<DrinkStand>(Field());
    // Only the first drink stand is used, and only while it has no action of its own.
    if (stand == nullptr || stand->GetCurrentAction() != nullptr || IsResting(*stand, "deliver-drinks"))
        return false;
    std::vector<GridItem*> thirsty;
    for (FoodStall* stall : Field().GetDrinkTargets())
        thirsty.push_back(stall);
    if (thirsty.empty() || !Order(*stand, "deliver-drinks"))
        return false;
    // The stand is remembered before picking, so even a pick that misses rests it for kRestLooks
    // looks.
    Remember(*stand, "deliver-drinks");
    return Pick(thirsty) > 0;
}

bool LevelPlayerBot::SupplyCraftingStalls()
{
    for (FoodStall* stall : Field().GetFoodStalls()) {
        const std::vector<std::string>& inputs = stall->GetInputNames();
        // Low means any one input below 2.
        const bool low = std::any_of(inputs.begin(), inputs.end(),
                                     [stall](const std::string& input) { return stall->GetInputCount(input) < kLowInputs; });
        if (!low || stall->GetCurrentAction() != nullptr || stall->HasVisitorNamed("fetcher") ||
            IsResting(*stall, "get-inputs"))
            continue;
        // No source, or a refused order, moves on to the next stall.
        const std::vector<FoodStall*> sources = Field().GetInputSources(inputs);
        if (sources.empty() || !Order(*stall, "get-inputs"))
            continue;
        Remember(*stall, "get-inputs");
        return Pick(std::vector<GridItem*>(sources.begin(), sources.end())) > 0;
    }
    return false;
}

bool LevelPlayerBot::JudgeAStall()
{
    auto* booth = FirstItemOf<JudgingBooth>(Field());
    if (booth == nullptr || booth->GetCurrentAction() != nullptr || IsResting(*booth, "judge"))
        return false;
    std::vector<FoodStall*> stalls = Field().GetJudgeTargets(booth->GetUpgradeIndex());
    if (stalls.empty())
        return false;
    // The dearest goods gain the most from a ribbon.
    FoodStall* best = *std::max_element(stalls.begin(), stalls.end(), [](const FoodStall* a, const FoodStall* b) {
        // max_element keeps the first of equal prices, so a tie goes to the earlier stall in
        // GetJudgeTargets' order.
        return PriceOfGoods(*a) < PriceOfGoods(*b);
    });
    if (!Order(*booth, "judge"))
        return false;
    Remember(*booth, "judge");
    return Pick({best}) > 0;
}

LevelPlayerBot::Plan LevelPlayerBot::BuyNext()
{
    // A purchase the level does not allow, or that has nowhere to go, is
    // passed over.
    for (; mNextPurchase < mPlan.size(); ++mNextPurchase) {
        // Done moves on to the next purchase and Played advances past this one. Waiting returns on
        // the same one, so it is retried next look: with a plan of A then B, where A is disabled
        // and B unaffordable, the result is Waiting with mNextPurchase on B.
        const Plan plan = BuyStall(mPlan[mNextPurchase]);
        if (plan == Plan::Done)
            continue;
        if (plan == Plan::Played)
            ++mNextPurchase;
        return plan;
    }
    return Plan::Done;
}

LevelPlayerBot::Plan LevelPlayerBot::BuyForOpenGoals()
{
    bool crowdWanted = false;
    // Goals are taken in the HUD's order, and the first one that yields an order or a wait
    // decides.
    for (const GoalLine& line : mLevel->GetHud()->GetGoalLines()) {
        if (!line.active || line.complete)
            continue;
        const GoalRecord& goal = line.goal;
        if (goal.kind == "own" && goal.category == "worker") {
            if (IsResting(*Field().GetOffice(), "hire"))
                return Plan::Waiting;
            // An owned-worker goal always ends the search, whether or not the hire goes through.
            return Hire() ? Plan::Played : Plan::Waiting;
        }
        // A quantity of 0 still asks for one stall.
        if ((goal.kind == "buy" || goal.kind == "own") && CountStallsAt(goal.name) < std::max(goal.quantity, 1)) {
            const Plan plan = BuyStall(goal.name);
            if (plan != Plan::Done)
                return plan;
        }
        // More visitors and more sales come from more stalls.
        crowdWanted = crowdWanted || goal.kind == "achieve" || (goal.kind == "sell" && goal.name == goal.category);
    }
    // A crowd goal that needs nothing more specific falls back to the cheapest plain stall.
    return crowdWanted ? BuyStall(CheapestPlainStall()) : Plan::Done;
}

LevelPlayerBot::Plan LevelPlayerBot::BuyStall(const std::string& stall)
{
    const auto level = gStallNameIndex.find(stall);
    if (level == gStallNameIndex.end() || !IsEnabled(stall))
        return Plan::Done;
    // Upgrade index 0 is a kind's first level, which is built on a plot. A later level is an
    // upgrade of a stall one level below.
    const bool build = level->second.upgrade == 0;
    if (build ? FreePlot() == nullptr : StallBelow(stall) == nullptr)
        return Plan::Done;
    // Short of money gives Waiting, not Done, so BuyNext keeps this purchase.
    if (!Affords(stall))
        return Plan::Waiting;
    return (build ? Build(stall) : Upgrade(stall)) ? Plan::Played : Plan::Waiting;
}

std::string LevelPlayerBot::CheapestPlainStall() const
{
    const StallUpgradeRecord* cheapest = nullptr;
    for (const StallKindRecord& kind : gStallKinds) {
        // Kinds with no levels or no positive rate are skipped. Of the rest, only base levels with
        // no inputs count, and the first of equal prices is kept.
        if (kind.upgrades.empty() || kind.rate <= 0)
            continue;
        const StallUpgradeRecord& base = kind.upgrades.front();
        if (base.inputs.empty() && IsEnabled(base.name) && (cheapest == nullptr || base.price < cheapest->price))
            cheapest = &base;
    }
    return cheapest != nullptr ? cheapest->name : std::string();
}

// --- the orders ---

bool LevelPlayerBot::Build(const std::string& stall)
{
    GridItem* plot = FreePlot();
    // The build button is named build- plus the stall, such as build-milkcart.
    return plot != nullptr && Order(*plot, "build-" + stall);
}

bool LevelPlayerBot::Upgrade(const std::string& stall)
{
    Stall* below = StallBelow(stall);
    return below != nullptr && Order(*below, "upgrade");
}

bool LevelPlayerBot::Hire()
{
    // The money is checked before the toolbar is touched, so a short purse costs no clicks.
    if (Money() < GetAddWorkerPrice())
        return false;
    // The hire button is looked for on the generic toolbar, so any item's panel is left first.
    BackToGenericToolbar();
    const int before = Money();
    if (!ClickToolbarButton("hire"))
        return false;
    mBot.Step();
    // The office rests from hiring even when the money did not drop.
    Remember(*Field().GetOffice(), "hire");
    // Success is judged by the money having fallen after one update.
    return Money() < before;
}

// An order is given when the worker is sent, which charges its price; a
// refused one shows its problems and goes.
bool LevelPlayerBot::Order(GridItem& item, const std::string& button)
{
    // Closes any pick left open by an earlier order before selecting the item.
    FinishPicking();
    if (!Select(item) || !ClickToolbarButton(button))
        return false;
    mBot.Step();
    // One update later, the order counts as given if either the level or the item has a current
    // action.
    return mLevel->GetCurrentAction() != nullptr || item.GetCurrentAction() != nullptr;
}

int LevelPlayerBot::Pick(const std::vector<GridItem*>& items)
{
    int picked = 0;
    for (GridItem* item : items) {
        // The buttons are read again for each item, since a click may end the pick. Once no pick
        // buttons remain, the rest of the items are left.
        const ItemButtonSet* buttons = PickButtonsOf(mLevel->GetCurrentAction());
        if (buttons == nullptr)
            break;
        ItemActionButton* button = buttons->FindButtonOver(*item);
        // Items with no button over them, with a hidden button or with no sprite are passed over.
        if (button == nullptr || !button->mVisible || item->GetObjectSprite() == nullptr)
            continue;
        if (ClickOn(*button, *item->GetObjectSprite()))
            ++picked;
    }
    return picked;
}

// --- pointing ---

void LevelPlayerBot::FinishPicking()
{
    // "Click elsewhere when done": on the HUD, over nothing to pick.
    const ItemButtonSet* buttons = PickButtonsOf(mLevel->GetCurrentAction());
    // Clicks at (640, 20), and only while the current pick still shows buttons.
    if (buttons != nullptr && !buttons->IsEmpty())
        mBot.ClickAt(kRestX, 20);
}

bool LevelPlayerBot::ClickOn(Widget& target, const Widget& anchor)
{
    // The middle of a picture may be a gap, or covered by a stall in front
    // or a passer-by: a player points at what shows of it, nearest the
    // middle first.
    static constexpr int kGrain = 6;
    // The target is clicked at points of the anchor picture, and the two can differ: a pick button
    // is reached through its item's sprite.
    const FloatPoint corner = anchor.LocalToAbsolute(0, 0);
    int middleX = 0;
    int middleY = 0;
    GameBot::MiddleOf(anchor, middleX, middleY);
    std::vector<std::pair<int, int>> points;
    // Sample points every 6 pixels from the anchor's corner, so a 48 x 48 anchor gives 8 x 8 = 64
    // points.
    for (int y = 0; y < anchor.mHeight; y += kGrain)
        for (int x = 0; x < anchor.mWidth; x += kGrain)
            points.emplace_back(static_cast<int>(corner.mX) + x, static_cast<int>(corner.mY) + y);
    auto distance = [middleX, middleY](const std::pair<int, int>& point) {
        return (point.first - middleX) * (point.first - middleX) + (point.second - middleY) * (point.second - middleY);
    };
    // Sorted by squared distance from the middle, and the stable sort keeps row order among equal
    // distances.
    std::stable_sort(points.begin(), points.end(),
                     [&distance](const auto& a, const auto& b) { return distance(a) < distance(b); });
    for (const auto& [x, y] : points) {
        if (mBot.IsReachableAt(target, x, y)) {
            mBot.ClickAt(x, y);
            return true;
        }
    }
    // A miss is counted when no sampled point reaches the target.
    ++mMisses;
    return false;
}

bool LevelPlayerBot::Select(GridItem& item)
{
    if (gCurrentToolbar == nullptr || item.GetObjectSprite() == nullptr)
        return false;
    // Clicks only when the toolbar shows another item, then checks that it now shows this one.
    if (gCurrentToolbar->GetShownItemId() != item.mId && !ClickOn(item, *item.GetObjectSprite()))
        return false;
    return gCurrentToolbar->GetShownItemId() == item.mId;
}

bool LevelPlayerBot::ClickToolbarButton(const std::string& name)
{
    // The panel's script makes its buttons on the steps after a selection.
    ButtonWidget* button = nullptr;
    // Up to five lookups, with one update after each miss.
    for (int tries = 0; tries < 5 && (button = mBot.FindButton(name)) == nullptr; ++tries)
        mBot.Step();
    return button != nullptr && mBot.Click(*button);
}

void LevelPlayerBot::BackToGenericToolbar()
{
    // The hire button's presence marks the generic toolbar. Otherwise back is clicked once.
    if (mBot.FindButton("hire") == nullptr)
        ClickToolbarButton("back");
}

// --- what a player sees ---

Grid& LevelPlayerBot::Field() const
{
    return *mLevel->GetLevelGrid();
}

int LevelPlayerBot::Money() const
{
    // 0 when there is no current profile.
    return gCurrentProfileState != nullptr ? gCurrentProfileState->money : 0;
}

int LevelPlayerBot::IdleWorkers() const
{
    const Office* office = Field().GetOffice();
    // 0 when there is no office, so Look then gives no order.
    return office != nullptr ? office->GetIdleWorkers() : 0;
}

bool LevelPlayerBot::Affords(const std::string& stall) const
{
    const StallUpgradeRecord* upgrade = UpgradeNamed(stall);
    return upgrade != nullptr && Money() >= upgrade->price;
}

bool LevelPlayerBot::IsEnabled(const std::string& stall) const
{
    // The name must be a known stall and enabled as a feature of this level's grid.
    return gStallNameIndex.contains(stall) && Field().IsFeatureEnabled(stall);
}

int LevelPlayerBot::CountStallsAt(const std::string& stall) const
{
    int count = 0;
    // Counts stalls whose current level's name matches exactly, so a stall upgraded past that
    // level no longer counts.
    for (GridItem* item : Field().GetItems())
        if (auto* standing = dynamic_cast<Stall*>(item); standing != nullptr && standing->GetUpgrade().name == stall)
            ++count;
    return count;
}

Stall* LevelPlayerBot::StallBelow(const std::string& stall) const
{
    const auto level = gStallNameIndex.find(stall);
    // Null for unknown names and for first levels, which have nothing below them.
    if (level == gStallNameIndex.end() || level->second.upgrade == 0)
        return nullptr;
    for (GridItem* item : Field().GetItems()) {
        auto* standing = dynamic_cast<Stall*>(item);
        // Same kind, exactly one level lower and idle: the first such stall in item order.
        if (standing != nullptr && standing->GetKind().index == level->second.kind &&
            standing->GetUpgradeIndex() == level->second.upgrade - 1 && standing->GetCurrentAction() == nullptr)
            return standing;
    }
    return nullptr;
}

GridItem* LevelPlayerBot::FreePlot() const
{
    // The first idle plot that is on the grid, in GetPlots' order.
    for (const auto& [cell, plot] : Field().GetPlots())
        if (plot->GetCurrentAction() == nullptr && plot->IsOnGrid())
            return plot;
    return nullptr;
}

bool LevelPlayerBot::IsResting(const GridItem& item, const std::string& order) const
{
    const auto last = mLastOrders.find({item.mId, order});
    // An item rests for kRestLooks looks after an order: ordered at look 10, it is free again from
    // look 40.
    return last != mLastOrders.end() && mLooks - last->second < kRestLooks;
}

void LevelPlayerBot::Remember(const GridItem& item, const std::string& order)
{
    // Overwrites the earlier look, so each new order restarts the rest.
    mLastOrders[{item.mId, order}] = mLooks;
}

} // namespace testing_support
