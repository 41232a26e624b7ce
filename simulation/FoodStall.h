#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/ObjectRegistry.h"
#include "simulation/Stall.h"
#include "simulation/StallStock.h"

class ItemIcon;
class Server;

// The stall that earns money: customers come to it, its server stands in
// it, it turns inputs into goods (one of each output per batch, from one of
// each input, at the kind's rate) and keeps a stock of each, it sells one
// good per customer at the commodity's price times its judging bonus, it
// grows thirsty now and then and stops until a drink waiter quenches it, and
// it can be judged for a ranking that raises its prices. Every stall kind
// that is not a band stand, drink stand or judging booth is one. Its food
// stalls of one upgrade level count in the grid's appeal, less one when none
// of them has stock; a signboard over its front shows its goods.
class FoodStall : public Stall {
public:
    static constexpr int kMaxCount = StallStock::kMaxCount;

    explicit FoodStall(const std::string& name);

    // --- goods ---
    const std::vector<std::string>& GetInputNames() const;
    const std::vector<std::string>& GetOutputNames() const;
    // Counts of names not held read 0.
    int GetOutputCount(const std::string& name) const { return mStock.GetOutputCount(name); }
    int GetInputCount(const std::string& name) const { return mStock.GetInputCount(name); }
    // The first of the current level's outputs, in the level's order, that
    // is among the names; "" when none is.
    std::string FindOutputIn(const std::vector<std::string>& names) const;
    // Not thirsty and some good in stock.
    bool HasOutputs() const;
    // Whether the stall is counted as having stock in the grid's ledger.
    bool IsInStock() const { return mInStock; }
    // Takes up to n of a good for a fetcher or judger; gives how many.
    int TakeOutput(const std::string& name, int n);
    // A fetcher delivers inputs, up to the cap.
    void AddInput(const std::string& name, int n);

    // --- crafting ---
    // Not thirsty, no order at work on the stall, every input of the level
    // on hand and room for some output.
    bool CanCraft() const;
    // Whether the server works: the stall could craft at its last update.
    bool IsCrafting() const;
    // From 0 to 1 through the batch being crafted.
    float GetCraftProgress() const { return mCraftProgress; }
    Handle<float> GetCraftProgressHandle() { return mProgressRegistration.GetHandle(); }
    // The missing-inputs sign shows while an input is lacking; it sounds
    // "run_out_of_inventory" as it appears unless silent.
    void ShowInventoryProblem(bool silent);
    bool IsShowingInventoryProblem() const { return mMissingInputsIcon.Get() != nullptr; }

    // --- customers and sales ---
    // Whether a customer can be served: the level sells and the stall is not
    // thirsty and has goods; the last good is kept for at most three
    // customers, so a new one is refused while three are there.
    bool CanServe(bool newCustomer) const;
    // The stall's weight in the customers' draw: "goal_desirability" when it
    // makes a commodity the goals want, else its level's desirability.
    float GetDesirability(const std::set<std::string>& wanted) const;
    // The server plays a sale for an arriving customer that can be served.
    void StartTransaction();
    // One good in stock, drawn at random among those with a price, goes for
    // its price with the judging bonus: "sell" reaches the goals and the
    // money the player. Nothing happens without such a good.
    void SellToCustomer();
    // The price with the judging bonus, rounded.
    int GetSalePrice(int price) const;

    // --- thirst ---
    // A thirsty stall shows its thirsty sign, and neither crafts nor serves.
    bool IsThirsty() const { return mThirsty; }
    bool IsQuenched() const { return !IsThirsty(); }
    // Update steps until the stall grows thirsty; 0 when it is not counting.
    int GetThirstCountdown() const { return mThirstCountdown; }
    // The countdown has run out (or the tutorial says so).
    void BecomeThirsty();
    // A drink waiter from a drink stand of that level quenches the stall and
    // lengthens its time until the next thirst.
    void DeliverDrink(int drinkStandLevel);

    // --- judging ---
    // -1 while unjudged.
    int GetJudgeRanking() const { return mJudgeRanking; }
    float GetJudgeBonus() const { return mJudgeBonus; }
    // Whether a booth of this ranking may judge the stall now: it sells, has
    // goods, does not hold this ranking already and no judger is on the way.
    bool IsJudgeable(int ranking) const;
    // The bonus of "judge_bonus" + the ranking (1.0 when that constant is
    // missing) and the ranking's ribbon.
    void SetJudgeRanking(int ranking);
    void ClearJudgeRanking();

    Widget* GetSignboard() const { return mSignboard.Get(); }
    Server* GetServer() const;
    Widget* GetThirstyIcon() const { return mThirstyIcon.Get(); }
    Widget* GetMissingInputsIcon() const { return mMissingInputsIcon.Get(); }
    Widget* GetRibbon() const { return mRibbon.Get(); }

    // --- the item ---
    void AttachedToManager(WidgetManager* manager) override;
    void DetachedFromManager(WidgetManager* manager) override;
    void AddedToGrid() override;
    // The stall no longer counts its stock in the grid's ledger.
    void RemovedFromGrid() override;
    void SetUpgrade(int index) override;
    void OnDemolishStart() override;
    void FadeInChild() override;
    void FillInfo(Animator& panel) override;
    // The thirst countdown, after the item's own step.
    void UpdateStep() override;
    // Crafting, after the item's motions and script.
    void UpdateFractionStep(float fraction) override;

protected:
    // A new sign for the current level's goods takes the old one's place.
    void ReplaceSignboard();
    // Counts the stall with stock in the grid's ledger, or no longer, as its
    // goods now say.
    void ReviewStock();
    void Craft(float fraction);
    void FinishBatch();
    void RefreshPanels();
    void PlayItemSound(const char* sound);
    // A sign on the front overlay, its left edge half as many of its cel
    // widths left of the front's middle as given, at the row the constant
    // sets below the middle; none without a front.
    ItemIcon* HangSign(const std::string& imageName, int halfCelsLeft, const char* rowConstant, int zOrder = 0);
    // A flickering warning sign.
    ItemIcon* HangWarning(const std::string& imageName, int halfCelsLeft);
    void FillGoods(Animator& panel) const;

    StallStock mStock;
    bool mInStock = false;
    int mJudgeRanking = -1;

private:
    bool mThirsty = false;
    Handle<Widget> mThirstyIcon;
    Handle<Widget> mServer;
    Handle<Widget> mSignboard;
    Handle<Widget> mMissingInputsIcon;
    Handle<Widget> mRibbon;
    float mCraftTimer = 0;
    float mCraftDuration = 0;
    float mCraftProgress = 0;
    float mJudgeBonus = 1.0f;
    int mThirstCountdown = 0;
    float mGoalDesirability;
    RegisteredObject<float> mProgressRegistration{&mCraftProgress};
};
