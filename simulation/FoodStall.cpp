/*
 * A Stall that crafts outputs from inputs over time, sells them to customers, can grow thirsty and
 * can carry a judging ranking that scales its prices. The goods sit in mStock, and mInStock caches
 * HasOutputs so that the grid's stock count changes only on transitions, through ReviewStock.
 * Crafting advances in UpdateFractionStep, and thirst counts down in UpdateStep until DeliverDrink
 * resets it. Attaching creates the server, signboard and worker indicator; detaching removes the
 * server and signboard, which hang on the grid rather than on the stall. An upgrade clears the
 * ranking and rebuilds the signboard and crafting state.
 */
#include "simulation/FoodStall.h"

#include <algorithm>

#include "animation/ScriptNumbers.h"
#include "app/MersenneRandom.h"
#include "app/StringUtils.h"
#include "game/data/GameTexts.h"
#include "game/level/GoalTracker.h"
#include "resources/ConstantTables.h"
#include "simulation/Grid.h"
#include "simulation/ItemIcon.h"
#include "simulation/ItemToolbar.h"
#include "simulation/OrderProblems.h"
#include "simulation/Server.h"
#include "simulation/Signboard.h"
#include "simulation/WorkerIndicator.h"

namespace {

// The signboard fades in over 25 update steps when a builder has made the
// stall.
constexpr float kSignboardFadeStep = 0.04f;
// The last good in stock is kept for the customers already there.
constexpr int kCustomersForTheLastGood = 3;

// The price factor of a judging ranking; a ranking without a bonus of its
// own leaves prices as they are rather than giving goods away.
float JudgeBonusOf(int ranking)
{
    const std::string name = StrFormat("judge_bonus%d", ranking);
    const float bonus = LookupFloatConstant(name);
    // The looked-up value is used only when the constant is defined; a ranking without its
    // constant gives 1.0.
    return FloatConstantTable().IsDefined(name) ? bonus : 1.0f;
}

const CommodityPrice* FindPrice(const std::string& good)
{
    auto found = gCommodityPrices.find(good);
    // Null for goods missing from the price table; sales skip such goods and the panel shows them
    // at price 0.
    return found == gCommodityPrices.end() ? nullptr : &found->second;
}

} // namespace

// Goal desirability is read once, as an integer constant, and replaces the upgrade's own
// desirability for stalls making a wanted good.
FoodStall::FoodStall(const std::string& name)
    : Stall(name), mGoalDesirability(static_cast<float>(LookupIntConstant("goal_desirability")))
{
    SetPanelScriptName("specific_stall_info");
}

// --- goods ---

const std::vector<std::string>& FoodStall::GetInputNames() const
{
    return GetUpgrade().inputs;
}

const std::vector<std::string>& FoodStall::GetOutputNames() const
{
    return GetUpgrade().outputs;
}

std::string FoodStall::FindOutputIn(const std::vector<std::string>& names) const
{
    // Outputs are searched in upgrade order and the first match wins; an empty string means no
    // match.
    for (const std::string& output : GetOutputNames())
        if (std::find(names.begin(), names.end(), output) != names.end())
            return output;
    return "";
}

bool FoodStall::HasOutputs() const
{
    // A thirsty stall counts as out of stock even while it holds goods.
    return !IsThirsty() && mStock.HasAnyOutput();
}

void FoodStall::ReviewStock()
{
    const bool inStock = HasOutputs();
    // Only changes of the cached flag reach the grid, so repeated calls never count the stall
    // twice.
    if (inStock == mInStock)
        return;
    mInStock = inStock;
    // Off the grid the flag still changes but the grid is not told, matching RemovedFromGrid's
    // clearing of the flag.
    if (Grid* grid = GetGrid(); grid != nullptr && IsOnGrid())
        grid->ChangeStockCount(GetUpgrade().name, inStock ? 1 : -1);
}

int FoodStall::TakeOutput(const std::string& name, int n)
{
    const int taken = mStock.TakeOutput(name, n);
    RefreshPanels();
    if (taken > 0)
        PlayItemSound("pick_up_inventory");
    // Taking goods can only end stock, so a stall out of stock needs no review.
    if (mInStock)
        ReviewStock();
    return taken;
}

void FoodStall::AddInput(const std::string& name, int n)
{
    mStock.AddInput(name, n);
    // Re-checks the warning: it is removed once every input is there, and shown with sound if
    // inputs are still missing and none hangs yet.
    ShowInventoryProblem(false);
    RefreshPanels();
}

// --- crafting ---

bool FoodStall::CanCraft() const
{
    // No crafting while thirsty or while an action is running on the stall.
    return !IsThirsty() && GetCurrentAction() == nullptr && mStock.CanMakeBatch(GetInputNames(), GetOutputNames());
}

bool FoodStall::IsCrafting() const
{
    const Server* server = GetServer();
    return server != nullptr && server->IsWorking();
}

void FoodStall::Craft(float fraction)
{
    const bool crafting = CanCraft();
    if (Server* server = GetServer())
        server->SetWorking(crafting);
    // A stall that cannot craft keeps its batch where it stands.
    if (!crafting)
        return;
    mCraftTimer += fraction;
    // Duration 4 with timer 3 gives progress 0.75; a duration of 0 shows progress 0 and finishes a
    // batch on every step, since the timer is then at least 0.
    mCraftProgress = mCraftDuration > 0 ? mCraftTimer / mCraftDuration : 0;
    // Time beyond the duration is dropped, because FinishBatch resets the timer to 0.
    if (mCraftTimer >= mCraftDuration)
        FinishBatch();
}

void FoodStall::FinishBatch()
{
    mStock.MakeBatch(GetInputNames(), GetOutputNames());
    mCraftTimer = 0;
    mCraftProgress = 0;
    ShowInventoryProblem(false);
    RefreshPanels();
    // Making a batch can only start stock, so only a stall out of stock is reviewed.
    if (!mInStock)
        ReviewStock();
}

void FoodStall::ShowInventoryProblem(bool silent)
{
    if (mStock.HasEveryInput(GetInputNames())) {
        if (Widget* icon = mMissingInputsIcon.Get())
            icon->RemoveFromParent();
        mMissingInputsIcon = {};
        return;
    }
    // An icon already hanging is not hung twice and its sound does not repeat.
    if (mMissingInputsIcon.Get() != nullptr)
        return;
    if (ItemIcon* icon = HangWarning("missing_inputs", 1))
        mMissingInputsIcon = icon->GetHandle();
    if (!silent)
        PlayItemSound("run_out_of_inventory");
}

ItemIcon* FoodStall::HangSign(const std::string& imageName, int halfCelsLeft, const char* rowConstant, int zOrder)
{
    DynamicWidget* front = GetFrontOverlay();
    if (front == nullptr)
        return nullptr;
    auto* icon = new ItemIcon(imageName);
    // Centred on the front overlay and shifted left by halfCelsLeft half cel widths: width 100,
    // cel width 20 and halfCelsLeft 3 give x = 50 - 30 = 20; the row constant offsets y from the
    // centre.
    icon->MoveWidget(static_cast<float>(front->mWidth / 2 - (halfCelsLeft * icon->GetCelWidth()) / 2),
                     static_cast<float>(front->mHeight / 2 + LookupIntConstant(rowConstant)));
    icon->mZOrder = zOrder;
    front->AddChild(icon);
    return icon;
}

ItemIcon* FoodStall::HangWarning(const std::string& imageName, int halfCelsLeft)
{
    ItemIcon* icon = HangSign(imageName, halfCelsLeft, "icon_dy");
    if (icon != nullptr)
        icon->Flicker(LookupFloatConstant("error_sign_rate"));
    return icon;
}

// --- customers and sales ---

bool FoodStall::CanServe(bool newCustomer) const
{
    // A stall with zero desirability never serves.
    if (GetUpgrade().desirability == 0.0f || IsThirsty())
        return false;
    const int total = mStock.TotalOutputs();
    // When a single good is left, a new customer is accepted only while fewer than three customers
    // visit: two visiting accepts, three refuses. Customers already there are served while any
    // good remains.
    if (newCustomer && total == 1) {
        const auto customers = std::count_if(GetVisitors().begin(), GetVisitors().end(), [](const Person* person) {
            return person->GetKindName() == "customer";
        });
        return customers < kCustomersForTheLastGood;
    }
    return total > 0;
}

float FoodStall::GetDesirability(const std::set<std::string>& wanted) const
{
    for (const std::string& output : GetOutputNames())
        if (wanted.contains(output))
            return mGoalDesirability;
    return GetUpgrade().desirability;
}

void FoodStall::StartTransaction()
{
    // No transaction animation plays for a stall that cannot serve.
    if (!CanServe(false))
        return;
    if (Server* server = GetServer())
        server->PlayTransaction();
}

int FoodStall::GetSalePrice(int price) const
{
    if (mJudgeRanking < 0)
        return price;
    // A ranking of -1 means unranked. Otherwise the price is rounded to the nearest unit: bonus
    // 1.5 on price 5 gives 7.5 + 0.5, truncated to 8.
    return static_cast<int>(mJudgeBonus * static_cast<float>(price) + 0.5f);
}

void FoodStall::SellToCustomer()
{
    // A good without a price is not for sale: the game data check refuses
    // such stalls, and a sale must never give a good away unnoticed.
    std::vector<std::string> goods = mStock.GoodsInStock();
    std::erase_if(goods, [](const std::string& good) { return FindPrice(good) == nullptr; });
    if (goods.empty())
        return;
    // Each priced good in stock is equally likely, whatever its count.
    const std::string& good = goods[static_cast<size_t>(Rand(static_cast<unsigned>(goods.size())))];
    // The stock is taken from directly, skipping TakeOutput's pick-up sound, so the review follows
    // here.
    mStock.TakeOutput(good, 1);
    if (mInStock)
        ReviewStock();
    // FindPrice cannot be null here, because unpriced goods were filtered out above.
    const int amount = GetSalePrice(FindPrice(good)->price);
    if (GoalTracker* tracker = GetGoalTracker()) {
        tracker->ReportEvent(GoalEvent{"sell", good, "commodity", 1});
        tracker->AddMoney(amount);
    }
    if (DynamicWidget* front = GetFrontOverlay()) {
        auto* purchase = new AnimationWidget("purchased_commodity", front->mWidth / 2, front->mHeight / 2, true);
        purchase->SetVariable("cash", FormatMoney(amount));
        front->AddChild(purchase);
    }
    RefreshPanels();
}

// --- thirst ---

void FoodStall::UpdateStep()
{
    Stall::UpdateStep();
    // A countdown of 0 means not counting, both before it is set and while thirsty; it only runs
    // when the thirst feature is on.
    if (mThirstCountdown <= 0 || GetGrid() == nullptr || !GetGrid()->IsFeatureEnabled("thirst"))
        return;
    // The countdown reaches 0 exactly once per quench, so thirst starts once.
    if (--mThirstCountdown == 0)
        BecomeThirsty();
}

void FoodStall::BecomeThirsty()
{
    if (IsThirsty())
        return;
    mThirsty = true;
    mThirstCountdown = 0;
    PlayItemSound("cough");
    // One sign's width left of where the missing-inputs sign hangs.
    if (ItemIcon* icon = HangWarning("thirsty", 3))
        mThirstyIcon = icon->GetHandle();
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RestartScript();
}

void FoodStall::DeliverDrink(int drinkStandLevel)
{
    // The countdown adds to whatever remains, so a drink delivered before thirst sets in extends
    // the time to it.
    mThirsty = false;
    if (Widget* icon = mThirstyIcon.Get())
        icon->RemoveFromParent();
    mThirstyIcon = {};
    // The base depends on the drink stand's level; the random extra takes the variance constant,
    // clamped so the argument is never negative.
    mThirstCountdown += LookupIntConstant(StrFormat("thirst_quench_base%d", drinkStandLevel)) +
                        Rand(static_cast<unsigned>(std::max(LookupIntConstant("thirst_quench_variance"), 0)));
    RefreshPanels();
    PlayItemSound("deliver_drink");
}

// --- judging ---

bool FoodStall::IsJudgeable(int ranking) const
{
    // Judgeable only if it serves, has goods, does not already hold this ranking and has no judger
    // visiting.
    return GetUpgrade().desirability != 0.0f && HasOutputs() && mJudgeRanking != ranking &&
           !HasVisitorNamed("judger");
}

void FoodStall::SetJudgeRanking(int ranking)
{
    // Clearing first removes the old ribbon and bonus before the new ones are set.
    ClearJudgeRanking();
    mJudgeBonus = JudgeBonusOf(ranking);
    mJudgeRanking = ranking;
    // Under the front's other signs.
    if (ItemIcon* ribbon = HangSign(StrFormat("judgeranking%d", ranking), 1, "judge_icon_dy", -1))
        mRibbon = ribbon->GetHandle();
}

void FoodStall::ClearJudgeRanking()
{
    mJudgeBonus = 1.0f;
    mJudgeRanking = -1;
    if (Widget* ribbon = mRibbon.Get())
        ribbon->RemoveFromParent();
    mRibbon = {};
}

// --- the item ---

Server* FoodStall::GetServer() const
{
    return dynamic_cast<Server*>(mServer.Get());
}

void FoodStall::AttachedToManager(WidgetManager* manager)
{
    Stall::AttachedToManager(manager);
    ReplaceSignboard();
    Grid* grid = GetGrid();
    // The thirst countdown starts on attach only with the drinkstand feature on and a quenched
    // stall.
    if (grid != nullptr && grid->IsFeatureEnabled("drinkstand") && IsQuenched())
        mThirstCountdown = RandRange(LookupIntConstant("thirst_init_min"), LookupIntConstant("thirst_init_max"));
    if (grid != nullptr) {
        // The server starts out working exactly when the stall can already craft.
        auto* server = new Server(*this, CanCraft());
        mServer = server->GetHandle();
        grid->AddChild(server);
    }
    if (DynamicWidget* front = GetFrontOverlay())
        front->AddChild(new WorkerIndicator(*this, GetCell().x + 2, GetCell().y + 2,
                                            LookupIntConstant("stall_worker_mark_x"),
                                            LookupIntConstant("stall_worker_mark_y")));
    // Crafting restarts from zero on each attach, with the duration taken from the kind's rate.
    mCraftDuration = static_cast<float>(GetKind().rate);
    mCraftTimer = 0;
    mCraftProgress = 0;
    // Silent, so attaching never plays the run-out sound.
    ShowInventoryProblem(true);
}

void FoodStall::DetachedFromManager(WidgetManager* manager)
{
    // Server and signboard were added to the grid, not to the stall, so they must be removed here
    // explicitly.
    for (Handle<Widget>* owned : {&mServer, &mSignboard}) {
        if (Widget* widget = owned->Get())
            widget->RemoveFromParent();
        *owned = {};
    }
    Stall::DetachedFromManager(manager);
}

void FoodStall::AddedToGrid()
{
    Stall::AddedToGrid();
    if (Grid* grid = GetGrid())
        grid->ChangeStallCount(GetUpgrade().name, 1);
    // Stock is reviewed after the stall is counted, so the stall's stock counting starts together
    // with its grid membership.
    ReviewStock();
}

void FoodStall::RemovedFromGrid()
{
    if (Grid* grid = GetGrid()) {
        // Only the stall's own in-stock contribution is removed, as tracked by the cached flag.
        if (mInStock)
            grid->ChangeStockCount(GetUpgrade().name, -1);
        grid->ChangeStallCount(GetUpgrade().name, -1);
    }
    // Whatever happens to the stall off the grid must not count again.
    mInStock = false;
    Stall::RemovedFromGrid();
}

void FoodStall::SetUpgrade(int index)
{
    // An invalid index is ignored completely, keeping the ranking and the crafting state.
    if (!HasUpgradeIndex(index))
        return;
    // The ranking and its bonus belong to the old level and are cleared before switching.
    ClearJudgeRanking();
    Stall::SetUpgrade(index);
    ReplaceSignboard();
    mCraftDuration = static_cast<float>(GetKind().rate);
    mCraftTimer = 0;
    mCraftProgress = 0;
    ShowInventoryProblem(true);
}

void FoodStall::OnDemolishStart()
{
    if (Server* server = GetServer())
        server->SetVisible(false);
}

void FoodStall::FadeInChild()
{
    auto* signboard = dynamic_cast<DynamicWidget*>(mSignboard.Get());
    if (signboard == nullptr)
        return;
    signboard->mOpacity = 0;
    signboard->FadeTo(1.0f, kSignboardFadeStep, false);
}

void FoodStall::ReplaceSignboard()
{
    if (Widget* old = mSignboard.Get())
        old->RemoveFromParent();
    mSignboard = {};
    Grid* grid = GetGrid();
    if (grid == nullptr)
        return;
    // The signboard lists the current outputs, so it is rebuilt whenever the upgrade changes.
    auto* signboard = new Signboard(*this, GetOutputNames());
    mSignboard = signboard->GetHandle();
    grid->AddChild(signboard);
}

void FoodStall::RefreshPanels()
{
    if (gCurrentToolbar != nullptr)
        gCurrentToolbar->RefreshItem(mId);
}

void FoodStall::PlayItemSound(const char* sound)
{
    if (GoalTracker* tracker = GetGoalTracker())
        tracker->PlaySound(sound);
}

void FoodStall::UpdateFractionStep(float fraction)
{
    Stall::UpdateFractionStep(fraction);
    // Crafting advances after the base stall's step, by the same fraction.
    Craft(fraction);
}

// --- the information panel ---

void FoodStall::FillInfo(Animator& panel)
{
    Stall::FillInfo(panel);
    panel.SetVariable("stall-craft", ScriptTruth(!GetInputNames().empty()));
    panel.SetVariable("stall-thirsty", ScriptTruth(IsThirsty()));
    // True when the inputs have any problem listed.
    panel.SetVariable("cannot-get-inputs", ScriptTruth(!GetInputsProblems(GetInputNames()).empty()));
    panel.SetVariable("stall-progress", GetCraftProgressHandle().ToText());
    FillGoods(panel);
}

void FoodStall::FillGoods(Animator& panel) const
{
    const std::vector<std::string>& outputs = GetOutputNames();
    panel.SetVariable("stall-outputs", static_cast<int>(outputs.size()));
    for (int k = 0; k < static_cast<int>(outputs.size()); ++k) {
        const std::string& name = outputs[static_cast<size_t>(k)];
        const CommodityPrice* price = FindPrice(name);
        panel.SetVariable(StrFormat("output-%d", k), name);
        panel.SetVariable(StrFormat("output-%d-count", k), GetOutputCount(name));
        // A good without a price shows a sale price of 0.
        panel.SetVariable(StrFormat("output-%d-price", k), FormatMoney(GetSalePrice(price != nullptr ? price->price : 0)));
    }
    const std::vector<std::string>& inputs = GetInputNames();
    panel.SetVariable("stall-inputs", static_cast<int>(inputs.size()));
    for (int k = 0; k < static_cast<int>(inputs.size()); ++k) {
        panel.SetVariable(StrFormat("input-%d", k), inputs[static_cast<size_t>(k)]);
        panel.SetVariable(StrFormat("input-%d-count", k), GetInputCount(inputs[static_cast<size_t>(k)]));
    }
}
